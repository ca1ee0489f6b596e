#include "DisplayScale.h"
#include "gl/ShownWindow.h"

#include "canvas/GlCanvasHost.h"
#include "canvas/RasterCanvasHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QWindow>

#include <cmath>
#include <memory>

namespace {

// A picture of single-pixel detail that any resampling would blur.
QImage Checker(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(x * 4, 255, y * 4));
    return img;
}

// What the paint function was given at its last call.
struct PaintLog {
    int paints = 0;
    QSize size;
    QSize deviceSize;
    qreal deviceRatio = 0;
    bool transformed = true;
};

enum class Kind { Raster, OpenGl };

class CanvasHostInDevicePixels : public ::testing::TestWithParam<Kind> {};

// At any display scale the host paints in physical pixels: the paint
// function gets the device size and a painter whose device has that size at
// a ratio of 1, and what it draws reaches the screen pixel for pixel.
TEST_P(CanvasHostInDevicePixels, PaintsScreenPixelsOneToOne)
{
    const QImage checker = Checker(40, 30);
    PaintLog log;
    auto paint = [&](QPainter& p, QSize size) {
        ++log.paints;
        log.size = size;
        log.deviceSize = QSize(p.device()->width(), p.device()->height());
        log.deviceRatio = p.device()->devicePixelRatio();
        log.transformed = !p.combinedTransform().isIdentity();
        p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        p.fillRect(QRect(10, 20, 100, 60), Qt::red);
        p.drawImage(QPoint(7, 90), checker);
        p.fillRect(QRect(size.width() - 3, size.height() - 2, 3, 2), Qt::blue);
    };

    QWidget window;
    window.resize(640, 360);
    ICanvasHost* host = GetParam() == Kind::OpenGl ? static_cast<ICanvasHost*>(new GlCanvasHost(paint, &window))
                                                    : new RasterCanvasHost(paint, &window);
    host->Widget()->setGeometry(0, 0, 640, 360);
    ASSERT_TRUE(ShowAndWaitExposed(window));
    host->Redraw();

    const QSize expected(int(std::lround(640 * g_displayScale)), int(std::lround(360 * g_displayScale)));
    ASSERT_GT(log.paints, 0);
    EXPECT_EQ(host->DeviceSize(), expected);
    EXPECT_EQ(log.size, expected);
    EXPECT_EQ(log.deviceSize, expected);
    EXPECT_EQ(log.deviceRatio, 1.0);
    EXPECT_FALSE(log.transformed);

    QImage shown = GetParam() == Kind::OpenGl ? static_cast<GlCanvasHost*>(host)->grabFramebuffer()
                                               : host->Widget()->grab().toImage();
    shown = shown.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), expected);
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    struct Probe {
        int x, y;
        QRgb colour;
    };
    const Probe probes[] = {
        {10, 20, red},   {109, 79, red},  {9, 20, white},  {110, 20, white}, {10, 19, white},
        {10, 80, white}, {expected.width() - 1, expected.height() - 1, qRgb(0, 0, 255)},
        {expected.width() - 4, expected.height() - 1, white},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(shown.pixel(p.x, p.y), p.colour) << "at " << p.x << ", " << p.y;
    EXPECT_EQ(shown.copy(7, 90, checker.width(), checker.height()), checker) << "the picture was resampled";
}

INSTANTIATE_TEST_SUITE_P(Raster, CanvasHostInDevicePixels, ::testing::Values(Kind::Raster));
// Needs OpenGL windows: run on an X display (platform xcb).
INSTANTIATE_TEST_SUITE_P(OpenGl, CanvasHostInDevicePixels, ::testing::Values(Kind::OpenGl));

}  // namespace
