#pragma once

#include "canvas/ICanvasHost.h"

#include <QOpenGLWidget>

#include <memory>

class QOpenGLFramebufferObject;
class QOpenGLPaintDevice;

// The canvas as an OpenGL widget: the same painter drawing goes through
// Qt's OpenGL paint engine, in device pixels, straight into the widget's
// framebuffer. The buffer swap follows the platform's vsync setting; nothing
// here waits or caps the rate.
class GlCanvasHost : public QOpenGLWidget, public ICanvasHost {
    Q_OBJECT
public:
    GlCanvasHost(CanvasPaintFn paint, QWidget* parent);
    ~GlCanvasHost() override;

    QWidget* Widget() override { return this; }
    void Redraw() override;
    bool IsOpenGL() const override { return true; }
    QSize DeviceSize() const override;
    void SetFrameTap(FrameTap tap) override { m_tap = std::move(tap); }

protected:
    void paintGL() override;

private:
    CanvasPaintFn m_paint;
    // Paints into the framebuffer bound during paintGL, at a pixel ratio of 1.
    std::unique_ptr<QOpenGLPaintDevice> m_device;

    // The tap: the frame scaled into a small framebuffer on the card, read
    // into a pixel buffer without waiting, mapped at the next frame.
    void ReadTapped();
    void StartTap(QSize device);
    FrameTap m_tap;
    std::unique_ptr<QOpenGLFramebufferObject> m_small;
    unsigned m_pixelBuffer = 0;
    bool m_readPending = false;
};
