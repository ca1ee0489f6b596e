/*
 * The tests drive sprite creation, spawning, speed recalculation and count adjustment on the rig's
 * engine and check the sprites left behind. Where exact results matter, a test scripts the random
 * values first, runs one engine call, then reads back the ranges that call asked for. Elsewhere
 * the rig's own generator runs and only bounds, counts or object identity are checked. Settings,
 * canvas size and picture lists are shared with the engine, so they must be set before the call
 * that uses them.
 */
#include "EngineRig.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class Population : public EngineRig {};

// The draws come in the order speed, colour, X, Y, frame, and one that does not apply is skipped,
// not drawn and ignored. For the varied fish, 37 gives speed 200 + 37 = 237, colour draw 3 gives
// variant 2, 500 is X, 200 gives Y = 200 + 50 = 250, and 5 is the frame.
TEST_F(Population, CreateOneSpriteDrawsInOrderAndUsesEveryDraw)
{
    struct Case {
        const char* what;
        int kind;
        int sameSpeed;
        std::vector<int32_t> values;
        std::vector<int32_t> ranges;  // the N of every draw, in order
        double speed, scale;
        int32_t color;
        double x, y;
        int32_t frame;
    };
    // Speed factor 5: base 200 px/s. Canvas 1920 x 1080: heights drawn from 980.
    const Case cases[] = {
        {"fish, varied", 1, 1, {37, 3, 500, 200, 5}, {100, 4, 1920, 980, 6}, 237, 0.5, 2, 500, 250, 5},
        {"fish, equal", 1, 0, {2, 0, 0, 1}, {4, 1920, 980, 6}, 200, 0.5, 1, 0, 50, 1},
        {"butterfly 2, any index but 0 varies", 3, 2, {99, 1, 1919, 979, 0}, {100, 4, 1920, 980, 6}, 299, 1.0,
         0, 1919, 1029, 0},
        {"bee, varied: no colour draw", 0, 1, {10, 7, 8, 3}, {100, 1920, 980, 6}, 210, 0.25, 0, 7, 58, 3},
        {"rocket, equal", 13, 0, {100, 900, 2}, {1920, 980, 6}, 200, 0.4, 0, 100, 950, 2},
        {"no kind", -1, 0, {5, 6, 0}, {1920, 980, 1}, 200, 1.0, 0, 5, 56, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same lists of six pictures. The case without a kind still
        // draws its frame from a range of 1, so it gets frame 0.
        engine.Frames = FrameLists{};
        engine.Frames.HummelFrames_L = Pics(6);
        engine.Frames.FischFrames_L = Pics(6);
        engine.Frames.Schmetterling2Frames_L = Pics(6);
        engine.Frames.RaketeFrames_L = Pics(6);
        engine.CurrentSpriteType = c.kind;
        settings.sameSpeedIndex = c.sameSpeed;
        UseScripted(c.values);

        const auto s = engine.CreateOneSprite();

        // Comparing the whole list catches an extra or missing draw as well as a wrong range;
        // either would shift all later values to the wrong property.
        EXPECT_EQ(scripted.ranges, c.ranges);
        EXPECT_EQ(s->SpeedPxPerSec, c.speed);
        EXPECT_EQ(s->Scale, c.scale);
        EXPECT_EQ(s->ColorVariant, c.color);
        EXPECT_EQ(s->X, c.x);
        EXPECT_EQ(s->Y, c.y);
        EXPECT_EQ(s->FrameIndex, c.frame);
        EXPECT_EQ(s->FrameTimeAccumulator, 0.0);
    }
}

// Draws 0 and 1 both map to variant 0, 2 to variant 1 and 3 to variant 2.
TEST_F(Population, ColourDrawGivesHalfBaseAndAQuarterEachVariant)
{
    const int32_t expected[4] = {0, 0, 1, 2};
    for (int kind : {1, 3}) {
        engine.CurrentSpriteType = kind;
        for (int32_t r = 0; r < 4; ++r) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " r " << r);
            // The one scripted value must reach the colour draw, so this relies on the rig
            // starting with equal speeds, where no speed draw comes first. Position and frame are
            // not checked here.
            UseScripted({r});
            EXPECT_EQ(engine.CreateOneSprite()->ColorVariant, expected[r]);
        }
    }
}

// Y is a draw from height - 100, plus 50. At height 1080 the largest draw, 979, gives 1029; at 101
// the range is 1, so only 50 is possible.
TEST_F(Population, StartHeightsKeepTheMarginsAndSurviveALowCanvas)
{
    struct Case {
        int height;
        int32_t drawn;
        double y;
    };
    const Case cases[] = {
        {1080, 0, 50},
        {1080, 979, 1029},
        {101, 0, 50},
        {100, 0, 50},  // nothing left to choose from
        {60, 0, 50},
        {0, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        canvas.height = c.height;
        // With equal speeds and no colour draw, the first value goes to X and the second to Y.
        UseScripted({0, c.drawn});
        const auto s = engine.CreateOneSprite();
        EXPECT_EQ(s->Y, c.y);
        // Y is expected to be 50 on every low canvas, so the height alone would not reveal a draw
        // from a zero or negative range.
        for (int32_t n : scripted.ranges)
            EXPECT_GT(n, 0) << "a draw from an empty range";
    }
}

// Over many sprites from a fixed-seed generator every whole speed of the
// spread turns up, and none outside it.
TEST_F(Population, SpeedSpreadDependsOnSettingAndOperation)
{
    struct Case {
        const char* what;
        int sameSpeed;
        bool recalc;
        double lo, hi;
    };
    const Case cases[] = {
        {"equal at creation", 0, false, 280, 280},
        {"varied at creation", 1, false, 280, 379},
        {"index 2 at creation", 2, false, 280, 379},
        {"equal after recalculation", 0, true, 280, 280},
        {"varied after recalculation", 1, true, 280, 329},
    };
    // Each step of the factor is worth 40 px/s, so 7 gives a base of 280. Creation adds 0 to 99 to
    // it, recalculation only 0 to 49.
    engine.BaseSpeedFactor = 7;
    settings.numberOfSprites = 100;
    settings.verfolger = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> speeds;
        // Twenty rounds of 100 sprites give 2000 speeds per case, enough for both ends of a
        // 100-value spread to be expected.
        for (int round = 0; round < 20; ++round) {
            // Recalculation cases always spawn with varied speeds, so the equal case shows that an
            // existing spread is removed.
            settings.sameSpeedIndex = c.recalc ? 1 : c.sameSpeed;
            engine.SpawnSprites();
            if (c.recalc) {
                // Spawning drops the target, so it has to be made after SpawnSprites and before
                // the recalculation.
                engine.VerfolgerObj = std::make_unique<TSpriteObj>(0, 0, 999, 1.5, 0);
                settings.sameSpeedIndex = c.sameSpeed;
                engine.RecalculateSpeeds();
                EXPECT_EQ(engine.VerfolgerObj->SpeedPxPerSec, 280.0) << "the target never has a spread";
            }
            for (const auto& s : engine.ActiveSprites)
                speeds.push_back(s->SpeedPxPerSec);
        }
        const auto [lo, hi] = std::minmax_element(speeds.begin(), speeds.end());
        EXPECT_EQ(*lo, c.lo);
        EXPECT_EQ(*hi, c.hi);
        for (double v : speeds)
            EXPECT_EQ(v, std::floor(v)) << "speeds are whole px/s";
    }
}

TEST_F(Population, RecalculateChangesOnlySpeeds)
{
    settings.numberOfSprites = 5;
    engine.CurrentSpriteType = 1;
    engine.Frames.FischFrames_L = Pics(4);
    engine.SpawnSprites();
    // These are copies by value; pointers would show the recalculated state and the comparison
    // would prove nothing.
    std::vector<TSpriteObj> before;
    for (const auto& s : engine.ActiveSprites)
        before.push_back(*s);

    settings.sameSpeedIndex = 1;
    // Scripted only after spawning, so that creation cannot use up the values meant for the
    // recalculation.
    UseScripted({0, 10, 20, 30, 49});
    engine.RecalculateSpeeds();

    // One draw of 50 per sprite and nothing else: position, colour and frame are not drawn again.
    EXPECT_EQ(scripted.ranges, std::vector<int32_t>(5, 50));
    const double want[] = {200, 210, 220, 230, 249};
    for (size_t i = 0; i < before.size(); ++i) {
        const TSpriteObj& s = *engine.ActiveSprites[i];
        EXPECT_EQ(s.SpeedPxPerSec, want[i]);
        EXPECT_EQ(s.X, before[i].X);
        EXPECT_EQ(s.Y, before[i].Y);
        EXPECT_EQ(s.FrameIndex, before[i].FrameIndex);
        EXPECT_EQ(s.Scale, before[i].Scale);
        EXPECT_EQ(s.ColorVariant, before[i].ColorVariant);
    }
}

TEST_F(Population, SpawnReplacesEverySpriteAndDropsTheTarget)
{
    for (int count : {40, 0, 100}) {
        SCOPED_TRACE(count);
        // X = -5000 lies outside anything spawning can produce, so a leftover sprite fails the
        // position check as well as the count. From the second round on, the previous round's
        // sprites must go too.
        AddSprite(-5000);
        engine.VerfolgerObj = std::make_unique<TSpriteObj>(0, 0, 0, 1.5, 0);
        settings.numberOfSprites = count;

        engine.SpawnSprites();

        EXPECT_EQ(engine.ActiveSprites.size(), static_cast<size_t>(count));
        EXPECT_EQ(engine.VerfolgerObj, nullptr);
        for (const auto& s : engine.ActiveSprites) {
            EXPECT_GE(s->X, 0);  // placed across the canvas, not at an edge
            EXPECT_LT(s->X, 1920);
        }
    }
}

TEST_F(Population, AdjustAddsAndRemovesAtTheEndOnly)
{
    settings.numberOfSprites = 40;
    engine.SpawnSprites();
    engine.VerfolgerObj = std::make_unique<TSpriteObj>(7, 8, 200, 1.5, 0);
    const TSpriteObj* target = engine.VerfolgerObj.get();
    // Addresses prove that the same objects survive, which equal values alone would not. The
    // pointers own nothing and are compared, never dereferenced.
    std::vector<const TSpriteObj*> first;
    std::vector<TSpriteObj> state;
    for (const auto& s : engine.ActiveSprites) {
        first.push_back(s.get());
        state.push_back(*s);
    }
    // Callers assert the list size first, because this indexes the first forty entries
    // unconditionally. A failed ASSERT leaves only the lambda, not the test.
    auto expectFirstFortyUnchanged = [&] {
        for (size_t i = 0; i < first.size(); ++i) {
            ASSERT_EQ(engine.ActiveSprites[i].get(), first[i]) << i;
            EXPECT_EQ(engine.ActiveSprites[i]->X, state[i].X) << i;
            EXPECT_EQ(engine.ActiveSprites[i]->Y, state[i].Y) << i;
            EXPECT_EQ(engine.ActiveSprites[i]->SpeedPxPerSec, state[i].SpeedPxPerSec) << i;
            EXPECT_EQ(engine.ActiveSprites[i]->FrameIndex, state[i].FrameIndex) << i;
        }
        EXPECT_EQ(engine.VerfolgerObj.get(), target);
    };

    settings.numberOfSprites = 45;
    engine.AdjustSpriteCount();
    ASSERT_EQ(engine.ActiveSprites.size(), 45u);
    expectFirstFortyUnchanged();

    engine.AdjustSpriteCount();  // equal counts
    EXPECT_EQ(engine.ActiveSprites.size(), 45u);

    // Going from 45 back to 40 must drop exactly the five sprites added above.
    settings.numberOfSprites = 40;
    engine.AdjustSpriteCount();
    ASSERT_EQ(engine.ActiveSprites.size(), 40u);
    expectFirstFortyUnchanged();

    // The lambda cannot be used after this step, since the list no longer has forty entries to
    // index.
    settings.numberOfSprites = 0;
    engine.AdjustSpriteCount();
    EXPECT_TRUE(engine.ActiveSprites.empty());
}

}  // namespace
