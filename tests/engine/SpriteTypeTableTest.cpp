/*
 * Compares SpriteTypeTable with a second, hand-written table of the sprite kinds. The rows of
 * kKinds hold pointers to members of FrameLists, so a test can fill a list through a row, or
 * compare the address of that list with the one the table returns. The first test checks every row
 * against the table, and the others use kinds outside it, frame counts and edge margins. Lists are
 * made afresh for each case wherever their contents matter.
 */
#include "EngineRig.h"

#include "engine/SpriteTypeTable.h"

#include <optional>
#include <string>

namespace {

using FL = FrameLists;
using Member = ImageList FrameLists::*;

// What one kind is expected to have. The four colour members are either all set or all null, and
// the tests look only at color1L to tell which.
struct KindRow {
    int kind;
    const char* name;
    Member baseL, baseR;
    // The second colour differs by kind: blue for kind 1, green for kind 3.
    Member color1L, color1R, color2L, color2R;  // nullptr: no colour variants
    double scale;
    // An empty value means that the kind has no delay of its own, which is not the same as the
    // fallback row's 0.1.
    std::optional<double> animDelay;
};

// The rows must stay in order of kind without gaps, because later tests use kKinds[c.kind] as the
// row of that kind.
const KindRow kKinds[] = {
    {0, "Hummel", &FL::HummelFrames_L, &FL::HummelFrames_R, nullptr, nullptr, nullptr, nullptr, 0.25, 0.02},
    {1, "Fisch", &FL::FischFrames_L, &FL::FischFrames_R, &FL::FischFrames_Red_L, &FL::FischFrames_Red_R,
     &FL::FischFrames_Blue_L, &FL::FischFrames_Blue_R, 0.5, 0.15},
    {2, "Schmetterling 1", &FL::SchmetterlingFrames_L, &FL::SchmetterlingFrames_R, nullptr, nullptr, nullptr,
     nullptr, 1.0, 0.03},
    {3, "Schmetterling 2", &FL::Schmetterling2Frames_L, &FL::Schmetterling2Frames_R,
     &FL::Schmetterling2Frames_Red_L, &FL::Schmetterling2Frames_Red_R, &FL::Schmetterling2Frames_Green_L,
     &FL::Schmetterling2Frames_Green_R, 1.0, 0.05},
    {4, "Alphabet", &FL::AlphabetFrames_L, &FL::AlphabetFrames_R, nullptr, nullptr, nullptr, nullptr, 1.0,
     std::nullopt},
    {5, "Ziffern", &FL::ZiffernFrames_L, &FL::ZiffernFrames_R, nullptr, nullptr, nullptr, nullptr, 0.6,
     std::nullopt},
    {6, "Vogel", &FL::VogelFrames_L, &FL::VogelFrames_R, nullptr, nullptr, nullptr, nullptr, 0.8, 0.05},
    {7, "Smiley", &FL::SmileyFrames_L, &FL::SmileyFrames_R, nullptr, nullptr, nullptr, nullptr, 1.0, 0.04},
    {8, "Auto", &FL::AutoFrames_L, &FL::AutoFrames_R, nullptr, nullptr, nullptr, nullptr, 0.8, std::nullopt},
    {9, "Flugzeug", &FL::FlugzeugFrames_L, &FL::FlugzeugFrames_R, nullptr, nullptr, nullptr, nullptr, 0.8,
     std::nullopt},
    {10, "Blasen", &FL::BlasenFrames_L, &FL::BlasenFrames_R, nullptr, nullptr, nullptr, nullptr, 1.0,
     std::nullopt},
    {11, "Luftballons", &FL::BallonFrames_L, &FL::BallonFrames_R, nullptr, nullptr, nullptr, nullptr, 0.45,
     std::nullopt},
    {12, "Heißluftballons", &FL::HeissluftFrames_L, &FL::HeissluftFrames_R, nullptr, nullptr, nullptr, nullptr,
     0.6, std::nullopt},
    {13, "Rakete", &FL::RaketeFrames_L, &FL::RaketeFrames_R, nullptr, nullptr, nullptr, nullptr, 0.4,
     std::nullopt},
    {14, "Blumenrad", &FL::SphereFrames_L, &FL::SphereFrames_R, nullptr, nullptr, nullptr, nullptr, 1.0, 0.1},
};

TEST(SpriteTypeTable, EveryKindHasItsNameScaleDelayAndLists)
{
    // The lists stay empty, since this test compares only their addresses.
    FrameLists lists;
    for (const KindRow& k : kKinds) {
        SCOPED_TRACE(k.name);
        const SpriteTypeInfo& row = SpriteTypeTable::Row(k.kind);
        // Must stop the test on a null name, because building a std::string from a null pointer is
        // undefined.
        ASSERT_NE(row.Name, nullptr);
        EXPECT_EQ(std::string(row.Name), k.name);
        EXPECT_EQ(row.Scale, k.scale);
        EXPECT_EQ(row.AnimDelay, k.animDelay);
        // Comparing addresses tells the lists apart although all of them are empty and would
        // compare equal by content.
        EXPECT_EQ(SpriteTypeTable::BaseList(lists, k.kind), &(lists.*k.baseL));

        const bool colours = k.color1L != nullptr;
        EXPECT_EQ(SpriteTypeTable::HasColorVariants(k.kind), colours);
        // Variant 3 (or any other value) falls back to the base colours; kinds
        // without variants ignore the variant altogether.
        for (int variant : {0, 1, 2, 3}) {
            for (int dir : {-1, 1}) {
                SCOPED_TRACE(testing::Message() << "variant " << variant << " dir " << dir);
                // Starts from the base list and replaces it only for variants 1 and 2 of a kind
                // with colours. For direction 1 and variant 2, kind 3 ends at
                // Schmetterling2Frames_Green_R, while kind 0 stays at HummelFrames_R.
                Member want = dir == 1 ? k.baseR : k.baseL;
                if (colours && variant == 1)
                    want = dir == 1 ? k.color1R : k.color1L;
                if (colours && variant == 2)
                    want = dir == 1 ? k.color2R : k.color2L;
                EXPECT_EQ(SpriteTypeTable::DrawList(lists, k.kind, dir, variant), &(lists.*want));
            }
        }
    }
}

TEST(SpriteTypeTable, KindsOutsideTheTableGetTheFallbackRow)
{
    FrameLists lists;
    // Gives kind 0 three frames, so a bad kind treated as kind 0 would show up as a frame count of
    // 3 and a list that is not null.
    lists.HummelFrames_L = Pics(3, 400, 10);
    // The table ends at kind 14, so -1 and 15 are the nearest values outside it on either side.
    for (int kind : {-1, 15, 1000}) {
        SCOPED_TRACE(kind);
        const SpriteTypeInfo& row = SpriteTypeTable::Row(kind);
        EXPECT_EQ(row.Name, nullptr);
        EXPECT_EQ(row.Scale, 1.0);
        EXPECT_EQ(row.AnimDelay, std::optional<double>(0.1));
        EXPECT_FALSE(SpriteTypeTable::HasColorVariants(kind));
        EXPECT_EQ(SpriteTypeTable::DrawList(lists, kind, -1, 0), nullptr);
        EXPECT_EQ(SpriteTypeTable::DrawList(lists, kind, 1, 2), nullptr);
        // There is no list to hand out, yet the width and the frame count below still give usable
        // numbers, so a frame count of 0 does not arise.
        EXPECT_EQ(SpriteTypeTable::BaseList(lists, kind), nullptr);
        EXPECT_EQ(SpriteTypeTable::SpriteWidth(lists, kind), 100);
        EXPECT_EQ(SpriteTypeTable::FrameCount(lists, kind), 1);
    }
}

TEST(SpriteTypeTable, FrameCountIsTheBaseLeftListOnly)
{
    struct Case {
        int kind;
        int leftCount, rightCount, colourCount;
        int expected;
    };
    // The left, right and colour lists get different lengths, so counting the wrong one gives a
    // wrong number. An empty base list counts as 1, even when the other lists have 5 frames.
    const Case cases[] = {
        {0, 6, 6, 0, 6},
        {1, 4, 9, 9, 4},   // longer _R and colour lists do not count
        {3, 0, 5, 5, 1},   // empty base list
        {2, 0, 0, 0, 1},
        {14, 12, 0, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FrameLists lists;
        const KindRow& k = kKinds[c.kind];
        lists.*k.baseL = Pics(c.leftCount);
        lists.*k.baseR = Pics(c.rightCount);
        // Kinds without colours have null member pointers here, and using one on lists would be
        // undefined.
        if (k.color1L) {
            lists.*k.color1L = Pics(c.colourCount);
            lists.*k.color2R = Pics(c.colourCount);
        }
        EXPECT_EQ(SpriteTypeTable::FrameCount(lists, c.kind), c.expected);
    }
}

TEST(SpriteTypeTable, EdgeMarginRoundsTheFirstLeftFrameHalvesToEven)
{
    struct Case {
        int kind;
        int firstWidth;  // 0: empty list
        int expected;
    };
    // Kind 0 takes a quarter of the width and kind 1 a half, equal to their scales. Halves go to
    // the even neighbour: 250 / 4 = 62.5 gives 62, and 258 / 4 = 64.5 gives 64, where rounding up
    // would give 63 and 65. An empty list gives 100, the same as the fixed margin.
    const Case cases[] = {
        {0, 250, 62},   // 62.5
        {0, 254, 64},   // 63.5
        {0, 258, 64},   // 64.5
        {0, 253, 63},   // 63.25
        {0, 400, 100},
        {0, 0, 100},
        {1, 301, 150},  // 150.5
        {1, 303, 152},  // 151.5
        {1, 300, 150},
        {1, 0, 100},
        {2, 640, 100},  // fixed margin for every other kind
        {13, 640, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " width " << c.firstWidth);
        FrameLists lists;
        const KindRow& k = kKinds[c.kind];
        if (c.firstWidth > 0) {
            // The second frame has another width, so measuring any frame but the first would show.
            lists.*k.baseL = {Pic(c.firstWidth, 4), Pic(999, 4)};
            lists.*k.baseR = {Pic(777, 4), Pic(777, 4)};  // the mirrored list is not measured
        }
        EXPECT_EQ(SpriteTypeTable::SpriteWidth(lists, c.kind), c.expected);
    }
}

}  // namespace
