#include "ShownWindow.h"

#include "canvas/CanvasHostFactory.h"
#include "canvas/GlCanvasHost.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// The OpenGL host's frames reach the tap scaled on the card and read back a
// frame later: the top of the picture at the top, its colours as painted.
TEST(GlFrameTap, AFramesPictureComesScaledAtTheNextFrame)
{
    ASSERT_TRUE(CanvasHostFactory::OpenGlAvailable());
    int frame = 0;
    auto draw = [&frame](QPainter& p, QSize size) {
        p.fillRect(QRect(QPoint(0, 0), size), QColor(0, 0, 255));
        p.fillRect(QRect(0, 0, size.width(), size.height() / 4), QColor(frame, 255, 0));
    };
    QWidget window;
    window.resize(1280, 720);
    auto* host = new GlCanvasHost(draw, &window);
    host->setGeometry(window.rect());
    ASSERT_TRUE(ShowAndWaitExposed(window));
    std::vector<QImage> taken;
    int asked = 0;
    FrameTap tap;
    tap.Width = 320;
    tap.Wanted = [&asked] { return ++asked == 1; };  // the first frame only
    tap.Take = [&taken](const QImage& p) { taken.push_back(p); };
    host->SetFrameTap(tap);

    frame = 200;
    host->Redraw();
    EXPECT_TRUE(taken.empty()) << "read back without waiting, handed over later";
    frame = 100;
    host->Redraw();
    ASSERT_EQ(taken.size(), 1u);
    const QImage& p = taken[0];
    EXPECT_EQ(p.size(), QSize(320, 180));
    const QColor top = p.pixelColor(160, 10);
    EXPECT_NEAR(top.red(), 200, 2) << "the frame that asked, not the next one";
    EXPECT_NEAR(top.green(), 255, 2);
    EXPECT_NEAR(p.pixelColor(160, 170).blue(), 255, 2);
    host->Redraw();
    EXPECT_EQ(taken.size(), 1u);
}

}  // namespace
