#include "DisplayScale.h"
#include "gl/ShownWindow.h"

#include "support/Fakes.h"

#include "canvas/ICanvasHost.h"
#include "window/PanelScaling.h"
#include "window/TForm1.h"
#include "engine/SkImage.h"
#include "engine/StdRandom.h"
#include "engine/StimulusEngine.h"
#include "folders/DataFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <memory>

namespace {

const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

QImage Solid(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(colour);
    return img;
}

// The main window on the real screen of 1920 x 1080 physical pixels, shown
// at the run's display scale with its own client size and the raster host,
// running with one bee and a plain blue background.
class ScaledForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        seams.Stopwatch = &clock;
        seams.Rng = &rng;
        seams.Cursor = &cursor;
        seams.Folders = DataFolders::Portable(dir.path());
        seams.Host = CanvasHostKind::Raster;
        form = std::make_unique<TForm1>(seams);
        ASSERT_TRUE(ShowAndWaitExposed(*form));

        form->TrackBarNumberOfSprites->setValue(0);
        form->btnStartStopClick();
        form->FrameLoopTimer->stop();  // passes are driven by the test
        StimulusEngine& e = form->Engine();
        // A plain background of our own in place of the window's on-demand store.
        e.BackgroundSource = nullptr;
        e.Frames.BackgroundImages = {SkImage::Make(Solid(160, 90, kBlue))};
        e.Frames.HummelFrames_L = {SkImage::Make(Solid(200, 120, kRed))};
        e.Frames.HummelFrames_R = e.Frames.HummelFrames_L;
        e.CurrentBackgroundIndex = 0;
        e.CurrentSpriteType = 0;
        e.ActiveSprites.push_back(std::make_unique<TSpriteObj>(10, 20, 200, 0.5, 0));
    }

    // The canvas as it is painted, in device pixels.
    QImage Painted()
    {
        form->Redraw();
        return form->CanvasHost()->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir dir;
    FakeStopwatch clock;
    StdRandom rng{99};
    CountingCursor cursor;
    TForm1Seams seams;
    std::unique_ptr<TForm1> form;
};

TEST_F(ScaledForm, TheSceneIsTheScreenInPhysicalPixels)
{
    EXPECT_EQ(form->width(), int(std::lround(1920 / g_displayScale)));
    EXPECT_EQ(form->ClientWidth(), 1920);
    EXPECT_EQ(form->ClientHeight(), 1080);
    EXPECT_EQ(form->CanvasHost()->DeviceSize(), QSize(1920, 1080));
    EXPECT_EQ(Painted().size(), QSize(1920, 1080));
}

// A 200 x 120 frame at (10, 20) with scale 0.5 covers (10, 20, 110, 80) on
// the screen; 100 ms at 200 px/s later it lies 20 screen pixels further left.
TEST_F(ScaledForm, SpritesArePaintedAtTheirPlaceInScreenPixels)
{
    struct Probe {
        int x, y;
        QRgb colour;
    };
    const auto check = [](const QImage& img, int left, const char* when) {
        const Probe probes[] = {
            {left, 20, kRed},     {left + 99, 79, kRed},  {left - 1, 50, kBlue},
            {left + 100, 50, kBlue}, {left + 50, 19, kBlue}, {left + 50, 80, kBlue},
        };
        for (const Probe& p : probes)
            EXPECT_EQ(img.pixel(p.x, p.y), p.colour) << when << ": at " << p.x << ", " << p.y;
    };
    check(Painted(), 10, "at the start");

    form->Engine().ActiveSprites[0]->X = 200;
    clock.now += 100;
    form->GameLoopPass();
    EXPECT_DOUBLE_EQ(form->Engine().ActiveSprites[0]->X, 180);
    check(Painted(), 180, "after 100 ms");
}

// The time box spans y 15 to 49 and lies 15 pixels from the edge it sits
// at, in screen pixels at either edge.
TEST_F(ScaledForm, TheTimeOverlayBoxIsPlacedInScreenPixels)
{
    form->Engine().ActiveSprites.clear();
    form->checkboxZeit->setChecked(true);
    struct Case {
        int direction;
        int insideX;   // just inside the box's outer edge
        int outsideX;  // just outside it
    };
    for (const Case& c : {Case{-1, 15, 14}, Case{1, 1904, 1905}}) {
        form->Engine().MoveDirection = c.direction;
        const QImage img = Painted();
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(img.pixel(c.insideX, 15), kWhite);
        EXPECT_EQ(img.pixel(c.insideX, 48), kWhite);
        EXPECT_EQ(img.pixel(c.outsideX, 30), kBlue);
        EXPECT_EQ(img.pixel(c.insideX, 14), kBlue);
        EXPECT_EQ(img.pixel(c.insideX, 49), kBlue);
    }
}

// The panel is laid out, scaled once and centred in the window's own
// pixels: at any display scale it covers the same share of the screen as on
// an unscaled one of the window's size.
TEST_F(ScaledForm, ThePanelKeepsItsOwnScalingInWindowPixels)
{
    form->StopSimulation();
    const QSize client = form->size();
    const int m = PanelScaling::ScaleMultiplier(client.width(), client.height(), 1078, 776);
    ASSERT_GT(m, 0);
    const QSize panel(PanelScaling::Scaled(1078, m), PanelScaling::Scaled(776, m));
    EXPECT_EQ(form->PanelSettings->size(), panel);
    EXPECT_EQ(form->PanelSettings->pos(),
              PanelScaling::CentredPos(client.width(), client.height(), panel.width(), panel.height()));
    // Wholly on the screen, not scaled for the physical pixels.
    EXPECT_LE(form->PanelSettings->width(), client.width());
    EXPECT_LE(form->PanelSettings->height(), client.height());
}

}  // namespace
