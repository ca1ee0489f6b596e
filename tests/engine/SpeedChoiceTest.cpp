/*
 * Checks how sameSpeedIndex decides whether a sprite's speed gets a random spread when it is
 * created, recalculated or brought back after leaving the screen. Scripted numbers replace the
 * random source, so the test can check both the speeds and the ranges that were asked for. Each
 * case runs the three stages on one engine, so sprites, target and script are reset between them.
 */
#include "EngineRig.h"

#include <vector>

namespace {

class SpeedChoice : public EngineRig {};

// The speed choice's index: 0 is equal speeds; every other index varies the
// speeds of new and recalculated sprites, but only index 1 gives a
// re-entering sprite a new speed.
TEST_F(SpeedChoice, WhichIndexVariesWhichSpeed)
{
    struct Case {
        int index;
        bool variedAtCreation;
        bool variedAtRecalculation;
        bool variedAtReentry;
    };
    const Case cases[] = {
        {0, false, false, false},
        {1, true, true, true},
        {-1, true, true, false},
        {2, true, true, false},
    };
    // Speed factor 5: base 200 px/s. Butterflies have no colour draw.
    engine.CurrentSpriteType = 2;
    engine.Frames.SchmetterlingFrames_L = Pics(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index);
        settings.sameSpeedIndex = c.index;

        UseScripted({37});
        const auto made = engine.CreateOneSprite();
        EXPECT_EQ(made->SpeedPxPerSec, c.variedAtCreation ? 237 : 200);
        // The first range asked for shows whether a speed was drawn: 100 is the speed spread, so
        // 200 + 37 = 237. At equal speeds the first draw is already one over 1920.
        EXPECT_EQ(scripted.ranges.front(), c.variedAtCreation ? 100 : 1920);

        engine.ActiveSprites.clear();
        // The old speed of 999 is no possible result, so a sprite that was passed over would show.
        for (int i = 0; i < 3; ++i)
            AddSprite(500, 300, 999);
        engine.VerfolgerObj = std::make_unique<TSpriteObj>(0, 300, 999, 1.5, 0);
        // Lowest, middle and highest draw of a range of 50, giving 200, 225 and 249.
        UseScripted({0, 25, 49});
        engine.RecalculateSpeeds();
        std::vector<double> speeds;
        for (const auto& s : engine.ActiveSprites)
            speeds.push_back(s->SpeedPxPerSec);
        const std::vector<double> recalculated =
            c.variedAtRecalculation ? std::vector<double>{200, 225, 249} : std::vector<double>{200, 200, 200};
        const std::vector<int32_t> draws = c.variedAtRecalculation ? std::vector<int32_t>{50, 50, 50}
                                                                   : std::vector<int32_t>{};
        EXPECT_EQ(speeds, recalculated);
        EXPECT_EQ(scripted.ranges, draws);
        EXPECT_EQ(engine.VerfolgerObj->SpeedPxPerSec, 200) << "the target never has a spread";

        engine.ActiveSprites.clear();
        engine.VerfolgerObj.reset();
        TSpriteObj& leaving = AddSprite(-1000, 300, 237);
        // With index 1 the third draw is the speed: 200 + 77 = 277.
        UseScripted({0, 0, 77});
        engine.IsRunning = true;
        // No time passes, so X is exactly the place of re-entry.
        engine.UpdateLogic(0.0);
        engine.IsRunning = false;
        // Without a re-entry the speed would stay 237 and three of the four cases would pass for
        // nothing.
        ASSERT_EQ(leaving.X, 1920);
        EXPECT_EQ(leaving.SpeedPxPerSec, c.variedAtReentry ? 277 : 237);
    }
}

}  // namespace
