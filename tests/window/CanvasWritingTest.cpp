// The raster host's canvas writing pictures straight into the window's
// pixels: at the host's place in its window and only inside the part being
// repainted, with what the painter alone would have drawn.

#include "gl/ShownWindow.h"

#include "canvas/RasterCanvasHost.h"
#include "engine/SkCanvas.h"
#include "engine/SkImage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <functional>

namespace {

// A 60 x 50 picture, soft-edged, over the host's corner when drawn at (-20, -15).
ISkImage Blob()
{
    QImage img(60, 50, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(200, 40, 160, 220));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(2, 3, 56, 44));
    p.end();
    return SkImage::Make(img);
}

class Parent : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 128, 0)); }
};

QImage ShownPixels(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(RasterCanvasWriting, LandsAtTheHostsPlaceInsideTheRepaintedPart)
{
    const ISkImage blob = Blob();
    const ISkImage wide = SkImage::Make([] {
        QImage img(300, 40, QImage::Format_RGB32);
        img.fill(QColor(20, 60, 200));
        return img;
    }());
    QRgb ground = qRgb(255, 255, 255);
    bool direct = false;
    // A ground, a picture over the host's top-left corner and an opaque one
    // wider than the host.
    auto scene = [&](ISkCanvas& canvas) {
        canvas.Clear(0xFF000000u | ground);
        canvas.DrawImageRect(*blob, TRectF{-20, -15, 40, 35});
        canvas.DrawImageRect(*wide, TRectF{-50, 60, 250, 100});
    };
    auto paint = [&](QPainter& painter, QSize) {
        SkCanvas canvas(painter);
        direct = canvas.WritesDirectly();
        scene(canvas);
    };

    Parent window;
    window.resize(200, 150);
    auto* host = new RasterCanvasHost(paint, &window);
    host->setGeometry(30, 20, 120, 90);
    ASSERT_TRUE(ShowAndWaitExposed(window));
    host->Redraw();
    ASSERT_TRUE(direct) << "the window's pixels were not written by the canvas";

    // What the painter alone draws on a 120 x 90 image.
    auto byPainter = [&] {
        QImage img(120, 90, QImage::Format_RGB32);
        QPainter p(&img);
        p.setClipRect(img.rect());  // keeps the canvas from writing itself
        SkCanvas canvas(p);
        scene(canvas);
        return img;
    };
    QImage shown = ShownPixels(window);
    EXPECT_EQ(shown.copy(30, 20, 120, 90), byPainter());
    EXPECT_EQ(shown.pixel(29, 20), qRgb(0, 128, 0));
    EXPECT_EQ(shown.pixel(30, 19), qRgb(0, 128, 0));
    EXPECT_EQ(shown.pixel(150, 85), qRgb(0, 128, 0));
    EXPECT_EQ(shown.pixel(100, 110), qRgb(0, 128, 0));

    // Only a part repainted: the rest keeps the earlier frame.
    const QImage before = shown.copy(30, 20, 120, 90);
    ground = qRgb(250, 250, 0);
    const QRect part(10, 5, 50, 70);
    host->repaint(part);
    shown = ShownPixels(window);
    ASSERT_TRUE(direct);
    const QImage now = byPainter();
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            const QRgb expected = part.contains(x, y) ? now.pixel(x, y) : before.pixel(x, y);
            ASSERT_EQ(shown.pixel(30 + x, 20 + y), expected) << "at " << x << ", " << y;
        }
}

}  // namespace
