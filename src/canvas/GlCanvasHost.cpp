#include "canvas/GlCanvasHost.h"

#include <QCoreApplication>
#include <QOpenGLPaintDevice>
#include <QPainter>

GlCanvasHost::GlCanvasHost(CanvasPaintFn paint, QWidget* parent) : QOpenGLWidget(parent), m_paint(std::move(paint))
{
    setMouseTracking(true);
}

GlCanvasHost::~GlCanvasHost() = default;

void GlCanvasHost::Redraw()
{
    // repaint() does not reach a widget that renders into a texture; the
    // window's update request does: it paints this widget, composes the
    // window and swaps, before it returns. Only that one request is
    // delivered here, no other pending event runs inside the frame.
    update();
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

QSize GlCanvasHost::DeviceSize() const
{
    // The size Qt gives the widget's framebuffer.
    return size() * devicePixelRatio();
}

void GlCanvasHost::paintGL()
{
    if (width() <= 0 || height() <= 0)
        return;
    const QSize device = DeviceSize();
    if (!m_device)
        m_device = std::make_unique<QOpenGLPaintDevice>(device);
    else
        m_device->setSize(device);
    m_device->setDevicePixelRatio(1.0);
    QPainter painter(m_device.get());
    m_paint(painter, device);
}
