// A window's pixels made ahead of its first paint, which then paints into them.

#include "FormFixture.h"

#include "canvas/ICanvasHost.h"
#include "canvas/PixelsAhead.h"
#include "widgets/AfterFirstPaint.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QElapsedTimer>
#include <QPainter>

namespace {

// A window that paints itself red all over.
class RedWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

QImage* Pixels(QWidget& window)
{
    return window.backingStore() ? dynamic_cast<QImage*>(window.backingStore()->paintDevice()) : nullptr;
}

// Shows `window` and returns once the first paint of `painted` (the window
// or a widget on it) is done.
bool ShowAndPaint(QWidget& window, QWidget* watched = nullptr)
{
    bool painted = false;
    new AfterFirstPaint(watched ? watched : &window, [&painted] { painted = true; });
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!painted && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return painted;
}

TEST(PixelsAhead, TheFirstPaintPaintsIntoThePixelsMadeAhead)
{
    RedWindow window;
    window.resize(640, 480);
    PixelsAhead ahead(window);
    ASSERT_TRUE(ahead.Started());
    QImage* made = Pixels(window);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->size(), QSize(640, 480) * window.devicePixelRatio());
    const uchar* bits = made->constBits();

    ASSERT_TRUE(ShowAndPaint(window));
    const QImage* painted = Pixels(window);
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->constBits(), bits) << "the first paint made the pixels anew";
    for (const QPoint p : {QPoint(0, 0), QPoint(639, 479), QPoint(320, 240)})
        EXPECT_EQ(painted->pixel(p * window.devicePixelRatio()), qRgb(255, 0, 0)) << p.x() << ", " << p.y();
}

// Only a window not yet shown has pixels to make ahead.
TEST(PixelsAhead, AShownWindowOrAChildIsLeftAlone)
{
    RedWindow shown;
    shown.resize(200, 100);
    ASSERT_TRUE(ShowAndPaint(shown));
    EXPECT_FALSE(PixelsAhead(shown).Started());

    QWidget parent;
    auto* child = new RedWindow;
    child->setParent(&parent);
    EXPECT_FALSE(PixelsAhead(*child).Started());
}

// The window drawn into memory makes its pixels while it is made, at the size it is shown at.
class WindowPixels : public Form {};

TEST_F(WindowPixels, TheWindowMakesItsPixelsBeforeItIsShown)
{
    seams.Canvas = nullptr;
    TForm1& f = Make();
    ASSERT_FALSE(f.isVisible());
    const QImage* made = Pixels(f);
    ASSERT_TRUE(made) << "no pixels before the window is shown";
    EXPECT_EQ(made->size(), f.size() * f.devicePixelRatio());
    const uchar* bits = made->constBits();
    ASSERT_TRUE(ShowAndPaint(f, f.CanvasHost()->Widget()));
    EXPECT_EQ(Pixels(f)->constBits(), bits) << "the first paint made the pixels anew";
}

}  // namespace
