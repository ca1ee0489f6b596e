#include "FormFixture.h"

#include "widgets/TComboBox.h"
#include "widgets/TPictureBox.h"
#include "assets/BackgroundStore.h"
#include "assets/SettingsPreview.h"
#include "engine/StimulusEngine.h"
#include "window/PanelProfiles.h"
#include "profiles/SequencePlayer.h"

#include <QBuffer>

#include <chrono>
#include <functional>
#include <iterator>
#include <thread>

namespace {

// Background n (1..72) is one flat colour whose red step tells it from its
// neighbours; 64 x 36, so it is drawn 1920 x 1080 on the fixture's canvas.
QRgb colourOf(int n)
{
    return qRgb(3 * n, 40, 255 - 3 * n);
}

QByteArray jpeg(QRgb colour, int w = 64, int h = 36)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return buffer.data();
}

// The window on the real loader with every background present; the frame
// loop is driven by the fixture's clock.
class OnDemand : public Form {
protected:
    void SetUp() override
    {
        Form::SetUp();
        for (int n = 1; n <= 72; ++n)
            WriteFile(QString::asprintf("Grafik/hgr%.2d.jpg", n), jpeg(colourOf(n)));
    }

    // The red step of the background the canvas shows now, read from a
    // fresh paint of the whole canvas.
    int shownBackground(TForm1& f)
    {
        QImage sheet(canvas.width, canvas.height, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&sheet);
        f.PaintCanvas(painter, sheet.size());
        painter.end();
        return (qRed(sheet.pixel(canvas.width / 2, canvas.height - 5)) + 1) / 3;
    }

    // The window shown, so that every frame paints the canvas.
    TForm1& Shown()
    {
        TForm1& f = Make();
        f.show();
        QCoreApplication::processEvents();
        return f;
    }

    // One frame-loop pass, 20 ms after the last.
    void frame(TForm1& f)
    {
        clock.now += 20;
        f.GameLoopPass();
    }

    void press(int key) { SendKey(form.get(), key); }
};

}  // namespace

TEST_F(OnDemand, StartUpDecodesOnlyTheChosenBackground)
{
    TForm1& f = Make();
    BackgroundStore& store = f.Backgrounds();
    store.WaitUntilIdle();
    // Before the first frame only the first one's preview.
    EXPECT_EQ(store.HeldCount(), 1);
    EXPECT_FALSE(store.IsPrepared(0));
    EXPECT_EQ(f.ComboBackground->itemText(71), "Hintergrund 72");
    EXPECT_EQ(f.ImagePreview->PictureRect(), QRect(120, 90, 64, 36));  // small enough to show at its own size
    // From the first frame on also its run picture; none of the other 71.
    f.show();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!store.IsPrepared(0) && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        store.WaitUntilIdle();
    }
    ASSERT_TRUE(store.IsPrepared(0)) << "the run picture was not prepared once the window was shown";
    EXPECT_EQ(store.HeldCount(), 2);
    EXPECT_TRUE(store.IsPrepared(0));
    EXPECT_FALSE(store.IsPrepared(1));
}

// Stepping with the arrow keys goes to a neighbour prepared ahead: the new
// background is in the very next frame and no frame waits for it; however
// far it goes, only a few pictures are held.
TEST_F(OnDemand, ArrowKeysSwitchWithoutAFrameWaitingAndHoldFewPictures)
{
    TForm1& f = Shown();
    f.btnStartStopClick();
    BackgroundStore& store = f.Backgrounds();
    store.WaitUntilIdle();
    frame(f);
    EXPECT_EQ(shownBackground(f), 1);
    const int waits = store.FrameWaits();

    struct Step {
        int key;
        int shown;  // background number after the key
    };
    std::vector<Step> steps = {{Qt::Key_Left, 72}, {Qt::Key_Right, 1}};
    for (int n = 2; n <= 72; ++n)
        steps.push_back({Qt::Key_Right, n});
    steps.push_back({Qt::Key_Right, 1});  // wraps round
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shown);
        press(s.key);
        frame(f);
        EXPECT_EQ(shownBackground(f), s.shown);
        EXPECT_EQ(store.FrameWaits(), waits) << "a frame waited for a prepared neighbour";
        EXPECT_LE(store.HeldCount(), 4);  // the current one, its two neighbours, the preview
        store.WaitUntilIdle();            // the new neighbours are ready before the next key
    }
}

// A profile loaded during a run may jump anywhere: its background is in the
// next frame, which waits for it once.
TEST_F(OnDemand, AProfileJumpIsDrawnInTheNextFrame)
{
    const QString profile = WriteFile(
        "Profile/p.json",
        "{\"background_index\":40,\"sprite_index\":0,\"speed\":5,\"count\":40,\"showtime\":0,\"direction_index\":0,"
        "\"variance_index\":0,\"alertness_index\":0,\"verfolger\":false,\"show_timer\":false}");
    TForm1& f = Shown();
    f.btnStartStopClick();
    f.Backgrounds().WaitUntilIdle();
    frame(f);
    const int waits = f.Backgrounds().FrameWaits();
    f.Profiles().LoadSettingsFromJSON(profile);
    ASSERT_EQ(f.Engine().CurrentBackgroundIndex, 40);
    frame(f);
    EXPECT_EQ(shownBackground(f), 41);
    EXPECT_LE(f.Backgrounds().FrameWaits(), waits + 1);
    // The scroll period is the picture's width drawn at the canvas height.
    for (int k = 0; k < 200; ++k)
        frame(f);
    EXPECT_GE(f.Engine().BackOffset, 0.0);
    EXPECT_LE(f.Engine().BackOffset, 1920.0);
}

// A background whose pixels do not decode turns into the substitute when it
// is first needed, and its chooser item says so from then on.
TEST_F(OnDemand, ABrokenBackgroundIsMarkedMissingWhenItIsReached)
{
    QByteArray broken = jpeg(colourOf(2), 800, 600);
    // Keep the header, spoil the first bytes of the picture data.
    const int scan = broken.indexOf("\xFF\xDA");
    ASSERT_GT(scan, 0);
    QByteArray noTables = broken.left(2);
    for (int p = 2; p < scan;) {
        const int length = (static_cast<uchar>(broken[p + 2]) << 8) | static_cast<uchar>(broken[p + 3]);
        if (static_cast<uchar>(broken[p + 1]) != 0xDB)  // leave out the quantisation tables
            noTables += broken.mid(p, 2 + length);
        p += 2 + length;
    }
    noTables += broken.mid(scan);
    WriteFile("Grafik/hgr02.jpg", noTables);

    TForm1& f = Shown();
    EXPECT_EQ(f.ComboBackground->itemText(1), "Hintergrund 2");  // its header is fine
    f.btnStartStopClick();
    press(Qt::Key_Right);
    frame(f);
    EXPECT_EQ(f.ComboBackground->itemText(1), "Hintergrund 2 (fehlt)");
    QImage sheet(canvas.width, canvas.height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&sheet);
    f.PaintCanvas(painter, sheet.size());
    painter.end();
    EXPECT_EQ(QColor(sheet.pixel(960, 1000)), QColor(192, 192, 192));
    // The substitute scrolls with its own period, 1440 on this canvas.
    for (int k = 0; k < 400; ++k)
        frame(f);
    EXPECT_LE(f.Engine().BackOffset, 1440.0);

    f.StopSimulation();
    EXPECT_EQ(f.ImagePreview->PictureRect(), SettingsPreview::FitRect(f.ImagePreview->size(), {800, 600}));
}

// During sequence playback the next entry's profile is read between frames
// and its background prepared with its neighbours before its time is up: the
// change and an arrow key right after it are drawn without a frame waiting.
TEST_F(OnDemand, TheNextEntrysBackgroundIsPreparedBeforeItsTurn)
{
    WriteFile("Profile/a.json", R"({"background_index":40})");
    WriteFile("Profile/b.json", R"({"background_index":10})");
    WriteFile("Profile/c.json", R"({"speed":7})");  // keeps the background
    WriteFile("Profile/d.json", R"({"background_index":99})");  // outside the chooser
    WriteFile("Profile/e.json", "kein JSON");
    const QString sequence = WriteFile(
        "Profile/s.seq", R"({"playlist":[{"file":"a.json","duration":1},{"file":"fehlt.json","duration":1},)"
                         R"({"file":"b.json","duration":1},{"file":"c.json","duration":1},)"
                         R"({"file":"d.json","duration":1},{"file":"e.json","duration":1}]})");
    TForm1& f = Shown();
    BackgroundStore& store = f.Backgrounds();
    f.Profiles().LoadPlaylistFromJSON(sequence);
    ASSERT_TRUE(f.Engine().FPlaylistActive);
    frame(f);  // the first entry's background was not known before: this frame waits
    EXPECT_EQ(shownBackground(f), 41);

    struct Turn {
        const char* entry;
        int ahead;   // named ahead while the entry is shown
        int shown;   // background number shown once it has come
    };
    const Turn turns[] = {
        {"a", 10, 41},   // the missing entry is passed over, as its turn will
        {"b", -1, 11},   // the next one keeps the background: nothing ahead
        {"c", -1, 11},   // outside the chooser: nothing to prepare
        {"d", -1, -1},   // not a profile: nothing ahead
        {"e", 40, -1},   // from the first again
        {"a", 10, 41},
    };
    for (size_t i = 0; i < std::size(turns); ++i) {
        const Turn& t = turns[i];
        SCOPED_TRACE(t.entry);
        QCoreApplication::processEvents();  // between frames
        EXPECT_EQ(store.Ahead(), t.ahead);
        store.WaitUntilIdle();
        if (t.ahead >= 0) {
            for (int slot : {t.ahead - 1, t.ahead, t.ahead + 1})
                EXPECT_TRUE(store.IsPrepared(slot)) << slot;
        }
        if (t.shown > 0) {
            EXPECT_EQ(shownBackground(f), t.shown);
        }
        const int waits = store.FrameWaits();
        const int32_t entry = f.Profiles().Playlist().FPlaylistIndex;
        while (f.Profiles().Playlist().FPlaylistIndex == entry)
            frame(f);
        if (t.ahead >= 0) {
            EXPECT_EQ(shownBackground(f), t.ahead + 1);
            press(Qt::Key_Right);
            frame(f);
            EXPECT_EQ(shownBackground(f), t.ahead + 2);
            EXPECT_EQ(store.FrameWaits(), waits) << "a frame waited for the entry's background";
            press(Qt::Key_Left);
            frame(f);
        }
    }
}

namespace {

// A clock whose reading at the start of a frame-loop pass can stand for a
// long frame.
class StallingClock : public FakeStopwatch {
public:
    int64_t ElapsedMilliseconds() const override
    {
        if (stallOnce) {
            stallOnce = false;
            stall();
        }
        return now;
    }
    std::function<void()> stall;
    mutable bool stallOnce = false;
};

}  // namespace

// The frame loop holds the background workers back while a frame is made:
// in a long frame a new neighbour's decode moves by a piece per MaxHold at
// most, and it finishes between frames.
TEST_F(OnDemand, FramesHoldTheBackgroundDecodesBack)
{
    StallingClock stalling;
    seams.Stopwatch = &stalling;
    // The window reads the clock until it is gone: it goes before the clock.
    const auto windowFirst = [](std::unique_ptr<TForm1>* w) { w->reset(); };
    const std::unique_ptr<std::unique_ptr<TForm1>, decltype(windowFirst)> goesFirst(&form, windowFirst);
    TForm1& f = Shown();
    f.btnStartStopClick();
    BackgroundStore& store = f.Backgrounds();
    store.WaitUntilIdle();
    stalling.now += 20;
    f.GameLoopPass();
    press(Qt::Key_Right);  // background 3 is decoded: the tile's 68 bands of scaling, one piece each
    ASSERT_FALSE(store.IsPrepared(2));

    int64_t piecesInFrame = -1;
    stalling.stall = [&] {
        const int64_t before = store.Counts().pieces;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        piecesInFrame = store.Counts().pieces - before;
    };
    stalling.now += 20;
    stalling.stallOnce = true;
    f.GameLoopPass();
    ASSERT_GE(piecesInFrame, 0) << "the pass did not read the clock";
    // Two workers at most, each a piece per MaxHold and one to start with.
    EXPECT_LE(piecesInFrame, 2 * (40 / BackgroundStore::MaxHold.count() + 2));
    store.WaitUntilIdle();
    EXPECT_TRUE(store.IsPrepared(2));
}
