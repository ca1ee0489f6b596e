// The canvas over QPainter and the whole scene, checked on painted pixels.

#include "SceneRendererRig.h"

#include "engine/SkCanvas.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cstdlib>

using namespace scenetest;

namespace {

// The default fill is a colour no test here expects, so a pixel the painting code left alone fails
// its check instead of passing for white.
QImage Blank(int w, int h, QRgb fill = 0xFF123456)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor::fromRgba(fill));
    return img;
}

// Compares channel by channel, alpha included. The tolerance is inclusive and absorbs the rounding
// of blending and scaling; exact colours are checked with EXPECT_EQ instead.
bool Near(QRgb a, QRgb b, int tolerance = 2)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

class CanvasRendering : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApp(); }
};

TEST_F(CanvasRendering, ImageIsStretchedIndependentlyAndBlendedWithItsAlpha)
{
    // Left half opaque red, right half blue at half transparency.
    QImage pic(2, 1, QImage::Format_ARGB32);
    pic.setPixel(0, 0, 0xFFFF0000);
    pic.setPixel(1, 0, 0x800000FF);
    const ISkImage image = SkImage::Make(pic);

    QImage target = Blank(120, 40, 0xFFFFFFFF);
    {
        QPainter p(&target);
        SkCanvas canvas(p);
        // Two columns stretch to 100 x 20 pixels, so each source pixel covers about 50 columns.
        // The samples at x = 15 and x = 100 stay far from the middle at x = 60, where smooth
        // scaling may mix red and blue.
        canvas.DrawImageRect(*image, TRectF{10, 10, 110, 30});
        canvas.DrawImageRect(*image, TRectF{50, 35, 40, 39});  // inverted: nothing
    }
    EXPECT_TRUE(Near(target.pixel(15, 20), 0xFFFF0000));
    // Alpha 0x80 is 128 of 255, so white keeps 127/255 of its red and green: 255 - 128 = 127 =
    // 0x7F, while blue stays at 0xFF.
    EXPECT_TRUE(Near(target.pixel(100, 12), 0xFF7F7FFF, 3)) << Qt::hex << target.pixel(100, 12);
    EXPECT_EQ(target.pixel(5, 20), 0xFFFFFFFFu);
    EXPECT_EQ(target.pixel(115, 20), 0xFFFFFFFFu);
    EXPECT_EQ(target.pixel(60, 8), 0xFFFFFFFFu);
    EXPECT_EQ(target.pixel(60, 31), 0xFFFFFFFFu);
    // This point would be covered if the inverted rectangle were normalised to 40..50 rather than
    // skipped.
    EXPECT_EQ(target.pixel(45, 37), 0xFFFFFFFFu);
}

TEST_F(CanvasRendering, ShrunkImageIsSampledFromTheNearestLevel)
{
    // Every fourth column white, the rest black: a quarter-size level is an
    // even grey a quarter of the way to white, while filtering the full-size
    // picture down would mostly hit black columns.
    QImage pic(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pic.setPixel(x, y, x % 4 == 0 ? 0xFFFFFFFF : 0xFF000000);
    // The second argument asks for the reduced levels that the shrunken drawing samples from.
    const ISkImage image = SkImage::Make(pic, true);

    QImage target = Blank(16, 16);
    {
        QPainter p(&target);
        SkCanvas canvas(p);
        canvas.DrawImageRect(*image, TRectF{0, 0, 16, 16});
    }
    // One white column in four averages to 255 / 4 = 63.75, hence 64. The outermost columns are
    // left out because edge filtering may differ there.
    for (int x = 1; x < 15; ++x)
        EXPECT_NEAR(qGray(target.pixel(x, 8)), 64, 6) << "column " << x;
}

TEST_F(CanvasRendering, ClearRectAndTextPaintWhereAsked)
{
    const SkFont font;
    SkPaint paint;
    QImage target = Blank(200, 60);
    {
        QPainter p(&target);
        SkCanvas canvas(p);
        canvas.Clear(TAlphaColors::White);
        paint.SetColor(TAlphaColors::Red);
        canvas.DrawRect(TRectF{10, 5, 30, 15}, paint);
        paint.SetColor(TAlphaColors::Black);
        canvas.DrawSimpleText(QStringLiteral("01:23"), 40.0f, 40.0f, font, paint);
    }
    EXPECT_EQ(target.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(target.pixel(199, 59), 0xFFFFFFFFu);
    // The rectangle is half open: it fills columns 10 to 29 and rows 5 to 14. The four samples
    // take its first and last filled pixel, then the first pixel beyond the right and the bottom
    // edge.
    EXPECT_EQ(target.pixel(10, 5), 0xFFFF0000u);
    EXPECT_EQ(target.pixel(29, 14), 0xFFFF0000u);
    EXPECT_EQ(target.pixel(30, 10), 0xFFFFFFFFu);
    EXPECT_EQ(target.pixel(20, 15), 0xFFFFFFFFu);

    // The text's ink: digits stand on the baseline, begin at x and end within
    // the measured advance.
    int minX = 1000, maxX = -1, maxY = -1, minY = 1000;
    // Starts at column 35, past the red rectangle that ends at 30 but left of the text's x = 40,
    // so ink that begins too early is still found.
    for (int y = 0; y < target.height(); ++y)
        for (int x = 35; x < target.width(); ++x)
            if (qGray(target.pixel(x, y)) < 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    const float advance = font.MeasureText(QStringLiteral("01:23"));
    EXPECT_NEAR(advance, QFontMetricsF(font.Font()).horizontalAdvance(QStringLiteral("01:23")), 0.01);
    EXPECT_GE(minX, 40);
    EXPECT_LE(minX, 44);
    EXPECT_LE(maxX, 40 + advance);
    // The last digit may leave a few empty columns before its advance ends, so the ink may stop up
    // to 6 pixels short.
    EXPECT_GE(maxX, 40 + advance - 6);
    EXPECT_EQ(maxY, 39);               // last ink row just above the baseline
    EXPECT_NEAR(40 - minY, 17, 2);     // digit height of a 24 px sans face
}

TEST_F(CanvasRendering, TextMatchesPlainQPainterText)
{
    // The laid-out text lands on exactly the pixels of QPainter's own text.
    const SkFont font;
    SkPaint paint;
    const QString text = QStringLiteral("125:07");
    QImage ours = Blank(200, 60, 0xFFFFFFFF);
    QImage reference = ours.copy();
    {
        QPainter p(&ours);
        SkCanvas canvas(p);
        canvas.DrawSimpleText(text, 20.0f, 40.0f, font, paint);
        canvas.DrawSimpleText(text, 20.0f, 40.0f, font, paint);  // cached layout, same place
    }
    {
        QPainter p(&reference);
        p.setFont(font.Font());
        // The SkPaint above keeps its initial colour, so the comparison also requires that colour
        // to be black.
        p.setPen(Qt::black);
        p.drawText(QPointF(20, 40), text);
        // The reference is painted twice as well, because antialiased edges get darker when the
        // same text is laid over itself. A single pass would differ from the two canvas calls.
        p.drawText(QPointF(20, 40), text);
    }
    EXPECT_EQ(ours, reference);
}

TEST_F(CanvasRendering, EachTextIsDrawnWithItsOwnWordsAndColour)
{
    // One after the other, as a canvas made anew for every frame draws them:
    // a text or colour from the call before never shows.
    const SkFont font;
    SkPaint paint;
    // Each step changes one thing: first the words, then the colour, then the words again. The
    // last case repeats the first text in another colour, so a layout kept by text alone must
    // still take the new colour.
    const std::pair<const char*, QRgb> cases[] = {
        {"00:12", 0xFF000000}, {"00:13", 0xFF000000}, {"00:13", 0xFFFF0000}, {"00:12", 0xFFFF0000},
    };
    for (const auto& [text, color] : cases) {
        SCOPED_TRACE(testing::Message() << text << " " << Qt::hex << color);
        QImage ours = Blank(200, 60, 0xFFFFFFFF);
        QImage reference = ours.copy();
        {
            QPainter p(&ours);
            SkCanvas canvas(p);
            paint.SetColor(color);
            // The half-pixel x makes the glyphs' subpixel position part of the comparison.
            canvas.DrawSimpleText(QString::fromLatin1(text), 20.5f, 40.0f, font, paint);
        }
        {
            QPainter p(&reference);
            p.setFont(font.Font());
            p.setPen(QColor::fromRgba(color));
            p.drawText(QPointF(20.5, 40), QString::fromLatin1(text));
        }
        EXPECT_EQ(ours, reference);
    }
}

// ---------------------------------------------------------------- the scene

class ScenePixelRendering : public RendererRig {
protected:
    // Paints one frame through the real SkCanvas onto an image of the current canvas size, so a
    // test that changes canvas.height gets an image of the new height.
    QImage Paint(bool zeit = false)
    {
        QImage target = Blank(canvas.width, canvas.height);
        QPainter p(&target);
        SkCanvas skCanvas(p);
        renderer->SkPaintBox1Draw(skCanvas, engine, zeit);
        return target;
    }
};

TEST_F(ScenePixelRendering, NotRunningIsWhiteWhateverTheState)
{
    engine.Frames.BackgroundImages = {Solid(800, 600, 0xFF336699)};
    engine.CurrentBackgroundIndex = 0;
    engine.Frames.FischFrames_L = {Solid(200, 120, 0xFF0000FF)};
    AddSprite(10, 20);
    engine.AlertnessVars.ActiveMode = 2;
    engine.AlertnessVars.IsVisible = true;
    // Background, sprite, alertness figure and time overlay are all ready to draw, so this flag
    // alone must keep them off.
    engine.IsRunning = false;

    const QImage img = Paint(true);
    QImage white(img.size(), img.format());
    white.fill(Qt::white);
    EXPECT_EQ(img, white);
}

TEST_F(ScenePixelRendering, TilesLeaveNoGapAtFractionalOffsets)
{
    // At 1080 the tile is 1440 wide and drawn at its own size; at 1000 it is
    // 1333.33 wide and stretched.
    engine.Frames.BackgroundImages = {Solid(800, 600, 0xFF336699)};
    engine.CurrentBackgroundIndex = 0;
    for (int height : {1080, 1000}) {
        canvas.height = height;
        // The values cover both sides of the rounding point and seams inside the canvas. At height
        // 1000, offset 333.7 puts the second tile at 999.63, and offset 1333.2 leaves only 0.13
        // pixels of the first one visible.
        for (double offset : {0.0, 0.25, 0.5, 0.75, 0.8333333, 333.7, 1000.5, 1333.2}) {
            SCOPED_TRACE(testing::Message() << "height " << height << " offset " << offset);
            engine.BackOffset = offset;
            const QImage img = Paint();
            int gaps = 0;
            // One row is enough, since a seam between tiles runs the full height. A gap would show
            // another colour than the tile's.
            for (int x = 0; x < img.width(); ++x)
                gaps += !Near(img.pixel(x, height / 2), 0xFF336699, 3);
            EXPECT_EQ(gaps, 0);
        }
    }
}

TEST_F(ScenePixelRendering, LayersPaintOverEachOther)
{
    engine.Frames.BackgroundImages = {Solid(1920, 1080, 0xFF336699)};
    engine.CurrentBackgroundIndex = 0;
    engine.Frames.FischFrames_L = {Solid(200, 120, 0xFF0000FF, true)};
    // At scale 0.5 the 200 x 120 picture covers columns 10 to 109 and rows 100 to 159. The samples
    // at (20, 110) and (105, 155) lie inside, and (112, 110) lies just to the right.
    AddSprite(10, 100, 0.5);
    engine.Frames.VerfolgerFrames = {Solid(20, 20, 0xFF00FF00)};
    // 20 pixels at scale 1.5 make 30, so the target covers columns 50 to 79 and rows 120 to 149,
    // wholly inside the stimulus. Green at (60, 130) therefore proves the order of the two layers.
    engine.VerfolgerObj = std::make_unique<TSpriteObj>(50, 120, 0, 1.5, 0);  // over the stimulus
    engine.AlertnessVars.ActiveMode = 2;
    engine.AlertnessVars.IsVisible = true;
    engine.AlertnessVars.X = 300;
    engine.AlertnessVars.Y = 200;

    const QImage img = Paint(true);
    EXPECT_TRUE(Near(img.pixel(1000, 700), 0xFF336699));
    EXPECT_TRUE(Near(img.pixel(20, 110), 0xFF0000FF));
    EXPECT_TRUE(Near(img.pixel(105, 155), 0xFF0000FF));
    EXPECT_TRUE(Near(img.pixel(112, 110), 0xFF336699));
    EXPECT_TRUE(Near(img.pixel(60, 130), 0xFF00FF00));
    // No picture is loaded for mode 2, so a red square of 100 x 100 stands in, from pixel (300,
    // 200) to (399, 299).
    EXPECT_EQ(img.pixel(300, 200), 0xFFFF0000u);
    EXPECT_EQ(img.pixel(399, 299), 0xFFFF0000u);
    EXPECT_TRUE(Near(img.pixel(400, 250), 0xFF336699));
    // The time box at the left edge: white around black text.
    EXPECT_EQ(img.pixel(16, 16), 0xFFFFFFFFu);
    EXPECT_TRUE(Near(img.pixel(14, 30), 0xFF336699));
    int dark = 0;
    for (int y = 15; y < 49; ++y)
        for (int x = 15; x < 90; ++x)
            dark += qGray(img.pixel(x, y)) < 64;
    // The scan covers the inside of the time box only. The count is a loose lower bound for the
    // ink, so it does not depend on the exact font.
    EXPECT_GT(dark, 40);
}

}  // namespace
