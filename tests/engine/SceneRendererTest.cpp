// Scene geometry and the time overlay, checked on the recorded draw calls.

#include "SceneRendererRig.h"

#include "engine/SpriteTypeTable.h"

#include <cmath>
#include <limits>

using namespace scenetest;

namespace {

class SceneRendererTest : public RendererRig {
protected:
    // The picture the renderer draws for `frame` at `scale`: the frame itself,
    // or its copy prepared at the drawn size.
    const SkImage* DrawnAs(const ISkImage& frame, double scale) const
    {
        // Looks into what the renderer holds at this moment, so call it after the frame has been
        // recorded. A 200 x 120 frame at scale 0.5 is looked up as 100 x 60.
        return renderer->Prepared().Find(*frame, frame->width() * scale, frame->height() * scale);
    }
};

// Takes every image call for a tile, so it suits only scenes that draw nothing but the background.
std::vector<float> TileLefts(const RecordingCanvas& rec)
{
    std::vector<float> lefts;
    for (const Op& op : rec.Of(Op::Image))
        lefts.push_back(op.rect.Left);
    return lefts;
}

// ---------------------------------------------------------------- background

struct TileCase {
    int picW, picH;
    double backOffset;
    std::vector<float> lefts;
};

TEST_F(SceneRendererTest, BackgroundTilesAbutFromMinusBackOffset)
{
    // At height 1080 an 800 x 600 picture becomes 1440 wide. With offset 1000 the second tile ends
    // at 1880, 40 pixels short of the canvas edge, so a third is needed. A 1600 x 900 picture
    // becomes 1920 wide and covers the canvas alone until the offset moves it.
    const TileCase cases[] = {
        {800, 600, 0, {0, 1440}},
        {800, 600, 1000, {-1000, 440, 1880}},
        {1600, 900, 0, {0}},
        {1600, 900, 100, {-100, 1820}},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picW << "x" << c.picH << " offset " << c.backOffset);
        engine.Frames.BackgroundImages = {Solid(c.picW, c.picH, 0xFF336699)};
        engine.CurrentBackgroundIndex = 0;
        engine.BackOffset = c.backOffset;
        const RecordingCanvas rec = Record();

        EXPECT_EQ(TileLefts(rec), c.lefts);
        // Worked out in double and narrowed once, so that the exact comparisons below hold.
        const float tileW = float(double(c.picW) / c.picH * 1080);
        const std::vector<Op> tiles = rec.Of(Op::Image);
        for (size_t i = 0; i < tiles.size(); ++i) {
            EXPECT_EQ(tiles[i].rect.Right, tiles[i].rect.Left + tileW);
            EXPECT_EQ(tiles[i].rect.Top, 0);
            EXPECT_EQ(tiles[i].rect.Bottom, 1080);
            if (i + 1 < tiles.size()) {
                EXPECT_EQ(tiles[i].rect.Right, tiles[i + 1].rect.Left) << "tiles must abut";
            }
        }
        ASSERT_FALSE(tiles.empty());
        // Together with the abutting edges this shows that the row covers the canvas up to its
        // right end.
        EXPECT_GE(tiles.back().rect.Right, 1920);
    }
}

TEST_F(SceneRendererTest, ScaledBackgroundIsReusedUntilPictureOrHeightChanges)
{
    engine.Frames.BackgroundImages = {Solid(800, 600, 0xFF336699), Solid(800, 600, 0xFF996633)};
    engine.CurrentBackgroundIndex = 0;

    // The pointer stays usable after the temporary recording is gone, because the renderer, not
    // the recording, holds the scaled picture.
    const SkImage* first = Record().Of(Op::Image).at(0).image;
    EXPECT_EQ(first->width(), 1440);
    EXPECT_EQ(first->height(), 1080);
    const qint64 key = first->image().cacheKey();

    // Same picture and height: the very same picture again, so a texture
    // cache keyed by the picture keeps hitting.
    engine.BackOffset = 321.5;
    const SkImage* again = Record().Of(Op::Image).at(0).image;
    EXPECT_EQ(again, first);
    // The address alone would not reveal a picture repainted in place. QImage gives changed
    // contents a new cache key, so an equal key means untouched pixels.
    EXPECT_EQ(again->image().cacheKey(), key);

    // Another background: rebuilt from that picture.
    engine.CurrentBackgroundIndex = 1;
    const SkImage* other = Record().Of(Op::Image).at(0).image;
    // Both backgrounds have the same size, so only the colour tells which one the scaled picture
    // was made from.
    EXPECT_EQ(other->image().pixel(10, 10), 0xFF996633u);

    // Another canvas height: rebuilt at that height.
    canvas.height = 540;
    const std::vector<Op> tiles = Record().Of(Op::Image);
    EXPECT_EQ(tiles.at(0).image->height(), 540);
    // 800 / 600 * 540 = 720.
    EXPECT_EQ(tiles.at(0).image->width(), 720);
    EXPECT_EQ(tiles.at(0).rect.Bottom, 540);

    // The entry replaced by a new picture at the same index.
    engine.Frames.BackgroundImages[1] = Solid(800, 600, 0xFF00FF00);
    // Index and height are unchanged here, so a cache that compared only those two would still
    // show the old 0xFF996633.
    EXPECT_EQ(Record().Of(Op::Image).at(0).image->image().pixel(10, 10), 0xFF00FF00u);
}

TEST_F(SceneRendererTest, FractionalTileWidthIsBlittedWithoutGaps)
{
    // 1333.33 px tiles: each drawn at its own size (1334 columns) from a whole
    // pixel, each starting at or before the previous one's end.
    canvas.height = 1000;
    engine.Frames.BackgroundImages = {Solid(800, 600, 0xFF336699)};
    engine.CurrentBackgroundIndex = 0;
    // With offset 0 the second tile belongs at 1333.33 and goes to 1333, one column under the
    // first tile's end at 1334. With offset 0.6 the first goes to -1 and ends at 1333, exactly
    // where the second starts.
    for (double offset : {0.0, 0.4, 0.5, 0.6, 333.7, 1333.2}) {
        SCOPED_TRACE(offset);
        engine.BackOffset = offset;
        const std::vector<Op> tiles = Record().Of(Op::Image);
        ASSERT_FALSE(tiles.empty());
        EXPECT_LE(tiles.front().rect.Left, 0);
        EXPECT_GE(tiles.back().rect.Right, 1920);
        for (size_t i = 0; i < tiles.size(); ++i) {
            const Op& t = tiles[i];
            // A whole-pixel corner and the picture's own size mean a plain copy without
            // resampling.
            EXPECT_EQ(t.rect.Left, std::floor(t.rect.Left));
            EXPECT_EQ(t.rect.Width(), t.image->width());
            EXPECT_EQ(t.rect.Height(), t.image->height());
            // Each corner is rounded from its exact position, so the error stays within half a
            // pixel and does not add up along the row.
            EXPECT_NEAR(t.rect.Left, -offset + 1333.3333 * double(i), 0.5);
            if (i > 0) {
                EXPECT_LE(t.rect.Left, tiles[i - 1].rect.Right);
                // An overlap of one column is the most that rounding can cause; a larger one would
                // mean a misplaced tile.
                EXPECT_GE(t.rect.Left, tiles[i - 1].rect.Right - 1);
            }
        }
    }
}

TEST_F(SceneRendererTest, WhiteClearOnlyWhereTheBackgroundDoesNotCoverTheCanvas)
{
    QImage translucent(800, 600, QImage::Format_ARGB32);
    translucent.fill(QColor::fromRgba(0xFF336699));
    // A single pixel with alpha 0x80 must be enough to require the white ground. The solid
    // pictures also use a format with an alpha channel, so the decision has to rest on the pixels,
    // not on the format.
    translucent.setPixel(400, 300, 0x80336699);
    struct Case {
        const char* what;
        ISkImage background;
        double backOffset;
        bool cleared;
    };
    // The offsets sit on the rounding limit, where halves go up. A first tile at 0.49 goes to 0
    // and covers column 0; at 0.5 it goes to 1 and leaves that column bare. With offset 1439.5 the
    // first tile goes to -1439 and the second from 0.5 to 1, so they still meet.
    const Case cases[] = {
        {"opaque tiles", Solid(800, 600, 0xFF336699), 0, false},
        {"opaque tiles, first one left of the canvas", Solid(800, 600, 0xFF336699), 1439.5, false},
        {"opaque tiles rounded to start at x = 0", Solid(800, 600, 0xFF336699), -0.49, false},
        {"first tile starts at x = 1", Solid(800, 600, 0xFF336699), -0.5, true},
        {"one translucent pixel", SkImage::Make(translucent), 0, true},
        {"tile too large to prepare, stretched", Solid(4000, 2, 0xFF336699), 0, true},
        {"no picture", nullptr, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.Frames.BackgroundImages = {c.background};
        engine.CurrentBackgroundIndex = 0;
        engine.BackOffset = c.backOffset;
        const RecordingCanvas rec = Record();
        const std::vector<Op> clears = rec.Of(Op::Clear);
        ASSERT_EQ(clears.size(), c.cleared ? 1u : 0u);
        if (c.cleared) {
            // A clear after the tiles would wipe them out, so the count alone is not enough.
            EXPECT_EQ(rec.ops.front().kind, Op::Clear) << "white goes under the background";
            EXPECT_EQ(clears[0].color, TAlphaColors::White);
        }
    }
}

TEST_F(SceneRendererTest, DegenerateBackgroundsEndTheTileRow)
{
    struct Case {
        const char* what;
        int canvasW, canvasH;
        double backOffset;
        // An upper bound, not an exact count: the main point is that the row ends at all. A tile
        // width of 0, or an edge that no step can move, would otherwise repeat the same tile
        // forever.
        size_t maxTiles;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Near 1e12 single-precision values lie 65536 apart, so adding 1440 changes nothing. At 1e6
    // the step still counts: 694 tiles lie wholly to the left, and the visible ones start at -640
    // and 800.
    const Case cases[] = {
        {"zero canvas height gives tile width 0", 1920, 0, 0, 0},
        {"offset +inf", 1920, 1080, inf, 0},
        {"offset -inf", 1920, 1080, -inf, 0},
        {"offset NaN", 1920, 1080, std::nan(""), 0},
        {"offset too large for the width to move the edge", 1920, 1080, 1e12, 0},
        {"offset far out but reachable", 1920, 1080, 1e6, 3},
    };
    engine.Frames.BackgroundImages = {Solid(800, 600, 0xFF336699)};
    engine.CurrentBackgroundIndex = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.width = c.canvasW;
        canvas.height = c.canvasH;
        engine.BackOffset = c.backOffset;
        EXPECT_LE(Record().Of(Op::Image).size(), c.maxTiles);
    }
}

TEST_F(SceneRendererTest, HugeTileIsDrawnFromThePictureWithoutAScaledCopy)
{
    // 4000 x 2 scaled to 1080 px high would be 2.16 million pixels wide.
    engine.Frames.BackgroundImages = {Solid(4000, 2, 0xFF336699)};
    engine.CurrentBackgroundIndex = 0;
    const std::vector<Op> tiles = Record().Of(Op::Image);
    // One tile is already wider than the canvas, so the row stops after it.
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].image, engine.Frames.BackgroundImages[0].get());
    EXPECT_EQ(tiles[0].rect, (TRectF{0, 0, 2160000, 1080}));
}

TEST_F(SceneRendererTest, MissingBackgroundLeavesWhiteAndDrawsStimuli)
{
    engine.Frames.FischFrames_L = {Solid(200, 120, 0xFF0000FF)};
    // The stimulus stays in the engine for all three cases, and its picture is the only one
    // expected.
    AddSprite(10, 20, 0.5);
    struct Case {
        int32_t index;
        ImageList backgrounds;
    };
    // In turn: a negative index, an index equal to the list's size, and a valid index whose entry
    // holds no picture.
    const Case cases[] = {
        {-1, {Solid(800, 600, 0xFF336699)}},
        {1, {Solid(800, 600, 0xFF336699)}},
        {0, {nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        engine.Frames.BackgroundImages = c.backgrounds;
        engine.CurrentBackgroundIndex = c.index;
        const RecordingCanvas rec = Record();
        // Checks only the colour of the clears there are; whether one is needed is tested
        // separately above.
        for (const Op& op : rec.Of(Op::Clear))
            EXPECT_EQ(op.color, TAlphaColors::White);
        const std::vector<Op> images = rec.Of(Op::Image);
        // Exactly one image means that no tile was drawn and that the missing background did not
        // stop the later layers.
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].image, DrawnAs(engine.Frames.FischFrames_L[0], 0.5));
    }
}

// ------------------------------------------------------------------- stimuli

TEST_F(SceneRendererTest, StimulusIsDrawnAtItsCornerScaledInListOrder)
{
    // Corners land on the nearest whole pixel, halves up.
    engine.Frames.FischFrames_L = {Solid(200, 120, 0xFF0000FF), Solid(90, 30, 0xFF00FF00)};
    // 200 x 120 at 0.5 gives 100 x 60, so the rectangle runs from (10, 20) to (110, 80).
    AddSprite(10, 20, 0.5);
    // The corner (-35.25, 700.5) rounds to (-35, 701). The 90 x 30 frame doubles to 180 x 60,
    // which puts the far corner at (145, 761). The size is added after rounding, so the picture is
    // not stretched by a pixel.
    AddSprite(-35.25, 700.5, 2.0, 0, 1);
    AddSprite(0, 0, 1.0, 0, 2);   // frame index past the list: left out
    AddSprite(0, 0, 1.0, 0, -1);  // negative frame index: left out

    const std::vector<Op> images = Record().Of(Op::Image);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].image, DrawnAs(engine.Frames.FischFrames_L[0], 0.5));
    EXPECT_EQ(images[0].rect, (TRectF{10, 20, 110, 80}));
    EXPECT_EQ(images[1].image, DrawnAs(engine.Frames.FischFrames_L[1], 2.0));
    EXPECT_EQ(images[1].rect, (TRectF{-35, 701, 145, 761}));
    for (const Op& op : images) {
        ASSERT_NE(op.image, nullptr);
        EXPECT_EQ(op.rect.Width(), op.image->width()) << "drawn at its own size";
        EXPECT_EQ(op.rect.Height(), op.image->height());
    }
}

TEST_F(SceneRendererTest, ListFollowsDirectionAndColourVariant)
{
    // Every list of the two colour kinds and of "Hummel" holds its own picture.
    FrameLists& f = engine.Frames;
    // Pointers to members let the loop fill the lists and the cases name them without copying any
    // list.
    ImageList FrameLists::*const all[] = {
        &FrameLists::FischFrames_L, &FrameLists::FischFrames_R, &FrameLists::FischFrames_Red_L,
        &FrameLists::FischFrames_Red_R, &FrameLists::FischFrames_Blue_L, &FrameLists::FischFrames_Blue_R,
        &FrameLists::Schmetterling2Frames_L, &FrameLists::Schmetterling2Frames_R,
        &FrameLists::Schmetterling2Frames_Red_L, &FrameLists::Schmetterling2Frames_Red_R,
        &FrameLists::Schmetterling2Frames_Green_L, &FrameLists::Schmetterling2Frames_Green_R,
        &FrameLists::HummelFrames_L, &FrameLists::HummelFrames_R,
    };
    // All pictures look alike, but each Solid call makes its own object, so the address identifies
    // both the list and the frame.
    for (auto member : all)
        f.*member = {Solid(10, 10, 0xFF000000), Solid(10, 10, 0xFF000000)};

    struct Case {
        int32_t kind, direction, variant;
        ImageList FrameLists::*expected;
    };
    // Direction 1 selects the _R lists and -1 the _L lists. Variant 2 means blue for kind 1 but
    // green for kind 3. Variant 7 has no list and falls back to the plain one, and kind 0 ignores
    // the variant.
    const Case cases[] = {
        {1, 1, 2, &FrameLists::FischFrames_Blue_R},
        {1, -1, 2, &FrameLists::FischFrames_Blue_L},
        {1, 1, 0, &FrameLists::FischFrames_R},
        {1, -1, 1, &FrameLists::FischFrames_Red_L},
        {1, 1, 7, &FrameLists::FischFrames_R},
        {3, 1, 2, &FrameLists::Schmetterling2Frames_Green_R},
        {3, -1, 1, &FrameLists::Schmetterling2Frames_Red_L},
        {0, 1, 2, &FrameLists::HummelFrames_R},
        {0, -1, 1, &FrameLists::HummelFrames_L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " direction " << c.direction << " variant "
                                        << c.variant);
        engine.CurrentSpriteType = c.kind;
        engine.MoveDirection = c.direction;
        engine.ActiveSprites.clear();
        // Uses frame 1, so a renderer that drew the first frame regardless would fail.
        AddSprite(0, 0, 1.0, c.variant, 1);
        const std::vector<Op> images = Record().Of(Op::Image);
        ASSERT_EQ(images.size(), 1u);
        // At scale 1.0 the frame itself is drawn, so it is compared directly and not looked up
        // among the prepared copies.
        EXPECT_EQ(images[0].image, (f.*c.expected)[1].get());
    }
}

TEST_F(SceneRendererTest, KindOutsideTableDrawsNoStimuliButTheOtherLayers)
{
    engine.Frames.FischFrames_L = {Solid(10, 10, 0xFF000000)};
    engine.Frames.VerfolgerFrames = {Solid(40, 40, 0xFF000000)};
    AddSprite(0, 0);
    engine.VerfolgerObj = std::make_unique<TSpriteObj>(50, 60, 0, 1.5, 0);
    engine.AlertnessVars.ActiveMode = 1;
    engine.AlertnessVars.IsVisible = true;

    // The sprite and a filled fish list are still there, so only the kind keeps the stimulus from
    // being drawn.
    engine.CurrentSpriteType = -1;
    const RecordingCanvas rec = Record(true);
    const std::vector<Op> images = rec.Of(Op::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].image, DrawnAs(engine.Frames.VerfolgerFrames[0], 1.5));
    // Mode 1 has no pictures loaded here, which is why the figure appears as a rectangle.
    EXPECT_EQ(rec.Of(Op::Rect).size(), 2u);  // substitute square and time box
    EXPECT_EQ(rec.Of(Op::Text).size(), 1u);
}

// ---------------------------------------------------- pursuit target, figure

TEST_F(SceneRendererTest, PursuitTargetIsDrawnOverStimuliOutsideItsPause)
{
    engine.Frames.FischFrames_L = {Solid(10, 10, 0xFF000000)};
    engine.Frames.VerfolgerFrames = {Solid(40, 20, 0xFF000000), Solid(40, 20, 0xFF000000)};
    AddSprite(0, 0);
    AddSprite(5, 5);
    // x = 100.5 rounds up to 101, and 40 x 20 at scale 1.5 gives 60 x 30, hence the rectangle from
    // (101, 300) to (161, 330).
    engine.VerfolgerObj = std::make_unique<TSpriteObj>(100.5, 300, 0, 1.5, 0);
    engine.VerfolgerObj->FrameIndex = 1;

    struct Case {
        double respawn;
        int32_t frame;
        bool drawn;
    };
    // Any timer above 0 hides the target, even 0.001; 0 and negative values show it. The last two
    // cases have no pause, but their frame index lies outside the list of two.
    const Case cases[] = {{2.0, 1, false}, {0.001, 1, false}, {0, 1, true}, {-0.5, 1, true},
                          {0, 2, false},   {0, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "respawn " << c.respawn << " frame " << c.frame);
        engine.FVerfolgerRespawnTimer = c.respawn;
        engine.VerfolgerObj->FrameIndex = c.frame;
        const std::vector<Op> images = Record().Of(Op::Image);
        // The two stimuli are drawn in either case, so a hidden target leaves 2 images.
        ASSERT_EQ(images.size(), c.drawn ? 3u : 2u);
        if (c.drawn) {
            // The target must come last to lie over the stimuli. Both of its frames look the same,
            // so the address shows that frame 1 was used.
            EXPECT_EQ(images.back().image, DrawnAs(engine.Frames.VerfolgerFrames[1], 1.5));
            EXPECT_EQ(images.back().rect, (TRectF{101, 300, 161, 330}));
        }
    }
    // Without a target object the pause timer at 0 must not lead to any drawing.
    engine.VerfolgerObj.reset();
    engine.FVerfolgerRespawnTimer = 0;
    EXPECT_EQ(Record().Of(Op::Image).size(), 2u);
}

TEST_F(SceneRendererTest, AlertnessFigureAtOneAndAHalfOrRedSubstitute)
{
    engine.Frames.AlertnessSternFrames = {Solid(40, 20, 0xFF000000)};
    engine.Frames.AlertnessSmileyFrames = {Solid(40, 20, 0xFF000000), nullptr};
    TAlertnessState& a = engine.AlertnessVars;
    a.X = 300;
    a.Y = 200;

    // The substitute is 100 x 100 whatever the pictures measure, while the 40 x 20 figure is
    // scaled by 1.5 to 60 x 30. Both start at the state's X and Y.
    const TRectF square{300, 200, 400, 300};
    const TRectF figure{300, 200, 360, 230};
    struct Case {
        const char* what;
        int32_t mode;
        bool visible;
        int32_t frame;
        const ImageList* list;  // expected picture's list, nullptr: none
        bool substitute;
    };
    // Mode 0 or an invisible figure draws nothing. In any other case a picture that cannot be
    // found, whether for an empty list, a frame index out of range, an empty entry or an unknown
    // mode, is replaced by the square.
    const Case cases[] = {
        {"star", 1, true, 0, &engine.Frames.AlertnessSternFrames, false},
        {"kite, empty list", 2, true, 0, nullptr, true},
        {"kite, not visible", 2, false, 0, nullptr, false},
        {"star, frame past the list", 1, true, 1, nullptr, true},
        {"star, negative frame", 1, true, -1, nullptr, true},
        {"smiley, entry without picture", 3, true, 1, nullptr, true},
        {"mode above 3", 4, true, 0, nullptr, true},
        {"off", 0, true, 0, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a.ActiveMode = c.mode;
        a.IsVisible = c.visible;
        a.FrameIndex = c.frame;
        const RecordingCanvas rec = Record();
        const std::vector<Op> images = rec.Of(Op::Image);
        const std::vector<Op> rects = rec.Of(Op::Rect);
        // Figure and substitute exclude each other, so both counts are checked in every case.
        ASSERT_EQ(images.size(), c.list ? 1u : 0u);
        if (c.list) {
            EXPECT_EQ(images[0].image, DrawnAs((*c.list)[0], 1.5));
            EXPECT_EQ(images[0].rect, figure);
        }
        ASSERT_EQ(rects.size(), c.substitute ? 1u : 0u);
        if (c.substitute) {
            EXPECT_EQ(rects[0].rect, square);
            EXPECT_EQ(rects[0].color, TAlphaColors::Red);
        }
    }
}

TEST_F(SceneRendererTest, LayersComeInOrderAndNothingWhenNotRunning)
{
    // The picture has exactly the canvas size, so it is drawn itself and no scaled copy is made.
    engine.Frames.BackgroundImages = {Solid(1920, 1080, 0xFF336699)};
    engine.CurrentBackgroundIndex = 0;
    engine.Frames.FischFrames_L = {Solid(10, 10, 0xFF000000)};
    engine.Frames.VerfolgerFrames = {Solid(10, 10, 0xFF000000)};
    AddSprite(0, 0);
    engine.VerfolgerObj = std::make_unique<TSpriteObj>(0, 0, 0, 1.5, 0);
    engine.AlertnessVars.ActiveMode = 2;
    engine.AlertnessVars.IsVisible = true;

    const RecordingCanvas rec = Record(true);
    std::vector<Op::Kind> kinds;
    for (const Op& op : rec.ops)
        kinds.push_back(op.kind);
    // The opaque background covers the canvas, so nothing is cleared first.
    EXPECT_EQ(kinds, (std::vector<Op::Kind>{Op::Image, Op::Image, Op::Image, Op::Rect, Op::Rect, Op::Text}));
    EXPECT_EQ(rec.ops[0].image, engine.Frames.BackgroundImages[0].get());
    EXPECT_EQ(rec.ops[1].image, engine.Frames.FischFrames_L[0].get());
    EXPECT_EQ(rec.ops[2].image, DrawnAs(engine.Frames.VerfolgerFrames[0], 1.5));
    // The substitute square and the time box are both rectangles, so their colours show which one
    // comes first.
    EXPECT_EQ(rec.ops[3].color, TAlphaColors::Red);
    EXPECT_EQ(rec.ops[4].color, TAlphaColors::White);
    EXPECT_EQ(rec.ops[5].color, TAlphaColors::Black);

    // The same full scene, now stopped: a single white clear remains, and even the requested time
    // overlay is left out.
    engine.IsRunning = false;
    const RecordingCanvas idle = Record(true);
    ASSERT_EQ(idle.ops.size(), 1u);
    EXPECT_EQ(idle.ops[0].kind, Op::Clear);
    EXPECT_EQ(idle.ops[0].color, TAlphaColors::White);
}

// -------------------------------------------------------------- time overlay

class TimeOverlayTest : public RendererRig {
protected:
    // The overlay's text after a frame `elapsedMS` into a run started at 5000.
    QString TextAt(int64_t elapsedMS)
    {
        // A start other than 0 makes sure that the elapsed time is shown and not the clock itself.
        engine.FSessionStartTick = 5000;
        clock.now = 5000 + elapsedMS;
        const std::vector<Op> texts = Record(true).Of(Op::Text);
        return texts.size() == 1 ? texts[0].text : QStringLiteral("<none>");
    }
};

TEST_F(TimeOverlayTest, TextIsMinutesAndSeconds)
{
    // Seconds are cut off, not rounded: 59999 ms is still 00:59. Minutes run on past 59 and may
    // take three digits: 7507 s = 125 * 60 + 7. A clock that is behind the start counts as 0.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00"},         {999, "00:00"},        {59999, "00:59"}, {60000, "01:00"},
        {6000000, "100:00"},  {7507000, "125:07"},   {-1, "00:00"},    {-4999, "00:00"},
    };
    for (const auto& [ms, text] : cases) {
        SCOPED_TRACE(ms);
        // A new renderer for each case keeps text cached by the case before from hiding a wrong
        // result.
        renderer = std::make_unique<SceneRenderer>();
        EXPECT_EQ(TextAt(ms), QString::fromLatin1(text));
        EXPECT_EQ(renderer->LastTimeStr(), QString::fromLatin1(text));
    }
}

TEST_F(TimeOverlayTest, CacheStartsAtZeroAndIsBuiltOncePerSecond)
{
    EXPECT_EQ(renderer->LastTimeStr(), QStringLiteral("00:00"));
    // -1 stands for no second built yet, although the text already reads 00:00.
    EXPECT_EQ(renderer->LastElapsedSec(), -1);

    EXPECT_EQ(TextAt(12300), QStringLiteral("00:12"));
    EXPECT_EQ(renderer->LastElapsedSec(), 12);
    // A text built again would compare equal but normally sit in another buffer, so the address of
    // its characters is compared too.
    const QChar* built = renderer->LastTimeStr().constData();
    for (int64_t ms : {12500, 12700, 12900}) {
        EXPECT_EQ(TextAt(ms), QStringLiteral("00:12"));
        EXPECT_EQ(renderer->LastTimeStr().constData(), built) << "rebuilt at " << ms;
    }
    // The cached text gives way as soon as the whole second changes, here from 12 to 13.
    EXPECT_EQ(TextAt(13000), QStringLiteral("00:13"));
    EXPECT_EQ(renderer->LastElapsedSec(), 13);
}

TEST_F(TimeOverlayTest, TextFromAnotherMinuteIsNotReused)
{
    // Overlay off for a minute, or a new run, at the same second of the minute.
    EXPECT_EQ(TextAt(72500), QStringLiteral("01:12"));
    EXPECT_EQ(TextAt(12600), QStringLiteral("00:12"));
    EXPECT_EQ(TextAt(192100), QStringLiteral("03:12"));
}

TEST_F(TimeOverlayTest, BoxAndTextPlacementFollowDirection)
{
    for (int32_t direction : {-1, 1}) {
        SCOPED_TRACE(direction);
        engine.MoveDirection = direction;
        engine.FSessionStartTick = 0;
        // 754 s = 12 * 60 + 34.
        clock.now = 754000;  // 12:34
        const RecordingCanvas rec = Record(true);
        const std::vector<Op> rects = rec.Of(Op::Rect);
        const std::vector<Op> texts = rec.Of(Op::Text);
        ASSERT_EQ(rects.size(), 1u);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, QStringLiteral("12:34"));

        // Measured with the renderer's own font, so the expected positions hold whichever font the
        // system supplies.
        const double textW = renderer->TimeFont().MeasureText(texts[0].text);
        // Guards the checks below: with a width near 0 the right-aligned position would say little
        // about whether the text was measured.
        ASSERT_GT(textW, 20);
        // The text keeps 20 pixels from the edge, on the left for direction -1 and otherwise on
        // the right. The box adds 5 on each side, so it starts at x = 15 or ends at 1920 - 15 =
        // 1905.
        const double tx = direction == -1 ? 20 : 1920 - textW - 20;
        EXPECT_EQ(rects[0].rect, TRectF::Create(tx - 5, 15, tx + textW + 5, 49));
        EXPECT_EQ(rects[0].color, TAlphaColors::White);
        // The canvas takes its coordinates as float, so the expected value is narrowed in the same
        // way before the exact comparison.
        EXPECT_EQ(texts[0].x, float(tx));
        EXPECT_EQ(texts[0].y, 40);
        EXPECT_EQ(texts[0].color, TAlphaColors::Black);
    }
    EXPECT_TRUE(Record(false).Of(Op::Text).empty());
}

}  // namespace
