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
// Making one is cheap: it may be made for every frame.
class SkCanvas : public ISkCanvas {
public:
    explicit SkCanvas(QPainter& painter);

    void Clear(TAlphaColor color) override;
    void DrawImageRect(const SkImage& image, const TRectF& dest) override;
    void DrawRect(const TRectF& rect, const SkPaint& paint) override;
    void DrawSimpleText(const QString& text, float x, float y, const SkFont& font,
                        const SkPaint& paint) override;

private:
    void setSmooth(bool smooth);
    template <typename Draw>
    void drawOpaqueAware(const SkImage& image, Draw&& draw);

    QPainter& m_painter;
    bool m_smooth = true;  // the painter's SmoothPixmapTransform
};
