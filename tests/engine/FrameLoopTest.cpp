/*
 * Checks how the engine turns clock readings into steps, and what a pass does while no run is on.
 * The tests set clock.now and call GameLoop, which takes the difference to LastTick, limits it and
 * passes it on in seconds; the outcome is read from the engine's fields, the recording hooks and
 * the counting cursor. IsRunning has to be set first, directly or through StartRun, because an
 * idle pass leaves the state as it was. Where exact steps matter, the cursor test calls
 * UpdateLogic itself and so bypasses clock and limit.
 */
#include "EngineRig.h"

#include <vector>

namespace {

class FrameLoop : public EngineRig {
protected:
    // What a run start leaves behind: clock reading taken, flags cleared.
    void StartRun()
    {
        engine.LastTick = engine.ElapsedMilliseconds();
        engine.FVerfolgerRespawnTimer = 0;
        engine.FCursorIdleTime = 0;
        engine.FCursorIsHidden = false;
        engine.IsRunning = true;
    }
};

TEST_F(FrameLoop, StepIsTheMeasuredTimeClampedToATenth)
{
    // Readings are in milliseconds and dt in seconds: 1016 - 1000 gives 0.016, while 101 ms is
    // already cut to 0.1.
    struct Case {
        int64_t last, now;
        double dt;
    };
    const Case cases[] = {
        {1000, 1016, 0.016},
        {1000, 1100, 0.1},
        {1000, 1101, 0.1},
        {1000, 1250, 0.1},  // a slow pass advances the scene by 0.1 s only
        {1000, 1000, 0.0},
        {5, 60005, 0.1},
    };
    engine.Frames.BackgroundImages = {Pic(1600, 1200)};
    engine.IsRunning = true;
    settings.verfolger = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.last << " -> " << c.now);
        engine.ActiveSprites.clear();
        TSpriteObj& s = AddSprite(1000, 300, 200);
        engine.VerfolgerObj = std::make_unique<TSpriteObj>(1000, 300, 200, 1.5, 0);
        engine.BackOffset = 500;
        engine.LastTick = c.last;
        clock.now = c.now;
        // Fresh counters for each case, so that one redraw and one alertness step stand for this
        // pass alone.
        hooks = RecordingHooks{};

        EXPECT_FALSE(engine.GameLoop());

        // The full reading is taken over even when the step was cut, so time beyond 0.1 s is
        // dropped and the next pass does not catch up on it.
        EXPECT_EQ(engine.LastTick, c.now);
        ASSERT_EQ(hooks.alertnessSteps.size(), 1u);
        EXPECT_DOUBLE_EQ(hooks.alertnessSteps[0], c.dt);
        EXPECT_DOUBLE_EQ(s.X, 1000 - 200 * c.dt);
        EXPECT_DOUBLE_EQ(engine.VerfolgerObj->X, 1000 - 200 * c.dt);
        EXPECT_DOUBLE_EQ(engine.BackOffset, 500 + 100 * c.dt);
        EXPECT_EQ(hooks.redraws, 1);
    }
}

TEST_F(FrameLoop, SecondPassInTheSameMillisecondMovesNothingAndLosesNoTime)
{
    StartRun();
    TSpriteObj& s = AddSprite(1000, 300, 200);
    clock.now = 40;
    engine.GameLoop();
    const double x = s.X;
    engine.GameLoop();
    EXPECT_EQ(s.X, x);
    clock.now = 50;
    engine.GameLoop();
    // 40 ms and 10 ms add up to 0.05 s, which is 10 px; the pass of no length in between still
    // repaints, hence three redraws.
    EXPECT_DOUBLE_EQ(s.X, 1000 - 200 * 0.05);
    EXPECT_EQ(hooks.redraws, 3);
}

TEST_F(FrameLoop, IdlePassTouchesNothingAndDoesNotRepaint)
{
    engine.Frames.BackgroundImages = {Pic(1600, 1200)};
    settings.verfolger = true;
    TSpriteObj& s = AddSprite(1000, 300, 200);
    s.FrameTimeAccumulator = 0.01;
    engine.VerfolgerObj = std::make_unique<TSpriteObj>(1000, 300, 200, 1.5, 0);
    engine.FVerfolgerRespawnTimer = 1.0;
    // Idle time and playlist timer stand just short of their limits, so a single update slipping
    // through would show at once.
    engine.FCursorIdleTime = 2.9;
    engine.BackOffset = 12;
    engine.LastTick = 100;
    engine.FPlaylistActive = true;
    engine.FPlaylistTimer = 0.01;

    for (int64_t t : {200, 5000, 60000}) {
        clock.now = t;
        EXPECT_TRUE(engine.GameLoop());
        engine.FormMouseMove();
    }

    EXPECT_EQ(s.X, 1000);
    EXPECT_EQ(s.FrameTimeAccumulator, 0.01);
    EXPECT_EQ(engine.VerfolgerObj->X, 1000);
    EXPECT_EQ(engine.FVerfolgerRespawnTimer, 1.0);
    EXPECT_EQ(engine.FCursorIdleTime, 2.9);
    EXPECT_EQ(engine.BackOffset, 12);
    EXPECT_EQ(engine.LastTick, 100);
    EXPECT_EQ(engine.FPlaylistTimer, 0.01);
    EXPECT_EQ(hooks.redraws, 0);
    EXPECT_EQ(hooks.playlistCalls, 0);
    EXPECT_TRUE(hooks.alertnessSteps.empty());
    EXPECT_EQ(cursor.hides + cursor.shows, 0);

    // The first pass of a run measures from the run's start, not from the
    // last pass before it.
    StartRun();
    // StartRun took 60000 as the starting point. Measured from the old LastTick of 100, the step
    // would come out as 0.1 instead of 0.016.
    clock.now += 16;
    engine.GameLoop();
    EXPECT_DOUBLE_EQ(hooks.alertnessSteps.at(0), 0.016);
}

TEST_F(FrameLoop, CursorHidesAfterMoreThanThreeSecondsAndEveryHidePairsWithAShow)
{
    StartRun();
    // The engine's flag must agree with the cursor's real state, and hides may lead shows by one
    // at most.
    auto paired = [&] {
        EXPECT_EQ(cursor.Hidden(), engine.FCursorIsHidden);
        EXPECT_GE(cursor.hides, cursor.shows);
        EXPECT_LE(cursor.hides - cursor.shows, 1);
    };

    // 0.5 s steps add up to exactly 3.0 s: still visible.
    for (int i = 0; i < 6; ++i)
        engine.UpdateLogic(0.5);
    // The limit itself does not hide: 6 x 0.5 is exactly 3.0 in binary, and only the next 0.001 s
    // goes beyond it.
    EXPECT_FALSE(engine.FCursorIsHidden);
    engine.UpdateLogic(0.001);
    EXPECT_TRUE(engine.FCursorIsHidden);
    engine.UpdateLogic(0.1);
    EXPECT_EQ(cursor.hides, 1) << "hidden once, not at every update";
    paired();

    // Moving the mouse shows it and restarts the count.
    engine.FormMouseMove();
    EXPECT_FALSE(engine.FCursorIsHidden);
    EXPECT_EQ(engine.FCursorIdleTime, 0.0);
    EXPECT_EQ(cursor.shows, 1);
    engine.FormMouseMove();
    EXPECT_EQ(cursor.shows, 1) << "no show for a visible cursor";
    paired();
    for (int i = 0; i < 12; ++i)
        engine.UpdateLogic(0.25);
    EXPECT_FALSE(engine.FCursorIsHidden);
    engine.UpdateLogic(0.25);
    EXPECT_TRUE(engine.FCursorIsHidden);
    EXPECT_EQ(cursor.hides, 2);
    paired();

    // Without a run, mouse movement changes nothing.
    engine.IsRunning = false;
    engine.FormMouseMove();
    EXPECT_TRUE(engine.FCursorIsHidden);
    EXPECT_EQ(cursor.shows, 1);
    // 13 x 0.25 s since the last counted movement; a movement outside a run does not set it back
    // to 0.
    EXPECT_EQ(engine.FCursorIdleTime, 3.25);
    paired();
}

TEST_F(FrameLoop, CursorIdleTimeCountsClampedSteps)
{
    StartRun();
    // Each pass lasts a second but counts as 0.1 s, so the cursor stays
    // visible for about thirty passes, not three.
    for (int i = 0; i < 29; ++i) {
        clock.now += 1000;
        engine.GameLoop();
    }
    // 29 passes count as 2.9 s. The thirtieth lands on about 3.0, where rounding of the summed 0.1
    // decides, so the cursor is looked at again only after the thirty-first.
    EXPECT_FALSE(engine.FCursorIsHidden);
    clock.now += 1000;
    engine.GameLoop();
    clock.now += 1000;
    engine.GameLoop();
    EXPECT_TRUE(engine.FCursorIsHidden);
    EXPECT_EQ(cursor.hides, 1);
}

}  // namespace
