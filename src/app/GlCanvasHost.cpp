#include "app/GlCanvasHost.h"

#include <QCoreApplication>
#include <QPainter>

GlCanvasHost::GlCanvasHost(CanvasPaintFn paint, QWidget* parent) : QOpenGLWidget(parent), m_paint(std::move(paint))
{
    setMouseTracking(true);
}

void GlCanvasHost::Redraw()
{
    // repaint() does not reach a widget that renders into a texture; the
    // window's update request does: it paints this widget, composes the
    // window and swaps, before it returns. Only that one request is
    // delivered here, no other pending event runs inside the frame.
    update();
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

void GlCanvasHost::paintGL()
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    m_paint(painter, size());
}
