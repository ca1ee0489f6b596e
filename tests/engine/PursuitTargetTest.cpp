#include "EngineRig.h"

#include <vector>

namespace {

class PursuitTarget : public EngineRig {
protected:
    PursuitTarget()
    {
        engine.IsRunning = true;
        settings.verfolger = true;
    }

    TSpriteObj& PlaceTarget(double x, double y = 300)
    {
        engine.VerfolgerObj = std::make_unique<TSpriteObj>(x, y, 200, 1.5, 0);
        return *engine.VerfolgerObj;
    }
};

// The exit edges are strict: on the edge the target stays, a hair beyond it
// it leaves, waits 4 s and is put at the edge it comes in from again. The
// update has no time step, so only the exit test acts.
TEST_F(PursuitTarget, LeavesOnlyBeyondTheExitEdge)
{
    struct Case {
        const char* what;
        int canvasW;
        int dir;
        double x;
        bool leaves;
        double reentryX;
    };
    const Case cases[] = {
        {"leftward, on the margin", 1920, -1, -150, false, 0},
        {"leftward, beyond the margin", 1920, -1, -150.0001, true, 1920},
        {"leftward, narrow canvas", 1280, -1, -150.0001, true, 1280},
        {"leftward, at the right edge", 1280, -1, 1280.5, false, 0},
        {"rightward, on the edge", 1920, 1, 1920, false, 0},
        {"rightward, beyond the edge", 1920, 1, 1920.0001, true, -150},
        {"rightward, narrow canvas", 1280, 1, 1280.0001, true, -150},
        {"rightward, at the left margin", 1280, 1, -150.5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.width = c.canvasW;
        engine.MoveDirection = c.dir;
        engine.FVerfolgerRespawnTimer = 0;
        TSpriteObj& v = PlaceTarget(c.x);
        UseScripted({400});

        engine.UpdateLogic(0.0);

        ASSERT_EQ(engine.VerfolgerObj.get(), &v) << "leaving keeps the same target";
        if (c.leaves) {
            EXPECT_EQ(engine.FVerfolgerRespawnTimer, 4.0);
            EXPECT_EQ(v.X, c.reentryX);
            EXPECT_EQ(v.Y, 450);  // drawn from 0 .. height - 151, plus 50
            EXPECT_EQ(scripted.ranges, std::vector<int32_t>{930});
        } else {
            EXPECT_EQ(engine.FVerfolgerRespawnTimer, 0.0);
            EXPECT_EQ(v.X, c.x);
            EXPECT_EQ(v.Y, 300);
            EXPECT_TRUE(scripted.ranges.empty());
        }
    }
}

// The target animates by its own list, one step per update at most, after
// more than 80 ms, and wraps at the end of that list, whatever the current
// stimulus kind's frame count.
TEST_F(PursuitTarget, AnimatesEvery80msAndWrapsAtItsOwnFrameCount)
{
    struct Case {
        const char* what;
        int frames;
        int32_t startFrame;
        double dt;
        std::vector<int32_t> expected;  // frame after each update
    };
    const Case cases[] = {
        {"beyond the delay at every update", 3, 0, 0.09, {1, 2, 0, 1}},
        {"exactly the delay is not beyond it", 3, 0, 0.08, {0, 1, 1, 2, 2, 0}},
        {"the excess is dropped, not carried", 4, 0, 0.05, {0, 1, 1, 2, 2, 3}},
        {"two frames from the last one", 2, 1, 0.1, {0, 1, 0}},
        {"one frame", 1, 0, 0.1, {0, 0, 0}},
    };
    // The bee has six frames: a wrap by the stimuli's count would show.
    engine.CurrentSpriteType = 0;
    engine.Frames.HummelFrames_L = Pics(6);
    engine.MoveDirection = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.Frames.VerfolgerFrames = Pics(c.frames);
        TSpriteObj& v = PlaceTarget(1000);
        v.FrameIndex = c.startFrame;
        std::vector<int32_t> seen;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            engine.UpdateLogic(c.dt);
            seen.push_back(v.FrameIndex);
        }
        EXPECT_EQ(seen, c.expected);
    }
}

}  // namespace
