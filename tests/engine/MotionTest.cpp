/*
 * Checks what one UpdateLogic call does to the scene: sprites, their animation and re-entry, the
 * scrolling background, the pursuit target and the order in which these act. The tests set engine
 * fields and fakes by hand, then pass a step directly, without GameLoop's clock and its limit of
 * 0.1 s. A step of 0.0 isolates the exit and creation rules, because nothing moves. Scripted
 * random values fix the outcome of a re-entry, and the recorded ranges show what was drawn and in
 * which order. The last two tests build their own engine, because they need hooks that look into
 * it or change it during the update.
 */
#include "EngineRig.h"

#include <vector>

namespace {

class Motion : public EngineRig {
protected:
    Motion() { engine.IsRunning = true; }
};

TEST_F(Motion, SpritesMoveHorizontallyByDirectionSpeedAndStep)
{
    struct Case {
        int dir;
        double speed, x, dt, expectedX;
    };
    // The direction is the sign of the motion: 379 px/s for 0.1 s to the left takes 37.9 px off
    // 1000, giving 962.1.
    const Case cases[] = {
        {-1, 200, 100, 0.05, 90},
        {1, 200, 100, 0.05, 110},
        {-1, 379, 1000, 0.1, 962.1},
        {1, 200, 100, 0.0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dir " << c.dir << " dt " << c.dt);
        engine.ActiveSprites.clear();
        engine.MoveDirection = c.dir;
        TSpriteObj& s = AddSprite(c.x, 321, c.speed);
        engine.UpdateLogic(c.dt);
        EXPECT_DOUBLE_EQ(s.X, c.expectedX);
        EXPECT_EQ(s.Y, 321);
    }
}

// Time adds up until it is beyond the kind's delay; then the frame moves on by one and the sum
// starts again from 0. The flower wheel shows both rules: 0.1 is not beyond 0.1, 0.2 is, and as
// the rest is dropped the third update waits again. Keeping the rest would give 0, 1, 2, 3.
TEST_F(Motion, AnimationStepsAtMostOncePerUpdate)
{
    struct Case {
        const char* what;
        int kind;
        int frames;
        int32_t startFrame;
        double dt;
        std::vector<int32_t> expected;  // frame after each update
    };
    const Case cases[] = {
        {"bee, 16 ms: every second update", 0, 8, 0, 0.016, {0, 1, 1, 2, 2, 3}},
        {"bird, each step beyond the delay: the excess is dropped", 6, 3, 0, 0.1, {1, 2, 0, 1}},
        {"flower wheel, exactly the delay is not beyond it", 14, 4, 0, 0.1, {0, 1, 1, 2}},
        {"letters never advance", 4, 5, 3, 0.1, {3, 3, 3}},
        {"rockets never advance", 13, 5, 2, 0.1, {2, 2, 2}},
        {"empty list: stays at 0", 2, 0, 0, 0.05, {0, 0, 0}},
        {"no kind: stays at 0", -1, 0, 0, 0.2, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.Frames = FrameLists{};
        engine.CurrentSpriteType = c.kind;
        // Row() also answers for kind -1, but that row has no list; going through a null member
        // pointer would be undefined behaviour.
        if (SpriteTypeTable::Row(c.kind).Base_L)
            BaseListOf(engine.Frames, c.kind) = Pics(c.frames);
        engine.ActiveSprites.clear();
        // At speed 0 in the middle of the canvas the sprite never leaves, so no re-entry can draw
        // a new frame and disturb the sequence.
        TSpriteObj& s = AddSprite(900);
        s.FrameIndex = c.startFrame;
        std::vector<int32_t> seen;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            engine.UpdateLogic(c.dt);
            seen.push_back(s.FrameIndex);
        }
        EXPECT_EQ(seen, c.expected);
    }
}

// With a margin M a sprite moving left leaves beyond -2M and comes back at the canvas width;
// moving right it leaves beyond the width and comes back at -2M. Standing exactly on the limit is
// not leaving. M is a quarter of the first frame's width for the bee (400 gives 100, 250 gives 62)
// and half for the fish (301 gives 150), both rounded down, and 100 for the butterfly even at 640
// px.
TEST_F(Motion, SpritesLeavingReenterAtTheOppositeEdge)
{
    struct Case {
        const char* what;
        int kind;
        int firstWidth;  // first frame of the kind's left list
        int dir;
        double x;
        bool reenters;
        double newX;
    };
    const Case cases[] = {
        {"bee 400 px, left, at the margin", 0, 400, -1, -200, false, -200},
        {"bee 400 px, left, beyond", 0, 400, -1, -200.5, true, 1920},
        {"bee 400 px, right, at the edge", 0, 400, 1, 1920, false, 1920},
        {"bee 400 px, right, beyond", 0, 400, 1, 1920.5, true, -200},
        {"bee 250 px: margin 62", 0, 250, -1, -124.5, true, 1920},
        {"bee 250 px, right", 0, 250, 1, 2000, true, -124},
        {"fish 301 px: margin 150", 1, 301, -1, -300.5, true, 1920},
        {"fish 301 px, not yet", 1, 301, -1, -299, false, -299},
        {"butterfly: margin 100", 2, 640, -1, -201, true, 1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.Frames = FrameLists{};
        engine.CurrentSpriteType = c.kind;
        BaseListOf(engine.Frames, c.kind) = {Pic(c.firstWidth, 4)};
        engine.MoveDirection = c.dir;
        engine.ActiveSprites.clear();
        TSpriteObj& s = AddSprite(c.x, 321);
        UseScripted({500});

        engine.UpdateLogic(0.0);  // no motion: only the exit test acts

        EXPECT_EQ(s.X, c.newX);
        // A sprite that comes back gets a new height, 50 + the drawn 500; one that stays keeps its
        // 321.
        EXPECT_EQ(s.Y, c.reenters ? 550 : 321);
    }
}

// Heights are drawn from the canvas height less 100 and shifted by 50, so 979 gives 1029. The
// speed is drawn only with index 1 and is added to the base: 200 + 99 = 299. The colour is drawn
// last and only for kinds with colour variants; of its four values, 0 gives colour 0, 2 gives 1
// and 3 gives 2. An extra or missing draw would shift the meaning of the values after it, which is
// why the ranges are compared too.
TEST_F(Motion, ReentryDrawsHeightFrameSpeedAndColourInOrder)
{
    struct Case {
        const char* what;
        int kind;
        int sameSpeed;
        std::vector<int32_t> values;
        std::vector<int32_t> ranges;
        double y;
        int32_t frame;
        double speed;
        int32_t color;
    };
    // Speed factor 5 (base 200); the sprite had 237 px/s, colour 1, frame 2.
    const Case cases[] = {
        {"fish, varied", 1, 1, {100, 4, 99, 3}, {980, 6, 100, 4}, 150, 4, 299, 2},
        {"fish, equal: speed kept", 1, 0, {0, 5, 0}, {980, 6, 4}, 50, 5, 237, 0},
        {"fish, index 2: speed kept", 1, 2, {979, 1, 2}, {980, 6, 4}, 1029, 1, 237, 1},
        {"butterfly 2, varied", 3, 1, {10, 0, 0, 2}, {980, 6, 100, 4}, 60, 0, 200, 1},
        {"letters, varied: no colour draw", 4, 1, {10, 3, 50}, {980, 6, 100}, 60, 3, 250, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.Frames = FrameLists{};
        engine.CurrentSpriteType = c.kind;
        BaseListOf(engine.Frames, c.kind) = Pics(6);
        settings.sameSpeedIndex = c.sameSpeed;
        engine.ActiveSprites.clear();
        // Far enough out on the left to count as gone with a step of 0.
        TSpriteObj& s = AddSprite(-1000, 321, 237, 1);
        s.FrameIndex = 2;
        s.Scale = 0.7;
        s.FrameTimeAccumulator = 0.01;
        UseScripted(c.values);

        engine.UpdateLogic(0.0);

        EXPECT_EQ(scripted.ranges, c.ranges);
        EXPECT_EQ(s.X, 1920);
        EXPECT_EQ(s.Y, c.y);
        EXPECT_EQ(s.FrameIndex, c.frame);
        EXPECT_EQ(s.SpeedPxPerSec, c.speed);
        EXPECT_EQ(s.ColorVariant, c.color);
        // Scale and animation time are not part of a re-entry and stay with the sprite.
        EXPECT_EQ(s.Scale, 0.7);
        EXPECT_EQ(s.FrameTimeAccumulator, 0.01);
    }
}

TEST_F(Motion, NarrowerCanvasSendsSpritesBeyondItsRightEdgeBackAtOnce)
{
    engine.MoveDirection = 1;
    // Both references stay valid while more sprites are added, since the list holds pointers and
    // the objects themselves do not move.
    TSpriteObj& inside = AddSprite(900);
    TSpriteObj& beyond = AddSprite(1500);
    engine.UpdateLogic(0.0);
    EXPECT_EQ(beyond.X, 1500);

    // The width is read anew at each update: 1500 was inside 1920 but lies beyond 1024.
    canvas.width = 1024;
    engine.UpdateLogic(0.0);
    EXPECT_EQ(inside.X, 900);
    EXPECT_EQ(beyond.X, -200);
}

// At a height of 70 the usual ranges, height less 100 for sprites and less 150 for the target,
// would be negative. Both then land on the margin of 50; a scripted 33 that counted would show as
// 83.
TEST_F(Motion, LowCanvasReentersAtTheTopMargin)
{
    canvas.height = 70;
    settings.verfolger = true;
    engine.FVerfolgerRespawnTimer = 0;
    TSpriteObj& s = AddSprite(-1000, 10);
    UseScripted({33, 33, 33, 33});
    engine.UpdateLogic(0.0);
    EXPECT_EQ(s.X, 1920);
    EXPECT_EQ(s.Y, 50);
    ASSERT_NE(engine.VerfolgerObj, nullptr);
    EXPECT_EQ(engine.VerfolgerObj->Y, 50);
}

// Moving left raises the offset, moving right lowers it, by 20 px in 0.1 s. Beyond the period one
// period is taken off (1430 + 20 - 1440 = 10), below 0 one is added (10 - 20 + 1440 = 1430). Both
// bounds themselves are left alone.
TEST_F(Motion, BackgroundScrollsAtHalfTheBaseSpeedAndWraps)
{
    struct Case {
        int dir;
        double start, dt, expected;
    };
    // 1600 x 1200 on 1920 x 1080: period 1440; speed 10: 200 px/s.
    const Case cases[] = {
        {-1, 0, 0.1, 20},
        {-1, 1430, 0.1, 10},
        {-1, 1420, 0.1, 1440},  // the upper bound itself is kept
        {1, 100, 0.05, 90},
        {1, 10, 0.1, 1430},
        {1, 0, 0.0, 0},
    };
    engine.Frames.BackgroundImages = {Pic(1600, 1200)};
    engine.BaseSpeedFactor = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dir " << c.dir << " from " << c.start);
        engine.MoveDirection = c.dir;
        engine.BackOffset = c.start;
        engine.UpdateLogic(c.dt);
        EXPECT_DOUBLE_EQ(engine.BackOffset, c.expected);
    }
}

TEST_F(Motion, BackgroundStaysWithoutAPicture)
{
    struct Case {
        const char* what;
        int index;
    };
    // The list below has two entries, the second of them null, so index 2 is the first one past
    // the end.
    const Case cases[] = {{"index -1", -1}, {"index past the end", 2}, {"missing picture", 1}};
    engine.Frames.BackgroundImages = {Pic(1600, 1200), nullptr};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.CurrentBackgroundIndex = c.index;
        engine.BackOffset = 77;
        TSpriteObj& s = AddSprite(500, 300, 200);
        engine.UpdateLogic(0.1);
        EXPECT_EQ(engine.BackOffset, 77);
        EXPECT_DOUBLE_EQ(s.X, 480);  // the sprites still move
    }
}

// Taking off a single period is not enough here: 40 - 10.8 still leaves 29.2, outside the range.
// The second direction goes on from the offset the first one left, so both ends of the range are
// tried.
TEST_F(Motion, VeryNarrowBackgroundKeepsTheOffsetWithinOnePeriod)
{
    // 10 x 1000 drawn at 1080 px height: a period of 10.8 px, shorter than
    // the 40 px an update at top speed scrolls.
    engine.Frames.BackgroundImages = {Pic(10, 1000)};
    engine.BaseSpeedFactor = 20;
    const double period = 1080 * (10.0 / 1000.0);
    for (int dir : {-1, 1}) {
        engine.MoveDirection = dir;
        for (int i = 0; i < 50; ++i) {
            engine.UpdateLogic(0.1);
            ASSERT_GE(engine.BackOffset, 0.0) << "dir " << dir << " update " << i;
            ASSERT_LE(engine.BackOffset, period) << "dir " << dir << " update " << i;
        }
    }
}

// The first update makes the target without moving it, even with a step of 0. Its height is 50
// plus a draw from 930 (1080 - 150), so 929 gives 979, and its speed is the base speed, 7 x 40 =
// 280 px/s, which makes 28 px in the following 0.1 s.
TEST_F(Motion, PursuitTargetStartsOutsideTheEdgeItMovesInFrom)
{
    struct Case {
        int dir;
        double x;
    };
    const Case cases[] = {{-1, 1920 + 200}, {1, -200}};
    settings.verfolger = true;
    engine.BaseSpeedFactor = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        engine.VerfolgerObj.reset();
        engine.MoveDirection = c.dir;
        UseScripted({929});

        engine.UpdateLogic(0.0);

        ASSERT_NE(engine.VerfolgerObj, nullptr);
        EXPECT_EQ(scripted.ranges, std::vector<int32_t>{930});
        EXPECT_EQ(engine.VerfolgerObj->X, c.x);
        EXPECT_EQ(engine.VerfolgerObj->Y, 979);
        EXPECT_EQ(engine.VerfolgerObj->SpeedPxPerSec, 280);
        EXPECT_EQ(engine.VerfolgerObj->Scale, 1.5);

        engine.UpdateLogic(0.1);
        EXPECT_DOUBLE_EQ(engine.VerfolgerObj->X, c.x + c.dir * 28);
    }
}

TEST_F(Motion, PursuitTargetIgnoresAnySpreadAndAnimatesAt80ms)
{
    settings.verfolger = true;
    settings.sameSpeedIndex = 1;
    engine.Frames.VerfolgerFrames = Pics(3);
    // Speed 999 and scale 3.0 are deliberately off: the update sets both again from the base speed
    // and the fixed 1.5, also for a target that already exists.
    engine.VerfolgerObj = std::make_unique<TSpriteObj>(1000, 300, 999, 3.0, 0);
    std::vector<int32_t> frames;
    for (int i = 0; i < 4; ++i) {
        engine.UpdateLogic(0.05);
        frames.push_back(engine.VerfolgerObj->FrameIndex);
    }
    EXPECT_EQ(engine.VerfolgerObj->SpeedPxPerSec, 200);
    EXPECT_EQ(engine.VerfolgerObj->Scale, 1.5);
    EXPECT_DOUBLE_EQ(engine.VerfolgerObj->X, 1000 - 4 * 10);
    // 0.05 s is within the 80 ms, 0.10 s is beyond it, and then the count starts from 0 again;
    // hence a step at every second update.
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 1, 2}));

    // The index stands at 2 when the pictures go away; it has to fall back to 0, not point past
    // the end of an empty list.
    engine.Frames.VerfolgerFrames.clear();
    for (int i = 0; i < 3; ++i) {
        engine.UpdateLogic(0.1);
        EXPECT_EQ(engine.VerfolgerObj->FrameIndex, 0);
    }
}

TEST_F(Motion, PursuitTargetPausesFourSecondsAfterLeaving)
{
    struct Case {
        int dir;
        double start, reentryX;
    };
    // Re-entry is closer to the canvas than the first appearance: 1920 or -150 here, against 2120
    // or -200 for a newly made target. Leaving means beyond -150 (-140 - 20 = -160) or beyond 1920
    // (1910 + 20 = 1930).
    const Case cases[] = {{-1, -140, 1920}, {1, 1910, -150}};
    settings.verfolger = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        engine.MoveDirection = c.dir;
        engine.FVerfolgerRespawnTimer = 0;
        engine.VerfolgerObj = std::make_unique<TSpriteObj>(c.start, 300, 200, 1.5, 0);
        engine.Frames.VerfolgerFrames = Pics(4);
        UseScripted({600});

        engine.UpdateLogic(0.1);  // 20 px: past the exit margin
        TSpriteObj& v = *engine.VerfolgerObj;
        // The update that starts the pause does not count towards it, so the full 4.0 remain.
        EXPECT_EQ(engine.FVerfolgerRespawnTimer, 4.0);
        EXPECT_EQ(v.X, c.reentryX);
        EXPECT_EQ(v.Y, 650);
        EXPECT_EQ(scripted.ranges, std::vector<int32_t>{930});

        // Eight half-second updates use up the pause; the target waits.
        const int32_t frame = v.FrameIndex;
        for (int i = 0; i < 8; ++i) {
            engine.UpdateLogic(0.5);
            EXPECT_EQ(v.X, c.reentryX);
            EXPECT_EQ(v.FrameIndex, frame);
        }
        // Halves add up exactly, so the timer ends on 0.0. The update that uses up the pause still
        // does not move the target; the one after it does.
        EXPECT_EQ(engine.FVerfolgerRespawnTimer, 0.0);
        // The pause keeps the same object. A replaced one would also leave the reference v
        // dangling.
        EXPECT_EQ(engine.VerfolgerObj.get(), &v);

        engine.UpdateLogic(0.1);
        EXPECT_DOUBLE_EQ(v.X, c.reentryX + c.dir * 20);
    }
}

TEST_F(Motion, SwitchingThePursuitTargetOffDropsItButKeepsThePause)
{
    settings.verfolger = true;
    engine.VerfolgerObj = std::make_unique<TSpriteObj>(1920, 300, 200, 1.5, 0);
    engine.FVerfolgerRespawnTimer = 2.0;

    settings.verfolger = false;
    engine.UpdateLogic(0.5);
    engine.UpdateLogic(0.5);
    EXPECT_EQ(engine.VerfolgerObj, nullptr);
    // While the target is switched off the pause stands still; the two updates above would
    // otherwise have brought it down to 1.0.
    EXPECT_EQ(engine.FVerfolgerRespawnTimer, 2.0);

    settings.verfolger = true;
    for (int i = 0; i < 4; ++i) {
        engine.UpdateLogic(0.5);
        EXPECT_EQ(engine.VerfolgerObj, nullptr) << "the pause runs out first, update " << i;
    }
    engine.UpdateLogic(0.0);
    ASSERT_NE(engine.VerfolgerObj, nullptr);
    // A new object was made, so it starts at the outer position, 200 px beyond the edge, and not
    // at the 1920 of the dropped one.
    EXPECT_EQ(engine.VerfolgerObj->X, 1920 + 200);
}

TEST_F(Motion, SpawnDropsTheTargetAndTheNextUpdateMakesANewOne)
{
    settings.verfolger = true;
    settings.numberOfSprites = 3;
    engine.MoveDirection = 1;
    engine.VerfolgerObj = std::make_unique<TSpriteObj>(800, 300, 200, 1.5, 0);
    engine.SpawnSprites();
    // Spawning only removes the old target. The new one comes with the next update, here on the
    // left because the direction is 1.
    EXPECT_EQ(engine.VerfolgerObj, nullptr);
    engine.UpdateLogic(0.0);
    ASSERT_NE(engine.VerfolgerObj, nullptr);
    EXPECT_EQ(engine.VerfolgerObj->X, -200);
}

// Sequence playback runs before anything moves, so a profile it loads
// already drives this update.
class PlaylistHooks : public RecordingHooks {
public:
    // Stands in for loading a profile while UpdateLogic is still running: direction, base speed
    // and the time until the next entry change under the update in progress.
    void PlayNextPlaylistItem() override
    {
        RecordingHooks::PlayNextPlaylistItem();
        engine->MoveDirection = 1;
        engine->BaseSpeedFactor = 10;
        engine->FPlaylistTimer = 30;
    }
    StimulusEngine* engine = nullptr;
};

// An entry is due once the timer, less the step, is no longer above 0, and the hook is called once
// however late it is. The 30 it sets is not reduced by the same step. The sprite then moves with
// the new direction but its own 200 px/s: 520, not the 540 that the new base speed would give.
// With playback off the timer does not run.
TEST(MotionPlaylist, TimerRunsDownAndTheNextProfileActsAtOnce)
{
    struct Case {
        const char* what;
        bool active;
        double timer, dt;
        int calls;
        double timerAfter;
        double x;  // sprite at 500 with 200 px/s before the call
    };
    const Case cases[] = {
        {"not yet due", true, 0.5, 0.1, 0, 0.4, 480},
        {"due exactly", true, 0.1, 0.1, 1, 30, 520},  // now moving to the right
        {"overdue", true, 0.05, 0.1, 1, 30, 520},
        {"an entry of 0 s in a frame of no length", true, 0, 0, 1, 30, 500},
        {"playback off", false, 0.05, 0.1, 0, 0.05, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeStopwatch clock;
        FixedCanvas canvas;
        FakeSettings settings;
        CountingCursor cursor;
        PlaylistHooks hooks;
        StdRandom rng(1);
        StimulusEngine engine({&clock, &rng, &canvas, &settings, &cursor, &hooks});
        // The engine needs the hooks to be built and the hooks need the engine, so the pointer can
        // only be set here, and must be before the first update.
        hooks.engine = &engine;
        engine.IsRunning = true;
        engine.FPlaylistActive = c.active;
        engine.FPlaylistTimer = c.timer;
        engine.ActiveSprites.push_back(std::make_unique<TSpriteObj>(500, 300, 200, 1.0, 0));

        engine.UpdateLogic(c.dt);

        EXPECT_EQ(hooks.playlistCalls, c.calls);
        EXPECT_DOUBLE_EQ(engine.FPlaylistTimer, c.timerAfter);
        EXPECT_DOUBLE_EQ(engine.ActiveSprites[0]->X, c.x);
    }
}

// The alertness task sees the finished motion of this update and the same step.
class OrderHooks : public RecordingHooks {
public:
    // Takes a snapshot at the moment of the call, so that the test can tell what had already
    // happened by then. It needs at least one sprite in the list.
    void UpdateAlertness(double dt) override
    {
        RecordingHooks::UpdateAlertness(dt);
        spriteX = engine->ActiveSprites.front()->X;
        targetMade = engine->VerfolgerObj != nullptr;
    }
    StimulusEngine* engine = nullptr;
    double spriteX = 0;
    bool targetMade = false;
};

TEST(MotionOrder, AlertnessAdvancesLastWithTheSameStep)
{
    FakeStopwatch clock;
    FixedCanvas canvas;
    FakeSettings settings;
    settings.verfolger = true;
    CountingCursor cursor;
    OrderHooks hooks;
    StdRandom rng(1);
    StimulusEngine engine({&clock, &rng, &canvas, &settings, &cursor, &hooks});
    hooks.engine = &engine;
    engine.IsRunning = true;
    engine.ActiveSprites.push_back(std::make_unique<TSpriteObj>(500, 300, 200, 1.0, 0));

    engine.UpdateLogic(0.07);

    EXPECT_EQ(hooks.alertnessSteps, std::vector<double>{0.07});
    // 500 - 200 x 0.07 = 486: the hook saw the position after the move. The target, absent before
    // the update, had been made by then as well.
    EXPECT_DOUBLE_EQ(hooks.spriteX, 486);
    EXPECT_TRUE(hooks.targetMade);
}

}  // namespace
