#pragma once

#include "app/ICanvasHost.h"

#include <QWidget>

// The canvas as a plain widget painted by the raster engine; used where
// OpenGL is not available.
class RasterCanvasHost : public QWidget, public ICanvasHost {
    Q_OBJECT
public:
    RasterCanvasHost(CanvasPaintFn paint, QWidget* parent);

    QWidget* Widget() override { return this; }
    void Redraw() override;
    bool IsOpenGL() const override { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CanvasPaintFn m_paint;
};
