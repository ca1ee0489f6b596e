#include "ShownWindow.h"
#include "support/Fakes.h"

#include "canvas/CanvasHostFactory.h"
#include "canvas/GlCanvasHost.h"
#include "window/TForm1.h"
#include "engine/SceneRenderer.h"
#include "engine/SkCanvas.h"
#include "engine/StdRandom.h"
#include "engine/StimulusEngine.h"
#include "folders/DataFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// A picture with smooth gradients, hard edges and transparency.
QImage TestPicture(int w, int h, QColor a, QColor b, bool withHole)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double t = static_cast<double>(x) / (w - 1);
            QColor c = QColor::fromRgbF(a.redF() * (1 - t) + b.redF() * t, a.greenF() * (1 - t) + b.greenF() * t,
                                        a.blueF() * (1 - t) + b.blueF() * t);
            const bool hole = withHole && std::abs(x - w / 2) < w / 5 && std::abs(y - h / 2) < h / 5;
            img.setPixelColor(x, y, hole ? QColor(0, 0, 0, 0) : c);
        }
    return img;
}

// A fixed scene: a tiled, scrolled background and a few stimuli at fixed
// places and scales, moving right.
struct Scene : FakeWorld {
    StdRandom rng{7};
    std::unique_ptr<StimulusEngine> engine;

    Scene() : FakeWorld(320, 240)
    {
        engine = std::make_unique<StimulusEngine>(SeamsWith(rng));
        FrameLists& f = engine->Frames;
        f.BackgroundImages.push_back(SkImage::Make(TestPicture(160, 120, Qt::darkGreen, Qt::yellow, false)));
        const ISkImage bee = SkImage::Make(TestPicture(80, 60, Qt::red, Qt::blue, true), true);
        f.HummelFrames_L = {bee};
        f.HummelFrames_R = {bee};
        engine->CurrentBackgroundIndex = 0;
        engine->CurrentSpriteType = 0;
        engine->MoveDirection = 1;
        engine->BackOffset = 37.5;
        const double places[][3] = {{10, 20, 1.0}, {150, 100, 0.5}, {250, 160, 1.5}};
        for (const auto& p : places)
            engine->ActiveSprites.push_back(std::make_unique<TSpriteObj>(p[0], p[1], 100, p[2], 0));
        engine->IsRunning = true;
    }
};

TEST(GlCanvasHost, PaintsTheSameFrameAsTheRasterPath)
{
    ASSERT_TRUE(CanvasHostFactory::OpenGlAvailable());
    Scene scene;
    SceneRenderer renderer;
    int paints = 0;
    auto draw = [&](QPainter& p, QSize) {
        ++paints;
        SkCanvas canvas(p);
        renderer.SkPaintBox1Draw(canvas, *scene.engine, false);
    };

    QImage raster(320, 240, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&raster);
        draw(p, raster.size());
    }

    QWidget window;
    window.resize(320, 240);
    auto* host = new GlCanvasHost(draw, &window);
    host->setGeometry(0, 0, 320, 240);
    ASSERT_TRUE(ShowAndWaitExposed(window));
    // A redraw paints at once, before it returns.
    const int before = paints;
    host->Redraw();
    EXPECT_EQ(paints, before + 1);
    host->Redraw();
    EXPECT_EQ(paints, before + 2);
    const QImage gl = host->grabFramebuffer().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(gl.size(), raster.size());

    // Both go through the same drawing; only the filtering of scaled
    // pictures may differ by a little.
    int worst = 0;
    long long far = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            const QRgb a = raster.pixel(x, y);
            const QRgb b = gl.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            worst = std::max(worst, d);
            far += d > 24;
        }
    EXPECT_LE(far, raster.width() * raster.height() / 200) << "worst difference " << worst;
    // The stimuli are really there: the red left end of the first one, and
    // the background through its transparent hole.
    EXPECT_GT(qRed(gl.pixel(12, 40)), 200);
    EXPECT_EQ(gl.pixel(50, 50), raster.pixel(50, 50));
}

// Under Mesa's software rasteriser the main window takes the raster host on
// its own, and the OpenGL one only when asked for.
TEST(GlCanvasHost, TheMainWindowUsesItOnlyWhenAskedForOnASoftwareRenderer)
{
    ASSERT_TRUE(CanvasHostFactory::Probe().Available) << CanvasHostFactory::Probe().Problem.toStdString();
    ASSERT_TRUE(CanvasHostFactory::Probe().Renderer.contains("llvmpipe"))
        << CanvasHostFactory::Probe().Renderer.toStdString();
    QTemporaryDir dir;
    FakeStopwatch clock;
    CountingCursor cursor;
    TForm1Seams seams;
    seams.Stopwatch = &clock;
    seams.Cursor = &cursor;
    seams.Folders = DataFolders::Portable(dir.path());
    struct Case {
        CanvasHostKind kind;
        bool openGl;
    };
    for (const Case& c : {Case{CanvasHostKind::Auto, false}, Case{CanvasHostKind::OpenGL, true},
                          Case{CanvasHostKind::Raster, false}}) {
        seams.Host = c.kind;
        TForm1 form(seams);
        ASSERT_NE(form.CanvasHost(), nullptr);
        EXPECT_EQ(form.CanvasHost()->IsOpenGL(), c.openGl) << int(c.kind);
    }
}

}  // namespace
