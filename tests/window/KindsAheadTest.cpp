#include "FormFixture.h"

#include "widgets/TComboBox.h"
#include "engine/SceneRenderer.h"
#include "engine/SpriteTypeTable.h"
#include "engine/StimulusEngine.h"
#include "window/PanelProfiles.h"

namespace {

constexpr int kVogel = 6;  // drawn at 0.8
constexpr int kSmiley = 7;
constexpr int kAuto = 8;   // drawn at 0.8

// A window whose kinds 6 and 8 have pictures that are drawn from copies;
// the frame loop is driven by the fixture's clock.
class KindsAhead : public Form {
protected:
    void SetUp() override
    {
        Form::SetUp();
        for (int n = 1; n <= 3; ++n) {
            WritePicture(QStringLiteral("Grafik/Vogel/%1.png").arg(n), 50, 40);
            WritePicture(QStringLiteral("Grafik/Auto/%1.png").arg(n), 60, 30);
        }
    }

    // Every picture of `kind` moving in `direction` has its copy.
    bool Ready(TForm1& f, int kind, int direction)
    {
        const double scale = SpriteTypeTable::Row(kind).Scale;
        const ImageList* list = SpriteTypeTable::DrawList(f.Engine().Frames, kind, direction, 0);
        if (!list || list->empty())
            return false;
        for (const ISkImage& frame : *list)
            if (!f.Renderer()->Prepared().Find(*frame, frame->width() * scale, frame->height() * scale))
                return false;
        return true;
    }
};

}  // namespace

// Between frames the window makes the copies of the kinds the arrow keys
// step to, a few a frame, so the frame after the key makes none; the same
// for the kind of the next sequence entry, in its direction.
TEST_F(KindsAhead, TheKindsASwitchBringsArePreparedBetweenFrames)
{
    TForm1& f = Make();
    f.ComboSprite->SetItemIndex(kSmiley);
    f.btnStartStopClick();
    EXPECT_FALSE(Ready(f, kVogel, -1));
    RunFor(f, 200);
    EXPECT_TRUE(Ready(f, kVogel, -1));
    EXPECT_TRUE(Ready(f, kAuto, -1));
    EXPECT_FALSE(Ready(f, kAuto, 1)) << "only the direction of the run";

    for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}) {
        SCOPED_TRACE(key == Qt::Key_Up ? "up" : "down");
        const size_t copies = f.Renderer()->Prepared().Count();
        SendKey(&f, key);
        clock.now += 20;
        f.GameLoopPass();
        EXPECT_EQ(f.Renderer()->Prepared().Count(), copies) << "the frame after the key made a copy";
        RunFor(f, 200);
    }
    ASSERT_EQ(f.Engine().CurrentSpriteType, kAuto);

    // The next entry brings Vogel moving rightwards.
    WriteFile("Profile/a.json", R"({"sprite_index":0})");
    WriteFile("Profile/b.json", R"({"sprite_index":6,"direction_index":1})");
    f.Profiles().LoadPlaylistFromJSON(WriteFile("Profile/s.seq", R"({"playlist":[{"file":"a.json","duration":1},)"
                                                      R"({"file":"b.json","duration":1}]})"));
    QCoreApplication::processEvents();  // the next entry is read between frames
    RunFor(f, 200);
    EXPECT_TRUE(Ready(f, kVogel, 1));
    const size_t copies = f.Renderer()->Prepared().Count();
    while (f.Engine().CurrentSpriteType != kVogel)
        RunFor(f, 20);
    EXPECT_EQ(f.Engine().MoveDirection, 1);
    EXPECT_EQ(f.Renderer()->Prepared().Count(), copies) << "the entry's frame made a copy";
}
