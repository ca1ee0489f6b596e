#pragma once

#include "canvas/ICanvasHost.h"

#include <QOpenGLWidget>

#include <memory>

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

protected:
    void paintGL() override;

private:
    CanvasPaintFn m_paint;
    // Paints into the framebuffer bound during paintGL, at a pixel ratio of 1.
    std::unique_ptr<QOpenGLPaintDevice> m_device;
};
