#include "canvas/GlCanvasHost.h"

#include <QCoreApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QPainter>

#include <algorithm>

GlCanvasHost::GlCanvasHost(CanvasPaintFn paint, QWidget* parent) : QOpenGLWidget(parent), m_paint(std::move(paint))
{
    setMouseTracking(true);
}

GlCanvasHost::~GlCanvasHost()
{
    if (m_pixelBuffer && context()) {
        makeCurrent();
        context()->extraFunctions()->glDeleteBuffers(1, &m_pixelBuffer);
        m_small.reset();
        doneCurrent();
    }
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
    {
        QPainter painter(m_device.get());
        m_paint(painter, device);
    }
    if (m_readPending)
        ReadTapped();
    if (m_tap.Wanted && m_tap.Take && m_tap.Width > 0 && m_tap.Wanted())
        StartTap(device);
}

void GlCanvasHost::StartTap(QSize device)
{
    QOpenGLExtraFunctions* f = context()->extraFunctions();
    const QSize small(m_tap.Width, std::max(1, device.height() * m_tap.Width / std::max(1, device.width())));
    if (!m_small || m_small->size() != small)
        m_small = std::make_unique<QOpenGLFramebufferObject>(small);
    if (!m_pixelBuffer)
        f->glGenBuffers(1, &m_pixelBuffer);
    // Scaled on the card, into the small framebuffer.
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, defaultFramebufferObject());
    f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_small->handle());
    f->glBlitFramebuffer(0, 0, device.width(), device.height(), 0, 0, small.width(), small.height(),
                         GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Read into the pixel buffer: the call returns at once, the copy is
    // done by the time the next frame maps it.
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, m_small->handle());
    f->glBindBuffer(GL_PIXEL_PACK_BUFFER, m_pixelBuffer);
    f->glBufferData(GL_PIXEL_PACK_BUFFER, small.width() * small.height() * 4, nullptr, GL_STREAM_READ);
    f->glReadPixels(0, 0, small.width(), small.height(), GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    f->glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    f->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    m_readPending = true;
}

void GlCanvasHost::ReadTapped()
{
    m_readPending = false;
    if (!m_small || !m_pixelBuffer)
        return;
    QOpenGLExtraFunctions* f = context()->extraFunctions();
    const QSize small = m_small->size();
    f->glBindBuffer(GL_PIXEL_PACK_BUFFER, m_pixelBuffer);
    const int bytes = small.width() * small.height() * 4;
    if (const void* data = f->glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, bytes, GL_MAP_READ_BIT)) {
        // Rows bottom-up as OpenGL keeps them; a small picture, copied once.
        QImage picture = QImage(static_cast<const uchar*>(data), small.width(), small.height(),
                                QImage::Format_RGBA8888)
                             .mirrored();
        f->glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        if (m_tap.Take)
            m_tap.Take(picture);
    }
    f->glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}
