#include "canvas/RasterCanvasHost.h"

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

QSize RasterCanvasHost::DeviceSize() const
{
    return size() * devicePixelRatio();
}

void RasterCanvasHost::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    const qreal ratio = devicePixelRatio();
    QPainter painter(this);
    QImage* tapped = m_tap.Wanted && m_tap.Take && m_tap.Wanted() ? FreeTapFrame(DeviceSize()) : nullptr;
    if (tapped) {
        // Painted into a picture of its own, shown as a plain copy of pixels,
        // handed over as it is.
        {
            QPainter framePainter(tapped);
            m_paint(framePainter, tapped->size());
        }
        painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(0, 0), *tapped);
        m_tap.Take(*tapped);
        return;
    }
    if (ratio == 1.0) {
        // Widget pixels are device pixels: paint straight onto the window.
        m_frame = QImage();
        m_paint(painter, size());
        return;
    }
    // A painter on the widget would scale every coordinate by the ratio; the
    // scene is painted in device pixels instead and shown without resampling.
    const QSize device = DeviceSize();
    if (m_frame.size() != device)
        m_frame = QImage(device, QImage::Format_RGB32);
    {
        QPainter framePainter(&m_frame);
        m_paint(framePainter, device);
    }
    // Undoing the ratio in the painter lets the frame go out as a plain copy
    // of pixels; drawn as a picture with that ratio it would be resampled
    // (at scale 1 per pixel, but slowly).
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), m_frame);
}

QImage* RasterCanvasHost::FreeTapFrame(QSize device)
{
    for (QImage& f : m_tapFrames)
        if (f.size() == device && f.isDetached())
            return &f;
    for (QImage& f : m_tapFrames)
        if (f.isNull() || f.isDetached()) {
            f = QImage(device, QImage::Format_RGB32);
            return &f;
        }
    return nullptr;
}
