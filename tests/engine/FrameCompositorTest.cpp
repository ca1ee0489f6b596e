// Pictures written into the target by the canvas itself, checked pixel for
// pixel against the same drawing done by QPainter alone.

#include "SceneRendererRig.h"

#include "engine/FrameCompositor.h"
#include "engine/SkCanvas.h"
#include "engine/SkPaint.h"

#include <QPainter>

#include <random>
#include <tuple>

using namespace scenetest;

namespace {

// A w x h premultiplied picture with every alpha value in it: transparent
// and opaque runs of uneven lengths and single pixels of either between
// soft ones, so that every kind of group of 4 and 8 pixels turns up.
QImage Mottled(int w, int h, uint32_t seed)
{
    std::mt19937 rng(seed);
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        int x = 0;
        while (x < w) {
            const int kind = int(rng() % 4);
            const int run = kind == 3 ? 1 : 1 + int(rng() % 19);
            for (int i = 0; i < run && x < w; ++i, ++x) {
                // Soft pixels next to the extremes are where a wrong test of
                // "opaque" or "transparent" shows.
                static const int kNearEdge[] = {1, 2, 127, 128, 253, 254};
                const int alpha = kind == 0   ? 0
                                  : kind == 1 ? 255
                                  : rng() % 2 ? kNearEdge[rng() % 6]
                                              : int(rng() % 256);
                img.setPixel(x, y, qRgba(int(rng() % 256), int(rng() % 256), int(rng() % 256), alpha));
            }
        }
    }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Target(QImage::Format format, uint32_t seed)
{
    QImage t = Mottled(97, 61, seed).convertToFormat(format);
    if (format == QImage::Format_ARGB32_Premultiplied) {
        QPainter p(&t);  // a target with transparency of its own
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRect(0, 0, 30, 61), QColor(10, 200, 30, 90));
    }
    return t;
}

struct Placement {
    const char* what;
    int x, y;
};

// Inside, over every edge and corner, wholly outside.
const Placement kPlacements[] = {
    {"inside", 20, 11},         {"over the left edge", -13, 5},  {"over the top edge", 9, -17},
    {"over the right edge", 80, 20}, {"over the bottom edge", 40, 50}, {"over a corner", -30, -25},
    {"outside", 200, 3},        {"covering it all", -60, -60},
};

// Target format, and whether the blending is the portable version.
class FrameCompositorPixels : public ::testing::TestWithParam<std::tuple<QImage::Format, bool>> {
protected:
    static void SetUpTestSuite() { EnsureGuiApp(); }
    void SetUp() override { FrameCompositor::UsePortableBlending(std::get<1>(GetParam())); }
    void TearDown() override { FrameCompositor::UsePortableBlending(false); }
};

TEST_P(FrameCompositorPixels, CopyBlendAndFillGiveThePaintersPixels)
{
    const QImage small = Mottled(23, 9, 7);    // narrower than a group at the row ends
    const QImage large = Mottled(217, 181, 8);  // larger than the target
    QImage opaque = Mottled(37, 13, 9);
    opaque.fill(0xFF2060A0);
    for (const Placement& at : kPlacements) {
        SCOPED_TRACE(at.what);
        QImage expected = Target(std::get<0>(GetParam()), 3);
        QImage actual = expected;
        actual.detach();
        {
            QPainter p(&expected);
            p.drawImage(at.x, at.y, small);
            p.drawImage(at.x - 40, at.y - 30, large);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(at.x + 5, at.y + 3, opaque);
            p.fillRect(QRect(at.x + 2, at.y + 1, 11, 7), QColor(250, 10, 10));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.drawImage(at.x + 1, at.y + 2, small);
        }
        FrameCompositor c(0);
        c.Begin(actual, actual.rect(), QPoint(0, 0));
        c.Blend(small, at.x, at.y);
        c.Blend(large, at.x - 40, at.y - 30);
        c.Copy(opaque, at.x + 5, at.y + 3);
        c.Fill(QRect(at.x + 2, at.y + 1, 11, 7), 0xFFFA0A0A);
        c.Blend(small, at.x + 1, at.y + 2);
        c.Flush();
        EXPECT_EQ(actual, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FrameCompositorPixels,
                         ::testing::Combine(::testing::Values(QImage::Format_ARGB32_Premultiplied,
                                                              QImage::Format_RGB32),
                                            ::testing::Bool()));

TEST(FrameCompositor, DrawsOnlyInsideTheClipAtTheOrigin)
{
    EnsureGuiApp();
    const QImage picture = Mottled(60, 40, 11);
    QImage expected = Target(QImage::Format_ARGB32_Premultiplied, 5);
    QImage actual = expected;
    actual.detach();
    const QRect clip(10, 7, 50, 30);
    {
        QPainter p(&expected);
        p.setClipRect(clip);
        p.translate(15, 4);
        p.drawImage(-20, 0, picture);
        p.drawImage(30, 20, picture);
    }
    FrameCompositor c(0);
    c.Begin(actual, clip, QPoint(15, 4));
    c.Blend(picture, -20, 0);
    c.Blend(picture, 30, 20);
    c.Flush();
    EXPECT_EQ(actual, expected);
}

TEST(FrameCompositor, SharedOutOverThreadsGivesTheSamePixels)
{
    EnsureGuiApp();
    // A frame's worth of pixels, so that the bands go to the helpers.
    QImage background = Mottled(640, 480, 21);
    background.fill(0xFF336699);
    std::vector<QImage> pictures;
    for (uint32_t i = 0; i < 6; ++i)
        pictures.push_back(Mottled(90 + int(i) * 7, 60 + int(i) * 5, 30 + i));
    auto draw = [&](FrameCompositor& c, QImage& target) {
        c.Begin(target, target.rect(), QPoint(0, 0));
        c.Copy(background, -13, 0);
        c.Copy(background, 627, 0);
        std::mt19937 rng(4);
        for (int i = 0; i < 120; ++i)
            c.Blend(pictures[size_t(i) % pictures.size()], int(rng() % 700) - 60, int(rng() % 540) - 60);
        c.Flush();
    };
    QImage alone(640, 480, QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::white);
    QImage shared = alone;
    shared.detach();
    FrameCompositor one(0);
    FrameCompositor four(3);
    draw(one, alone);
    for (int frame = 0; frame < 3; ++frame)  // the helpers are reused
        draw(four, shared);
    EXPECT_EQ(shared, alone);
}

TEST(FrameCompositor, KeepsPicturesReleasedBeforeTheFlush)
{
    EnsureGuiApp();
    QImage expected = Target(QImage::Format_ARGB32_Premultiplied, 6);
    QImage actual = expected;
    actual.detach();
    {
        QPainter p(&expected);
        p.drawImage(3, 4, Mottled(50, 30, 61));
    }
    FrameCompositor c(0);
    c.Begin(actual, actual.rect(), QPoint(0, 0));
    c.Blend(Mottled(50, 30, 61), 3, 4);  // a temporary: gone before the flush
    // Memory of the same size, taken and scribbled over meanwhile.
    QImage other(50, 30, QImage::Format_ARGB32_Premultiplied);
    other.fill(0x80FF00FF);
    c.Flush();
    EXPECT_EQ(actual, expected);
}

// --- the canvas -----------------------------------------------------------------------

TEST(CanvasDirectWriting, TakenOnlyWhereThePainterDrawsPlainlyIntoMemory)
{
    EnsureGuiApp();
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    QImage rgb(40, 30, QImage::Format_RGB32);
    QImage other(40, 30, QImage::Format_RGB888);
    struct Case {
        const char* what;
        QImage* target;
        void (*setUp)(QPainter&);
        bool direct;
    };
    const Case cases[] = {
        {"premultiplied image", &image, [](QPainter&) {}, true},
        {"RGB32 image", &rgb, [](QPainter&) {}, true},
        {"moved by whole pixels", &image, [](QPainter& p) { p.translate(3, 4); }, true},
        {"another pixel format", &other, [](QPainter&) {}, false},
        {"clipped", &image, [](QPainter& p) { p.setClipRect(0, 0, 40, 30); }, false},
        {"scaled", &image, [](QPainter& p) { p.scale(2, 2); }, false},
        {"moved by part of a pixel", &image, [](QPainter& p) { p.translate(0.5, 0); }, false},
        {"half transparent", &image, [](QPainter& p) { p.setOpacity(0.5); }, false},
        {"another blend mode", &image, [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Plus); },
         false},
    };
    for (const Case& c : cases) {
        QPainter p(c.target);
        c.setUp(p);
        SkCanvas canvas(p);
        EXPECT_EQ(canvas.WritesDirectly(), c.direct) << c.what;
    }
}

// A picture whose last holder lets go before the canvas has written it (a
// picture made for one frame only) is still drawn.
TEST(CanvasDirectWriting, DrawsAPictureReleasedBeforeTheCanvasEnds)
{
    EnsureGuiApp();
    QImage byPainter(60, 40, QImage::Format_ARGB32_Premultiplied);
    byPainter.fill(Qt::white);
    QImage written = byPainter;
    written.detach();
    {
        QPainter p(&byPainter);
        p.drawImage(5, 6, Mottled(40, 25, 71).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    {
        QPainter p(&written);
        SkCanvas canvas(p);
        ASSERT_TRUE(canvas.WritesDirectly());
        ISkImage once = SkImage::Make(Mottled(40, 25, 71));
        canvas.DrawImageRect(*once, TRectF{5, 6, 45, 31});
        once.reset();
        QImage other(40, 25, QImage::Format_ARGB32_Premultiplied);
        other.fill(0x80FF00FF);
    }
    EXPECT_EQ(written, byPainter);
}

TEST(CanvasDirectWriting, KeepsTheOrderOfDrawsThatGoThroughThePainter)
{
    EnsureGuiApp();
    // Written pictures, a stretched one (through the painter), a rectangle and
    // text, each over the one before.
    const ISkImage a = SkImage::Make(Mottled(30, 20, 41));
    const ISkImage b = SkImage::Make(Mottled(7, 5, 42));
    SkFont font(QStringLiteral("DejaVu Sans"), 24);
    SkPaint red;
    red.SetColor(TAlphaColors::Red);
    SkPaint black;
    black.SetColor(TAlphaColors::Black);
    auto draw = [&](QImage& target, bool clipped) {
        QPainter p(&target);
        if (clipped)
            p.setClipRect(target.rect());  // keeps the painter doing it all
        SkCanvas canvas(p);
        EXPECT_EQ(canvas.WritesDirectly(), !clipped);
        canvas.Clear(TAlphaColors::White);
        canvas.DrawImageRect(*a, TRectF{5, 5, 35, 25});
        canvas.DrawImageRect(*b, TRectF{10, 8, 45.5f, 30.25f});
        canvas.DrawImageRect(*a, TRectF{20, 12, 50, 32});
        canvas.DrawRect(TRectF{40, 2, 60, 14}, red);
        canvas.DrawImageRect(*a, TRectF{45, 6, 75, 26});
        canvas.DrawSimpleText(QStringLiteral("07:41"), 8, 40, font, black);
        canvas.DrawImageRect(*a, TRectF{12, 28, 42, 48});
    };
    QImage byPainter(80, 50, QImage::Format_ARGB32_Premultiplied);
    QImage written(80, 50, QImage::Format_ARGB32_Premultiplied);
    draw(byPainter, true);
    draw(written, false);
    EXPECT_EQ(written, byPainter);
}

}  // namespace
