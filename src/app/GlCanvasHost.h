#pragma once

#include "app/ICanvasHost.h"

#include <QOpenGLWidget>

// The canvas as an OpenGL widget: the same painter drawing goes through
// Qt's OpenGL paint engine. The buffer swap follows the platform's vsync
// setting; nothing here waits or caps the rate.
class GlCanvasHost : public QOpenGLWidget, public ICanvasHost {
    Q_OBJECT
public:
    GlCanvasHost(CanvasPaintFn paint, QWidget* parent);

    QWidget* Widget() override { return this; }
    void Redraw() override;
    bool IsOpenGL() const override { return true; }

protected:
    void paintGL() override;

private:
    CanvasPaintFn m_paint;
};
