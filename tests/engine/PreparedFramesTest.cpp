// Frame pictures prepared at their drawn size: the cache itself, and the
// scene drawn from prepared copies against the same scene drawn with every
// picture stretched and filtered while drawing.

#include "SceneRendererRig.h"

#include "engine/PreparedFrames.h"
#include "engine/SkCanvas.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace scenetest;

namespace {

// A 300 x 200 picture with hard edges: a transparent margin, an opaque
// checkerboard of 7 px squares, a half-transparent bar and a one-pixel line.
ISkImage EdgyPicture()
{
    QImage img(300, 200, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 20; y < 180; ++y)
        for (int x = 30; x < 270; ++x)
            img.setPixel(x, y, ((x / 7 + y / 7) % 2) ? 0xFFE02010 : 0xFF10C0F0);
    for (int y = 90; y < 110; ++y)
        for (int x = 0; x < 300; ++x)
            img.setPixel(x, y, 0x80FFFF00);
    for (int y = 0; y < 200; ++y)
        img.setPixel(150, y, 0xFF000000);
    return SkImage::Make(img, true);
}

struct Difference {
    int max = 0;
    double mean = 0;  // per channel, of 255
};

Difference Compare(const QImage& a, const QImage& b)
{
    Difference d;
    int64_t sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int c[4] = {std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                              std::abs(qBlue(ra[x]) - qBlue(rb[x])), std::abs(qAlpha(ra[x]) - qAlpha(rb[x]))};
            for (int v : c) {
                d.max = std::max(d.max, v);
                sum += v;
            }
        }
    }
    d.mean = double(sum) / (4.0 * a.width() * a.height());
    return d;
}

// ------------------------------------------------------------------ the cache

class PreparedFramesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApp(); }
};

TEST_F(PreparedFramesTest, CopyIsMadeOncePerPictureAndSize)
{
    PreparedFrames frames;
    const ISkImage picture = EdgyPicture();
    const SkImage* first = frames.Get(picture, 240, 160);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, picture.get());
    EXPECT_EQ(first->width(), 240);
    EXPECT_EQ(first->height(), 160);
    EXPECT_EQ(frames.Get(picture, 240, 160), first);
    EXPECT_EQ(frames.Find(*picture, 240, 160), first);
    EXPECT_EQ(frames.Count(), 1u);

    // Sizes round halves up; another drawn size is another copy.
    const SkImage* odd = frames.Get(picture, 134.5, 89.4);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->width(), 135);
    EXPECT_EQ(odd->height(), 89);
    EXPECT_EQ(frames.Count(), 2u);
    EXPECT_EQ(frames.Pixels(), 240 * 160 + 135 * 89);
}

TEST_F(PreparedFramesTest, PictureOrLevelOfTheDrawnSizeIsDrawnItself)
{
    PreparedFrames frames;
    const ISkImage picture = EdgyPicture();
    struct Case {
        double w, h;
    };
    const Case cases[] = {{300, 200}, {150, 100}, {75, 50}, {149.6, 100.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(frames.Get(picture, c.w, c.h), picture.get());
    }
    EXPECT_EQ(frames.Count(), 0u);
}

TEST_F(PreparedFramesTest, UnusableSizesGiveNoCopy)
{
    PreparedFrames frames(100 * 100);
    const ISkImage picture = EdgyPicture();
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> cases[] = {{0.4, 10}, {10, 0}, {nan, 10}, {10, inf}, {-20, 10}, {101, 100}};
    for (const auto& [w, h] : cases) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        EXPECT_EQ(frames.Get(picture, w, h), nullptr);
    }
    EXPECT_EQ(frames.Get(nullptr, 10, 10), nullptr);
    EXPECT_EQ(frames.Count(), 0u);
}

TEST_F(PreparedFramesTest, CopiesGoWithTheirPictureAndLeastRecentFirst)
{
    PreparedFrames frames(3 * 100 * 100);
    ISkImage a = Solid(200, 200, 0xFF0000FF);
    const ISkImage b = Solid(200, 200, 0xFF00FF00);
    const ISkImage c = Solid(200, 200, 0xFFFF0000);

    ASSERT_NE(frames.Get(a, 100, 100), nullptr);
    ASSERT_NE(frames.Get(b, 100, 100), nullptr);
    frames.Sweep();
    frames.Get(a, 100, 100);  // a used again: b is now the oldest
    ASSERT_NE(frames.Get(c, 100, 100), nullptr);
    EXPECT_EQ(frames.Count(), 3u);

    frames.Sweep();
    frames.Get(c, 100, 100);
    frames.Sweep();
    frames.Get(a, 100, 100);
    ASSERT_NE(frames.Get(c, 120, 120), nullptr);  // over budget: b, then c at 100 go
    EXPECT_EQ(frames.Find(*b, 100, 100), nullptr);
    EXPECT_EQ(frames.Find(*c, 100, 100), nullptr);
    EXPECT_NE(frames.Find(*a, 100, 100), nullptr);
    EXPECT_LE(frames.Pixels(), 3 * 100 * 100);

    a.reset();
    frames.Sweep();
    EXPECT_EQ(frames.Count(), 1u);
    EXPECT_EQ(frames.Pixels(), 120 * 120);
}

// -------------------------------------------- prepared against filtered draws

class PreparedPictureTest : public RendererRig {
protected:
    PreparedPictureTest()
    {
        QImage bg(1920, 1080, QImage::Format_RGB32);
        for (int y = 0; y < bg.height(); ++y)
            for (int x = 0; x < bg.width(); ++x)
                bg.setPixel(x, y, qRgb(x % 256, y % 256, (x / 8 + y / 8) % 2 ? 40 : 200));
        engine.Frames.BackgroundImages = {SkImage::Make(bg, true)};
        engine.CurrentBackgroundIndex = 0;
        engine.CurrentSpriteType = 1;  // "Fisch"
        engine.Frames.FischFrames_L = {EdgyPicture()};
    }

    // Sprites of every scale the program draws, in a grid; (dx, dy) is added
    // to every corner.
    void PlaceSprites(double dx, double dy)
    {
        engine.ActiveSprites.clear();
        const double scales[] = {0.25, 0.4, 0.45, 0.5, 0.6, 0.8, 1.0, 1.5};
        int i = 0;
        for (double scale : scales) {
            AddSprite(40 + 460.0 * (i % 4) + dx, 40 + 500.0 * (i / 4) + dy, scale);
            ++i;
        }
    }

    QImage Renderer()
    {
        QImage target(canvas.width, canvas.height, QImage::Format_ARGB32_Premultiplied);
        target.fill(0xFF123456);
        QPainter p(&target);
        SkCanvas skCanvas(p);
        renderer->SkPaintBox1Draw(skCanvas, engine, false);
        return target;
    }

    // The scene with every sprite stretched and filtered while drawing, at
    // its corner moved by `shift(x)`.
    template <typename Shift>
    QImage Filtered(Shift&& shift)
    {
        QImage target(canvas.width, canvas.height, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::white);
        QPainter p(&target);
        SkCanvas skCanvas(p);
        const ISkImage& bg = engine.Frames.BackgroundImages[0];
        skCanvas.DrawImageRect(*bg, TRectF{0, 0, 1920, 1080});
        for (const auto& s : engine.ActiveSprites) {
            const SkImage& frame = *engine.Frames.FischFrames_L[0];
            const double x = shift(s->X);
            const double y = shift(s->Y);
            skCanvas.DrawImageRect(frame, TRectF::Create(x, y, x + frame.width() * s->Scale,
                                                         y + frame.height() * s->Scale));
        }
        return target;
    }
};

TEST_F(PreparedPictureTest, PreparedSceneMatchesTheFilteredDraw)
{
    // At whole-pixel corners a prepared copy holds the very pixels the
    // filtered draw puts there; the tolerance leaves room only for the
    // rounding of blending a premultiplied copy instead of the picture.
    PlaceSprites(0, 0);
    const Difference whole = Compare(Renderer(), Filtered([](double v) { return v; }));
    EXPECT_LE(whole.max, 2);
    EXPECT_LT(whole.mean, 0.01);

    // At fractional corners every sprite lands on the nearest whole pixel,
    // halves up: the same picture as the filtered draw placed there.
    const std::pair<double, double> offsets[] = {{0.3, 0.7}, {0.5, 0.5}, {0.49, 0.51}, {-0.5, -0.25}};
    for (const auto& [dx, dy] : offsets) {
        SCOPED_TRACE(testing::Message() << "offset " << dx << ", " << dy);
        PlaceSprites(dx, dy);
        const Difference rounded = Compare(Renderer(), Filtered([](double v) { return std::floor(v + 0.5); }));
        EXPECT_LE(rounded.max, 2);
        EXPECT_LT(rounded.mean, 0.01);
    }
}

}  // namespace
