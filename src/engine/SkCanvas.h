#pragma once

#include "engine/ISkCanvas.h"

class QPainter;

// The canvas over a QPainter, so the same drawing goes into a QImage or onto
// a widget (raster or OpenGL). The painter is borrowed, must be active and
// must map canvas pixels to device pixels without a transform. The canvas
// sets smooth picture scaling as each picture needs it and switches shape
// antialiasing off; it leaves these hints and the pen of its last text set.
// Pictures drawn at their own size land on whole pixels; opaque pictures are
// copied rather than blended.
// Where the painter draws into an image in memory (the raster engine, no
// clipping or scaling), pictures at their own size and clears are written
// by the canvas itself, gathered and carried out in bands (FrameCompositor),
// with the same pixels as the painter would give; anything else first
// carries those out and then goes through the painter. Everything is done
// when the canvas is destroyed, which must happen before the painter ends.
// Making one is cheap: it may be made for every frame; one at a time.
class SkCanvas : public ISkCanvas {
public:
    explicit SkCanvas(QPainter& painter);
    ~SkCanvas() override;
    SkCanvas(const SkCanvas&) = delete;
    SkCanvas& operator=(const SkCanvas&) = delete;

    // Pictures and clears are written by the canvas itself.
    bool WritesDirectly() const { return m_direct; }

    void Clear(TAlphaColor color) override;
    void DrawImageRect(const SkImage& image, const TRectF& dest) override;
    void DrawRect(const TRectF& rect, const SkPaint& paint) override;
    void DrawSimpleText(const QString& text, float x, float y, const SkFont& font,
                        const SkPaint& paint) override;

private:
    void setSmooth(bool smooth);
    void flush();
    template <typename Draw>
    void drawOpaqueAware(const SkImage& image, Draw&& draw);

    QPainter& m_painter;
    bool m_smooth = true;       // the painter's SmoothPixmapTransform
    bool m_direct = false;      // writes pixels itself
    bool m_opaqueOnly = false;  // its target keeps no transparency (RGB32)
};
