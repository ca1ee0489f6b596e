#pragma once

#include "engine/SkImage.h"
#include "engine/TAlphaColor.h"
#include "engine/TRectF.h"

#include <QString>

class SkFont;
class SkPaint;

// The drawing operations the scene needs. Canvas pixels, origin top-left,
// y downwards, no transform.
class ISkCanvas {
public:
    virtual ~ISkCanvas() = default;

    // Every pixel of the canvas becomes `color`.
    virtual void Clear(TAlphaColor color) = 0;

    // The whole of `image` stretched onto `dest` (independently in x and y),
    // blended over what is there with the image's own transparency, linearly
    // filtered from the level nearest to the drawn size. An empty or inverted
    // `dest` draws nothing.
    virtual void DrawImageRect(const SkImage& image, const TRectF& dest) = 0;

    // `rect` filled with the paint's colour.
    virtual void DrawRect(const TRectF& rect, const SkPaint& paint) = 0;

    // `text` in the paint's colour, its left end at `x`, its baseline at `y`.
    virtual void DrawSimpleText(const QString& text, float x, float y, const SkFont& font,
                                const SkPaint& paint) = 0;
};
