#include "SceneRendererRig.h"

#include "engine/SpriteTypeTable.h"

using namespace scenetest;

namespace {

class KindCopies : public RendererRig {
protected:
    // `n` pictures of w x h in each of the kind's lists (every colour, both directions).
    void Fill(int kind, int n, int w, int h)
    {
        const SpriteTypeInfo& row = SpriteTypeTable::Row(kind);
        for (ImageList FrameLists::*list :
             {row.Base_L, row.Base_R, row.Color1_L, row.Color1_R, row.Color2_L, row.Color2_R}) {
            if (!list)
                continue;
            for (int i = 0; i < n; ++i)
                (engine.Frames.*list).push_back(Solid(w, h, 0xFF204060, true));
        }
    }
};

}  // namespace

// Copies made ahead for a kind are exactly the ones its stimuli are drawn
// from: one per call, every colour of the direction asked for, and drawing
// the kind afterwards makes none.
TEST_F(KindCopies, CopiesMadeAheadAreTheOnesTheKindIsDrawnFrom)
{
    Fill(1, 4, 31, 21);   // "Fisch", half size: 15.5 x 10.5, three colours
    Fill(6, 3, 50, 40);   // "Vogel", 0.8: 40 x 32
    Fill(14, 5, 40, 40);  // "Blumenrad", drawn at its own size: nothing to make
    struct Case {
        int kind;
        int direction;
        int copies;
    };
    const Case cases[] = {{1, -1, 12}, {1, 1, 12}, {6, -1, 3}, {14, 1, 0}, {6, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " direction " << c.direction);
        const size_t before = renderer->Prepared().Count();
        int calls = 0;
        while (!renderer->PrepareKind(engine.Frames, c.kind, c.direction, 1) && calls < 100) {
            ++calls;
            EXPECT_EQ(renderer->Prepared().Count(), before + size_t(calls)) << "one copy a call";
        }
        EXPECT_EQ(calls, c.copies);

        // Every frame in every colour drawn: all from the copies made ahead.
        engine.CurrentSpriteType = c.kind;
        engine.MoveDirection = c.direction;
        engine.ActiveSprites.clear();
        const double scale = SpriteTypeTable::Row(c.kind).Scale;
        const int colours = SpriteTypeTable::HasColorVariants(c.kind) ? 3 : 1;
        for (int colour = 0; colour < colours; ++colour)
            for (int frame = 0; frame < SpriteTypeTable::FrameCount(engine.Frames, c.kind); ++frame)
                AddSprite(10.0 * frame, 100.0 * colour, scale, colour, frame);
        const size_t prepared = renderer->Prepared().Count();
        EXPECT_EQ(Record().Of(Op::Image).size(), engine.ActiveSprites.size());
        EXPECT_EQ(renderer->Prepared().Count(), prepared) << "drawing the kind made a copy";
    }
    // More than one a call when asked.
    Fill(9, 6, 50, 40);  // "Flugzeug", 0.8
    EXPECT_FALSE(renderer->PrepareKind(engine.Frames, 9, -1, 4));
    EXPECT_FALSE(renderer->PrepareKind(engine.Frames, 9, -1, 4));
    EXPECT_TRUE(renderer->PrepareKind(engine.Frames, 9, -1, 4));
}
