#include "app/RasterCanvasHost.h"

#include <QPainter>

RasterCanvasHost::RasterCanvasHost(CanvasPaintFn paint, QWidget* parent) : QWidget(parent), m_paint(std::move(paint))
{
    // Every paint covers the whole widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void RasterCanvasHost::Redraw()
{
    repaint();
}

void RasterCanvasHost::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    m_paint(painter, size());
}
