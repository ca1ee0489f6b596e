#pragma once

#include "engine/TAlphaColor.h"

// How a shape is painted. Filling is the only style the program uses.
enum class TSkPaintStyle { Fill };

// A reusable paint: colour and style are those last set. Made opaque black.
class SkPaint {
public:
    void SetColor(TAlphaColor color) { m_color = color; }
    TAlphaColor GetColor() const { return m_color; }
    void SetStyle(TSkPaintStyle style) { m_style = style; }
    TSkPaintStyle GetStyle() const { return m_style; }

private:
    TAlphaColor m_color = TAlphaColors::Black;
    TSkPaintStyle m_style = TSkPaintStyle::Fill;
};
