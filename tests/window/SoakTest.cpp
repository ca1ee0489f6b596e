#include "FormFixture.h"

#include "widgets/TRadioGroup.h"
#include "engine/StimulusEngine.h"

#include <QSlider>

#include <random>

namespace {

// Half an hour of a run on a fake clock, with time steps from 1 ms to
// beyond the clamp and a command key every few frames, the alertness task
// on: the state stays in its ranges throughout. Built with the sanitizers,
// this also finds memory and undefined-behaviour faults on the long road.
TEST_F(Form, HalfAnHourOfKeysAndFramesKeepsTheStateInRange)
{
    WritePicture("Grafik/Stern/1.png", 40, 40);
    TForm1& f = Make();
    f.RadioGroupAlertness->SetItemIndex(1);
    f.RadioGroupSameSpeed->SetItemIndex(1);
    f.btnStartStopClick();
    StimulusEngine& e = f.Engine();
    const TAlertnessState& a = e.AlertnessVars;

    const int keys[] = {Qt::Key_Space, Qt::Key_Space, Qt::Key_Space, Qt::Key_V, Qt::Key_Z, Qt::Key_A,
                        Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Plus, Qt::Key_Minus,
                        Qt::Key_M, Qt::Key_W, Qt::Key_H, Qt::Key_Q};
    std::mt19937 pick(20261221);
    std::uniform_int_distribution<int> step(1, 130);
    std::uniform_int_distribution<int> gap(1, 8);
    std::uniform_int_distribution<size_t> which(0, std::size(keys) - 1);
    QImage shot(1920, 1080, QImage::Format_ARGB32_Premultiplied);

    const int64_t end = clock.now + 30 * 60 * 1000;
    int frames = 0;
    int nextKey = gap(pick);
    while (clock.now < end) {
        clock.now += step(pick);
        f.GameLoopPass();
        ++frames;
        if (--nextKey == 0) {
            SendKey(&f, keys[which(pick)]);
            nextKey = gap(pick);
        }
        if (frames % 500 == 0) {
            QPainter p(&shot);
            f.PaintCanvas(p, shot.size());
        }
        ASSERT_TRUE(e.IsRunning);
        ASSERT_GE(a.CurrentStep, 0);
        ASSERT_LE(a.CurrentStep, 9);
        ASSERT_GE(a.MissCounter, 0);
        ASSERT_LE(a.MissCounter, 1);
        ASSERT_GE(a.TotalHits, 0);
        ASSERT_GE(a.TotalMisses, 0);
        ASSERT_GE(a.TotalFalseAlarms, 0);
        ASSERT_GE(a.ActiveMode, 0);
        ASSERT_LE(a.ActiveMode, 1);
        ASSERT_EQ(e.ActiveSprites.size(), size_t(f.TrackBarNumberOfSprites->value()));
        ASSERT_GE(e.BaseSpeedFactor, 1.0);
        ASSERT_LE(e.BaseSpeedFactor, 20.0);
        ASSERT_GE(e.CurrentBackgroundIndex, 0);
        ASSERT_LE(e.CurrentBackgroundIndex, 71);
        ASSERT_GE(e.CurrentSpriteType, 0);
        ASSERT_LE(e.CurrentSpriteType, 14);
        ASSERT_GE(e.BackOffset, 0.0);
    }
    EXPECT_GT(frames, 20000);
    EXPECT_GT(a.TotalHits + a.TotalMisses + a.TotalFalseAlarms, 0);
    SendKey(&f, Qt::Key_Escape);
    EXPECT_FALSE(e.IsRunning);
}

}  // namespace
