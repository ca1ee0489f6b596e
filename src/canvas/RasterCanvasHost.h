#pragma once

#include "canvas/ICanvasHost.h"

#include <QImage>
#include <QWidget>

// The canvas as a plain widget painted by the raster engine; used where
// OpenGL is not available or only as a software rasteriser. Under a display
// scale other than 1 the scene is painted into a frame of device pixels that
// is then copied onto the widget one to one.
class RasterCanvasHost : public QWidget, public ICanvasHost {
    Q_OBJECT
public:
    RasterCanvasHost(CanvasPaintFn paint, QWidget* parent);

    QWidget* Widget() override { return this; }
    void Redraw() override;
    bool IsOpenGL() const override { return false; }
    QSize DeviceSize() const override;
    void SetFrameTap(FrameTap tap) override { m_tap = std::move(tap); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CanvasPaintFn m_paint;
    QImage m_frame;  // device-pixel frame, kept between paints; empty at a pixel ratio of 1
    FrameTap m_tap;
    // The frames handed to the tap; one still held there is not painted into.
    QImage m_tapFrames[2];
    // A picture of the device's size to paint a tapped frame into; null when
    // both are still held.
    QImage* FreeTapFrame(QSize device);
};
