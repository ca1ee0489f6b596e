/*
 * Drives the alertness task tick by tick through fakes and compares the state it leaves with
 * worked-out numbers. InitAlertness starts a run, UpdateAlertness counts down a pause and then
 * animates the shown figure, and SpaceBar scores a hit or a false alarm depending on whether a
 * figure is up. All of this meets in the engine's AlertnessVars, which the tests read and also
 * edit to reach a state quickly. Cues are only recorded, and random numbers come from a script or
 * a fixed seed.
 */
#include "alertness/AlertnessReport.h"
#include "alertness/AlertnessTask.h"
#include "engine/SkImage.h"
#include "engine/StdRandom.h"
#include "engine/StimulusEngine.h"
#include "support/Fakes.h"
#include "support/RecordingSound.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// All frames share one blank picture. Its height stays at 8 px whatever the width, so the square
// sizes the tests expect can come from the width alone.
ImageList Figure(int frames, int width)
{
    QImage img(width, 8, QImage::Format_ARGB32_Premultiplied);
    img.fill(0);
    const ISkImage pic = SkImage::Make(img);
    return ImageList(static_cast<size_t>(frames), pic);
}

// A tuple of references, so it must not outlive the state it was made from. A member missing from
// this list is left out of the comparisons, so a new one has to be added here.
auto Fields(const TAlertnessState& a)
{
    return std::tie(a.ActiveMode, a.IsVisible, a.Timer, a.SpawnInterval, a.X, a.Y, a.FrameIndex, a.FrameTime,
                    a.LoopCount, a.CurrentStep, a.MissCounter, a.MaxSteps, a.StepWidth, a.TotalHits, a.TotalMisses,
                    a.TotalFalseAlarms);
}

// A task over an engine on a 1920 x 1080 canvas, stimuli moving right, with
// star, kite and smiley lists of 12, 20 and 22 frames of 100, 200 and 300 px.
class AlertnessRig : public ::testing::Test, protected FakeWorld {
protected:
    // Members are built in the order of their declaration below: the generator before the engine
    // that gets it, and the engine and sound before the task that gets both.
    AlertnessRig() : engine(SeamsWith(rng)), task(engine, sound)
    {
        engine.MoveDirection = 1;
        engine.Frames.AlertnessSternFrames = Figure(12, 100);
        engine.Frames.AlertnessDracheFrames = Figure(20, 200);
        engine.Frames.AlertnessSmileyFrames = Figure(22, 300);
    }

    TAlertnessState& a() { return engine.AlertnessVars; }

    // Counts the pause down in one tick, so the figure is shown now.
    void ShowNow()
    {
        ASSERT_FALSE(a().IsVisible);
        task.UpdateAlertness(a().Timer);
        ASSERT_TRUE(a().IsVisible);
    }

    // Animates the shown figure in 0.05-s ticks until it is missed.
    void MissNow()
    {
        // Each tick is one animation step, so the longest list of 22 frames is over after 5 x 22 =
        // 110 ticks. The limit of 1000 only stops a figure that never goes.
        for (int i = 0; i < 1000 && a().IsVisible; ++i)
            task.UpdateAlertness(0.05);
        ASSERT_FALSE(a().IsVisible);
    }

    // Ticks of `dt` until a figure is shown; the number of ticks taken.
    int TicksUntilShown(double dt)
    {
        int ticks = 0;
        while (!a().IsVisible && ticks < 10000) {
            task.UpdateAlertness(dt);
            ++ticks;
        }
        return ticks;
    }

    std::vector<std::string> Played() const
    {
        std::vector<std::string> names;
        for (const QString& s : sound.played)
            names.push_back(s.toStdString());
        return names;
    }

    ScriptedRandom rng;
    StimulusEngine engine;
    RecordingSound sound;
    AlertnessTask task;
};

TEST_F(AlertnessRig, InitResetsTheRunAndSizesTheStaircaseFromTheClientWidth)
{
    struct Case {
        int width;
        int32_t mode;
        int32_t stepWidth;
    };
    // The step width is (width - 400) / 9 cut to a whole number: 1520 / 9 gives 168 and 109 / 9
    // gives 12. Narrow clients stop at 11, even at 120 px.
    const Case cases[] = {
        {1920, 1, 168}, {1280, 2, 97}, {509, 3, 12}, {500, 1, 11}, {499, 0, 11}, {120, 1, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width);
        canvas.width = c.width;
        // A record left over from an earlier run, figure on screen.
        a() = {3, true, 0.2, 4, 300, 400, 7, 0.04, 3, 6, 1, 3, 55, 12, 8, 5};
        task.InitAlertness(c.mode);
        // The interval and the position keep their leftover values 4, 300 and 400; the rest starts
        // afresh, with a first pause of 1 s and 10 steps.
        const TAlertnessState expected = {c.mode, false, 1.0, 4, 300, 400, 0, 0, 0, 0, 0, 10, c.stepWidth, 0, 0, 0};
        EXPECT_EQ(Fields(a()), Fields(expected));
        EXPECT_TRUE(rng.ranges.empty());
    }
}

TEST_F(AlertnessRig, FigureIsPlacedAtItsStaircasePositionWithinTheMargins)
{
    struct Case {
        const char* what;
        int width, height, showWidth;
        int32_t dir, mode, step, figureWidth;
        double x, y;
    };
    // With s as 1.5 times the picture's width, a figure moving right starts at 50 and one moving
    // left at width - s - 50, and each step adds or takes off one step width: 50 + 9 x 168 = 1562,
    // 1720 - 9 x 168 = 208. X is held between these two margins, so 400 px on 1280 gives 630 and
    // not 50 + 9 x 97 = 923. Y is height / 2 - s / 2, each half cut to a whole number: s = 153
    // gives 540 - 76 = 464.
    const Case cases[] = {
        {"1920 right, first", 1920, 1080, 1920, 1, 1, 0, 100, 50, 465},
        {"1920 right, one hit", 1920, 1080, 1920, 1, 1, 1, 100, 218, 465},
        {"1920 right, tenth", 1920, 1080, 1920, 1, 1, 9, 100, 1562, 465},
        {"1920 left, first", 1920, 1080, 1920, -1, 1, 0, 100, 1720, 465},
        {"1920 left, tenth", 1920, 1080, 1920, -1, 1, 9, 100, 208, 465},
        {"1280 right, tenth", 1280, 720, 1280, 1, 1, 9, 100, 923, 285},
        {"1280 left, tenth", 1280, 720, 1280, -1, 1, 9, 100, 207, 285},
        {"direction 0 counts as right", 1920, 1080, 1920, 0, 1, 2, 100, 386, 465},
        {"right, held at the far margin", 1280, 720, 1280, 1, 1, 9, 400, 630, 60},
        {"left, held at the near margin", 1280, 720, 1280, -1, 1, 9, 400, 50, 60},
        {"101 px gives 152", 1920, 1080, 1920, -1, 1, 0, 101, 1718, 464},
        {"103 px gives 154", 1920, 1080, 1920, -1, 1, 0, 103, 1716, 463},
        {"102 px gives 153, halved down", 1920, 1080, 1920, -1, 1, 0, 102, 1717, 464},
        {"1 px gives 2", 1920, 1081, 1920, -1, 1, 0, 1, 1868, 539},
        {"kite list for mode 2", 1920, 1080, 1920, -1, 2, 0, 200, 1570, 390},
        {"smiley list for mode 3", 1920, 1080, 1920, -1, 3, 0, 300, 1420, 315},
        {"width read when shown", 1920, 1080, 1280, -1, 1, 1, 100, 912, 465},
        {"narrow client, tenth", 480, 400, 480, 1, 1, 9, 100, 149, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.width = c.width;
        canvas.height = c.height;
        engine.MoveDirection = c.dir;
        ImageList& list = c.mode == 1 ? engine.Frames.AlertnessSternFrames
                          : c.mode == 2 ? engine.Frames.AlertnessDracheFrames
                                        : engine.Frames.AlertnessSmileyFrames;
        list = Figure(12, c.figureWidth);
        task.InitAlertness(c.mode);
        a().CurrentStep = c.step;
        // The step width stays that of the width at the start, while the margins use the width at
        // showing: 1280 - 150 - 50 - 168 = 912.
        canvas.width = c.showWidth;
        ShowNow();
        EXPECT_EQ(a().X, c.x);
        EXPECT_EQ(a().Y, c.y);
        EXPECT_EQ(a().FrameIndex, 0);
        EXPECT_EQ(a().LoopCount, 0);
    }
}

TEST_F(AlertnessRig, FigureSizeRoundsHalvesToEvenWhateverTheRoundingMode)
{
    struct Case {
        int figureWidth;
        double x;  // 1920 - Round(1.5 * width) - 50, stimuli moving left
    };
    // Halves go to the even neighbour: 151.5 to 152, 154.5 to 154 and 157.5 to 158. A width of 100
    // gives exactly 150.
    const Case cases[] = {{101, 1718}, {103, 1716}, {105, 1712}, {100, 1720}};
    const int savedMode = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO, FE_TONEAREST}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " width " << c.figureWidth);
            engine.MoveDirection = -1;
            engine.Frames.AlertnessSternFrames = Figure(1, c.figureWidth);
            task.InitAlertness(1);
            // Only the tick that uses up the first pause and places the figure runs under the
            // changed mode. The old one is back before the comparison, so nothing after it is
            // affected.
            std::fesetround(mode);
            task.UpdateAlertness(1.0);
            std::fesetround(savedMode);
            EXPECT_EQ(a().X, c.x);
        }
    }
}

TEST_F(AlertnessRig, FigureWithoutAFirstPictureIsPlacedAsA150PixelSquare)
{
    // An empty list and one whose entries hold no picture; both are placed like a 100 px picture,
    // at 1920 - 150 - 50 = 1720.
    const ImageList lists[] = {{}, {nullptr, nullptr}};
    for (const ImageList& list : lists) {
        SCOPED_TRACE(list.size());
        engine.MoveDirection = -1;
        engine.Frames.AlertnessSternFrames = list;
        task.InitAlertness(1);
        ShowNow();
        EXPECT_EQ(a().X, 1720);
        EXPECT_EQ(a().Y, 465);
    }
}

TEST_F(AlertnessRig, NineHitsReachTheLastPositionAndFurtherHitsStayThere)
{
    task.InitAlertness(1);
    // Step 9 is the last of ten positions, so the hits after the ninth still score and play the
    // cue but leave X at 50 + 168 x 9 = 1562.
    for (int hit = 0; hit < 12; ++hit) {
        SCOPED_TRACE(testing::Message() << "hit " << hit);
        ShowNow();
        EXPECT_EQ(a().X, 50 + 168 * std::min(hit, 9));
        task.SpaceBar();
        EXPECT_FALSE(a().IsVisible);
        EXPECT_EQ(a().CurrentStep, std::min(hit + 1, 9));
    }
    EXPECT_EQ(a().TotalHits, 12);
    EXPECT_EQ(a().TotalFalseAlarms, 0);
    EXPECT_EQ(Played(), std::vector<std::string>(12, "welldone.mp3"));
    EXPECT_TRUE(AlertnessResultMessage(a()).contains(QStringLiteral("Erreichte Position: 10 / 10")));
}

TEST_F(AlertnessRig, TwoMissesInARowStepBackAndAHitClearsAPendingMiss)
{
    struct Case {
        const char* events;  // m: miss, h: hit
        int32_t startStep, step, missCounter;
    };
    // The second miss in a row steps back and clears the counter, so four misses from step 3 end
    // at step 1 with the counter at 0. At step 0 the counter is cleared too, though there is
    // nowhere to go back to. In "mhm" the hit wipes the first miss, so the last one counts as a
    // first.
    const Case cases[] = {
        {"mhm", 3, 4, 1}, {"mm", 3, 2, 0}, {"mmm", 3, 2, 1}, {"mmmm", 3, 1, 0},
        {"mm", 0, 0, 0},  {"mmm", 0, 0, 1}, {"m", 9, 9, 1},  {"hm", 9, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.events << " from " << c.startStep);
        task.InitAlertness(1);
        a().CurrentStep = c.startStep;
        sound.played.clear();
        int hits = 0, misses = 0;
        for (const char* e = c.events; *e; ++e) {
            ShowNow();
            if (*e == 'h') {
                task.SpaceBar();
                ++hits;
            } else {
                MissNow();
                ++misses;
            }
        }
        EXPECT_EQ(a().CurrentStep, c.step);
        EXPECT_EQ(a().MissCounter, c.missCounter);
        EXPECT_EQ(a().TotalHits, hits);
        EXPECT_EQ(a().TotalMisses, misses);
        EXPECT_EQ(a().TotalFalseAlarms, 0);
        // A miss is silent.
        EXPECT_EQ(Played(), std::vector<std::string>(static_cast<size_t>(hits), "welldone.mp3"));
    }
}

TEST_F(AlertnessRig, SpaceIsAFalseAlarmUnlessTheFigureIsShown)
{
    task.InitAlertness(3);
    task.SpaceBar();
    EXPECT_EQ(a().TotalFalseAlarms, 1);
    ShowNow();
    task.SpaceBar();
    EXPECT_EQ(a().TotalHits, 1);
    EXPECT_EQ(a().CurrentStep, 1);
    // The hit has hidden the figure, so a second press right after it is a false alarm and leaves
    // hits and step alone.
    task.SpaceBar();
    EXPECT_EQ(a().TotalFalseAlarms, 2);
    EXPECT_EQ(a().TotalHits, 1);
    EXPECT_EQ(a().CurrentStep, 1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"error.mp3", "welldone.mp3", "error.mp3"}));
    // A reaction with nothing shown scores nothing.
    task.HandleAlertnessReaction();
    EXPECT_EQ(a().TotalHits, 1);
    EXPECT_EQ(sound.played.size(), 3u);
}

TEST_F(AlertnessRig, TaskOffIgnoresSpaceAndTicks)
{
    const int32_t offModes[] = {0, -1, 4};
    for (int32_t mode : offModes) {
        for (bool visible : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " visible " << visible);
            task.InitAlertness(mode);
            a().IsVisible = visible;
            const TAlertnessState before = a();
            task.SpaceBar();
            // 20 s in all: a running task would have used up the first pause or finished the five
            // passes of a shown figure.
            for (int i = 0; i < 200; ++i)
                task.UpdateAlertness(0.1);
            EXPECT_EQ(Fields(a()), Fields(before));
            EXPECT_TRUE(sound.played.empty());
            EXPECT_TRUE(rng.ranges.empty());
        }
    }
}

TEST_F(AlertnessRig, KeyASwitchesOffAndBackOnAsStarKeepingTheRun)
{
    // One hit and one pending miss, so that the step, the totals and the miss counter have
    // something to lose when the task goes off.
    task.InitAlertness(2);
    ShowNow();
    task.SpaceBar();
    ShowNow();
    MissNow();
    ShowNow();
    EXPECT_EQ(a().X, 50 + 168);

    // Off: the figure stays flagged as shown but nothing moves or counts.
    task.SwitchByKey(0);
    TAlertnessState off = a();
    EXPECT_EQ(off.ActiveMode, 0);
    EXPECT_TRUE(off.IsVisible);
    task.UpdateAlertness(0.1);
    task.SpaceBar();
    EXPECT_EQ(Fields(a()), Fields(off));

    // On again as the star, next figure 2 s later; counts and staircase kept.
    task.SwitchByKey(1);
    TAlertnessState expected = off;
    expected.ActiveMode = 1;
    expected.IsVisible = false;
    expected.Timer = 2.0;
    EXPECT_EQ(Fields(a()), Fields(expected));
    EXPECT_EQ(TicksUntilShown(0.25), 8);
    EXPECT_EQ(a().X, 50 + 168);
    EXPECT_EQ(a().TotalHits, 1);
    EXPECT_EQ(a().TotalMisses, 1);
    EXPECT_EQ(a().MissCounter, 1);

    // Switching off while waiting leaves the pause as it is.
    task.SpaceBar();
    // 3.5 is neither the 2 s of switching on nor a pause the generator can give, so finding it
    // again shows it was left alone.
    a().Timer = 3.5;
    task.SwitchByKey(0);
    EXPECT_FALSE(a().IsVisible);
    EXPECT_EQ(a().Timer, 3.5);
}

TEST_F(AlertnessRig, SwitchingTheTaskOnGetsTheSoundReadyAndOffDoesNot)
{
    struct Case {
        const char* what;
        std::function<void(AlertnessTask&)> act;
        int prepared;
    };
    const Case cases[] = {
        {"a run with the task on", [](AlertnessTask& t) { t.InitAlertness(2); }, 1},
        {"a run with the task off", [](AlertnessTask& t) { t.InitAlertness(0); }, 0},
        {"switched on by key", [](AlertnessTask& t) { t.InitAlertness(0); t.SwitchByKey(1); }, 1},
        {"switched off by key", [](AlertnessTask& t) { t.InitAlertness(0); t.SwitchByKey(0); }, 0},
        {"a profile's mode", [](AlertnessTask& t) { t.InitAlertness(0); t.SetMode(3); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sound.prepared = 0;
        c.act(task);
        EXPECT_EQ(sound.prepared, c.prepared);
        EXPECT_TRUE(sound.played.empty());
    }
}

TEST_F(AlertnessRig, ProfileChangesOnlyTheMode)
{
    task.InitAlertness(1);
    ShowNow();
    task.UpdateAlertness(0.05);
    // Each round goes on from the one before with a figure shown at frame 1, so modes 0 and -1
    // must leave that figure as it is.
    for (int32_t mode : {0, 3, -1, 2}) {
        SCOPED_TRACE(mode);
        TAlertnessState expected = a();
        expected.ActiveMode = mode;
        task.SetMode(mode);
        EXPECT_EQ(Fields(a()), Fields(expected));
    }
}

TEST_F(AlertnessRig, PausesAreOneSecondAtStartThenTwoToFourSecondsFromTheGenerator)
{
    task.InitAlertness(1);
    // 1 / 16 s is exact in binary, so 16 ticks make exactly 1 s; 0.1 s would gather rounding
    // errors. The figure stays shown for the first case below.
    EXPECT_EQ(TicksUntilShown(0.0625), 16);

    struct Case {
        int32_t drawn;
        bool hit;
        double pause;
    };
    // The pause is 2 s plus the number drawn, 0 to 2.
    const Case cases[] = {{0, true, 2}, {1, true, 3}, {2, true, 4}, {0, false, 2}, {1, false, 3}, {2, false, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drawn " << c.drawn << (c.hit ? " hit" : " miss"));
        rng.values = {c.drawn};
        rng.ranges.clear();
        if (c.hit)
            task.SpaceBar();
        else
            MissNow();
        EXPECT_EQ(rng.ranges, std::vector<int32_t>{3});
        EXPECT_EQ(a().SpawnInterval, c.pause);
        EXPECT_EQ(a().Timer, c.pause);
        EXPECT_EQ(TicksUntilShown(0.0625), static_cast<int>(c.pause * 16));
    }
}

TEST_F(AlertnessRig, AnimationStepsOnceEveryFiftyMillisecondsDroppingTheExcess)
{
    struct Case {
        double dt;
        int ticks;
        int32_t frameIndex;
    };
    // Time gathers until it reaches 0.05 s, then one frame is stepped and the rest dropped. Ticks
    // of 0.03 s step at 0.06, so 10 of them give 5 frames and not 6. A tick of 0.1 s also steps
    // only once, so 10 give 10 and not 20.
    const Case cases[] = {
        {0.03, 1, 0}, {0.03, 2, 1}, {0.03, 10, 5}, {0.04, 10, 5}, {0.02, 9, 3},
        {0.049, 10, 5}, {0.05, 10, 10}, {0.07, 10, 10}, {0.1, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ticks << " ticks of " << c.dt);
        task.InitAlertness(1);
        // The tick that shows the figure does not animate it.
        task.UpdateAlertness(1.0 + c.dt);
        ASSERT_TRUE(a().IsVisible);
        EXPECT_EQ(a().FrameTime, 0);
        for (int i = 0; i < c.ticks; ++i)
            task.UpdateAlertness(c.dt);
        EXPECT_EQ(a().FrameIndex, c.frameIndex);
        EXPECT_EQ(a().LoopCount, 0);
    }
}

TEST_F(AlertnessRig, FigureIsMissedExactlyWhenItsFifthPassCompletes)
{
    struct Case {
        const char* what;
        int32_t mode;
        ImageList frames;
        int steps;
    };
    // Five passes of 12 frames are 60 steps. With an empty list each step counts as a whole pass,
    // so the figure still goes, after 5.
    const Case cases[] = {
        {"star of 12", 1, Figure(12, 100), 60},
        {"kite of 20", 2, Figure(20, 100), 100},
        {"smiley of 22", 3, Figure(22, 100), 110},
        {"empty kite", 2, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.Frames.AlertnessSternFrames = Figure(12, 100);
        engine.Frames.AlertnessDracheFrames = Figure(20, 100);
        engine.Frames.AlertnessSmileyFrames = Figure(22, 100);
        (c.mode == 1 ? engine.Frames.AlertnessSternFrames
         : c.mode == 2 ? engine.Frames.AlertnessDracheFrames
                       : engine.Frames.AlertnessSmileyFrames) = c.frames;
        task.InitAlertness(c.mode);
        ShowNow();
        const int perPass = c.steps / 5;
        for (int i = 1; i < c.steps; ++i) {
            task.UpdateAlertness(0.05);
            ASSERT_TRUE(a().IsVisible) << "step " << i;
            ASSERT_EQ(a().LoopCount, i / perPass) << "step " << i;
            ASSERT_EQ(a().FrameIndex, c.frames.empty() ? 0 : i % perPass) << "step " << i;
        }
        task.UpdateAlertness(0.05);
        EXPECT_FALSE(a().IsVisible);
        EXPECT_EQ(a().TotalMisses, 1);
        EXPECT_EQ(a().MissCounter, 1);
    }
}

// Every figure starts its animation afresh, also one shown after a figure
// that was hit in the middle of its animation.
TEST_F(AlertnessRig, AFigureAfterAHitMidAnimationStartsItsFivePassesAfresh)
{
    task.InitAlertness(1);  // the star: 12 frames
    ShowNow();
    // 29 steps are two passes and five frames. If the next figure went on from there, it would be
    // missed after 31 steps and not 60.
    for (int i = 0; i < 2 * 12 + 5; ++i)
        task.UpdateAlertness(0.05);
    task.UpdateAlertness(0.03);  // part of a step accumulated
    ASSERT_EQ(a().LoopCount, 2);
    ASSERT_EQ(a().FrameIndex, 5);
    ASSERT_GT(a().FrameTime, 0.0);
    task.HandleAlertnessReaction();
    ASSERT_FALSE(a().IsVisible);

    ShowNow();
    EXPECT_EQ(a().FrameIndex, 0);
    EXPECT_EQ(a().LoopCount, 0);
    EXPECT_EQ(a().FrameTime, 0.0);
    for (int i = 1; i < 60; ++i) {
        task.UpdateAlertness(0.05);
        ASSERT_TRUE(a().IsVisible) << "step " << i;
    }
    task.UpdateAlertness(0.05);
    EXPECT_FALSE(a().IsVisible);
    EXPECT_EQ(a().TotalMisses, 1);
}

TEST_F(AlertnessRig, ResultOfAScriptedRunCountsTheWholeRun)
{
    // The viewer's answers at 60 ticks per second with a seeded generator:
    // a press in the first tick of a shown figure, or none (a miss), and one
    // early press while waiting.
    StdRandom seeded(20240611u);
    FakeWorld world;
    StimulusEngine run(world.SeamsWith(seeded));
    run.MoveDirection = -1;
    run.Frames.AlertnessSternFrames = Figure(12, 100);
    RecordingSound cues;
    AlertnessTask t(run, cues);
    t.InitAlertness(1);

    const std::string script = "hhhmfhmmh";  // h: hit, m: miss, f: false alarm before the next figure
    for (char e : script) {
        if (e == 'f') {
            t.SpaceBar();
            continue;
        }
        for (int i = 0; i < 1000 && !run.AlertnessVars.IsVisible; ++i)
            t.UpdateAlertness(1.0 / 60);
        ASSERT_TRUE(run.AlertnessVars.IsVisible);
        if (e == 'h') {
            t.SpaceBar();
        } else {
            for (int i = 0; i < 1000 && run.AlertnessVars.IsVisible; ++i)
                t.UpdateAlertness(1.0 / 60);
        }
        ASSERT_FALSE(run.AlertnessVars.IsVisible);
    }
    // X is that of the last figure, shown at step 3: three hits reach 3, the lone miss keeps it, a
    // hit makes 4 and two misses go back to 3. The last hit then moves to step 4, which the report
    // counts from 1 as position 5.
    EXPECT_EQ(run.AlertnessVars.X, 1720 - 3 * 168);
    EXPECT_EQ(AlertnessResultMessage(run.AlertnessVars).toStdString(),
              "Ergebnis Alertness:\r\n\r\nErreichte Position: 5 / 10\r\n---------------------\r\n"
              "Reaktionen: 5\r\nAusgelassen: 3\r\nFehlreaktionen: 1");
}

}  // namespace
