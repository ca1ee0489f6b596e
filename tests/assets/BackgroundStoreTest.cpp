#include "assets/BackgroundStore.h"

#include "support/CraftedPictures.h"
#include "support/Fakes.h"
#include "folders/DataFolders.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

QByteArray jpegOf(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return buffer.data();
}

QImage solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A JPEG whose header reads as a picture of its size but whose pixels do not
// decode: its quantisation tables are left out.
QByteArray brokenPixels(int w, int h)
{
    const QByteArray jpeg = jpegOf(solid(w, h, qRgb(0, 0, 255)));
    QByteArray out = jpeg.left(2);
    for (int p = 2; p + 4 <= jpeg.size();) {
        const auto marker = static_cast<uchar>(jpeg[p + 1]);
        if (marker == 0xDA) {  // start of scan: the rest is data
            out += jpeg.mid(p);
            break;
        }
        const int length = (static_cast<uchar>(jpeg[p + 2]) << 8) | static_cast<uchar>(jpeg[p + 3]);
        if (marker != 0xDB)
            out += jpeg.mid(p, 2 + length);
        p += 2 + length;
    }
    return out;
}

// Colours a JPEG round trip keeps: each channel within a few steps.
bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 6 && std::abs(qGreen(a) - qGreen(b)) <= 6 &&
           std::abs(qBlue(a) - qBlue(b)) <= 6;
}

bool isSilver(const ISkImage& image)
{
    return image && image->image().pixel(0, 0) == qRgb(192, 192, 192) &&
           image->image().pixel(image->width() - 1, image->height() - 1) == qRgb(192, 192, 192);
}

class Store : public ::testing::Test {
protected:
    void put(const QString& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path()));
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void putSlot(int number, const QByteArray& bytes) { put(QString::asprintf("Grafik/hgr%.2d.jpg", number), bytes); }
    // Every slot one flat colour whose red step (3 per slot number) tells it from the others.
    void putEverySlot()
    {
        for (int n = 1; n <= 72; ++n)
            putSlot(n, jpegOf(solid(64, 36, qRgb(3 * n, 0, 255 - 3 * n))));
    }
    // The slot (0-based) a picture of putEverySlot shows at (x, y).
    static int slotShown(const ISkImage& image, int x = 5, int y = 5)
    {
        return image ? (qRed(image->image().pixel(x, y)) + 1) / 3 - 1 : -1;
    }

    BackgroundStore& make(int workers = 1)
    {
        store = std::make_unique<BackgroundStore>(DataFolders::Portable(dir.path()), canvas, workers);
        store->OnMissing = [this](int index) { missingCalls.push_back(index); };
        return *store;
    }

    QTemporaryDir dir;
    FixedCanvas canvas{1920, 1080};
    std::unique_ptr<BackgroundStore> store;
    std::vector<int> missingCalls;
};

}  // namespace

TEST_F(Store, NamesAndSizesComeFromTheHeadersAlone)
{
    putSlot(1, jpegOf(solid(1600, 1200, qRgb(0, 0, 255))));
    put("Grafik/hgr7.jpg", jpegOf(solid(16, 16, qRgb(0, 0, 255))));  // not background 7
    putSlot(8, "damaged header");
    ASSERT_TRUE(QDir(dir.path()).mkpath("Grafik/hgr09.jpg"));  // a folder is no file
    putSlot(10, brokenPixels(40, 30));
    putSlot(72, jpegOf(solid(20, 10, qRgb(0, 0, 255))));
    put("Grafik/hgr73.jpg", jpegOf(solid(30, 10, qRgb(0, 0, 255))));
    BackgroundStore& s = make();

    struct Slot {
        int number;
        QSize size;
        bool missing;
    };
    const Slot cases[] = {
        {1, {1600, 1200}, false}, {2, {800, 600}, true},  {7, {800, 600}, true},   {8, {800, 600}, true},
        {9, {800, 600}, true},    {10, {40, 30}, false},  {71, {800, 600}, true},  {72, {20, 10}, false},
    };
    const QStringList items = s.ItemTexts();
    ASSERT_EQ(items.size(), 72);
    for (const Slot& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(s.PictureSize(c.number - 1), c.size);
        EXPECT_EQ(s.IsMissing(c.number - 1), c.missing);
        EXPECT_EQ(items[c.number - 1], QStringLiteral("Hintergrund %1").arg(c.number) +
                                           (c.missing ? QStringLiteral(" (fehlt)") : QString()));
    }
    EXPECT_EQ(s.HeldCount(), 0) << "nothing is decoded before it is shown";
    EXPECT_FALSE(s.PictureSize(-1).isValid());
    EXPECT_FALSE(s.PictureSize(72).isValid());
    EXPECT_EQ(s.Drawn(72, {10, 10}), nullptr);
    EXPECT_EQ(s.Preview(-1, {305, 217}), nullptr);
    EXPECT_TRUE(missingCalls.empty());
}

// A file whose header declares more than a background may have is missing
// from the start and never decoded, with one line naming it; one at the
// limit is taken.
TEST_F(Store, APictureAboveTheLimitIsMissingFromTheStart)
{
    putSlot(1, CraftedPictures::JpegDeclaring(24000, 24000, 0xC2));
    putSlot(2, CraftedPictures::JpegDeclaring(8193, 600));
    putSlot(3, CraftedPictures::JpegDeclaring(8192, 8192));
    testing::internal::CaptureStderr();
    BackgroundStore& s = make();
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(s.ItemTexts().mid(0, 3),
              (QStringList{"Hintergrund 1 (fehlt)", "Hintergrund 2 (fehlt)", "Hintergrund 3"}));
    EXPECT_EQ(s.PictureSize(0), QSize(800, 600));
    EXPECT_EQ(s.PictureSize(2), QSize(8192, 8192));
    EXPECT_TRUE(isSilver(s.Preview(0, {305, 217})));
    EXPECT_TRUE(missingCalls.empty());
    const QString limit = " pixels, more than the 8192 x 8192 a background may have";
    EXPECT_EQ(said.toStdString(),
              ("Siravel 4: picture " + dir.filePath("Grafik/hgr01.jpg") + " is left out: it declares 24000 x 24000" +
               limit + "\nSiravel 4: picture " + dir.filePath("Grafik/hgr02.jpg") +
               " is left out: it declares 8193 x 600" + limit + "\n")
                  .toStdString());
}

// Installed: a background in the user's folder replaces the installed one of
// its number, and one the installed set lacks is offered too.
TEST(InstalledBackgrounds, TheUsersPictureReplacesOrAddsItsSlot)
{
    QTemporaryDir user;
    QTemporaryDir shared;
    ASSERT_TRUE(user.isValid() && shared.isValid());
    const auto put = [](const QTemporaryDir& root, int number, const QImage& image) {
        const QString name = root.filePath(QString::asprintf("Grafik/hgr%.2d.jpg", number));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(name).path()));
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpegOf(image));
    };
    put(shared, 1, solid(64, 48, qRgb(255, 0, 0)));
    put(shared, 2, solid(64, 48, qRgb(255, 0, 0)));
    put(user, 2, solid(40, 30, qRgb(0, 0, 255)));
    put(user, 5, solid(40, 30, qRgb(0, 0, 255)));
    FixedCanvas canvas{1920, 1080};
    BackgroundStore s(DataFolders::Installed(user.path(), shared.path()), canvas, 1);
    const QStringList items = s.ItemTexts();
    EXPECT_EQ(items.mid(0, 6), (QStringList{"Hintergrund 1", "Hintergrund 2", "Hintergrund 3 (fehlt)",
                                            "Hintergrund 4 (fehlt)", "Hintergrund 5", "Hintergrund 6 (fehlt)"}));
    EXPECT_EQ(s.PictureSize(0), QSize(64, 48));
    EXPECT_EQ(s.PictureSize(1), QSize(40, 30));
    const ISkImage own = s.Preview(1, {40, 30});
    ASSERT_TRUE(own);
    EXPECT_TRUE(near(own->image().pixel(1, 1), qRgb(0, 0, 255)));
}

// Installed: a user's picture that does not read or decode counts as
// absent. The installed picture of its number is shown under the same item
// text, and one line names the user's file; however it was first wanted.
TEST(InstalledBackgrounds, AUsersPictureThatDoesNotDecodeGivesWayToTheInstalledOne)
{
    // Cut inside its pixels: the decoder would make up the rows that are not there.
    QImage pattern = solid(40, 30, qRgb(0, 0, 255));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            pattern.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
    const QByteArray patterned = jpegOf(pattern);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* said;  // after the user's file's path
    };
    const Case cases[] = {
        {"empty", QByteArray(), " cannot be read; %1 is used instead"},
        {"truncated", patterned.left(patterned.size() * 3 / 4), " cannot be read; %1 is used instead"},
        {"a PNG under the name", CraftedPictures::Encoded(solid(40, 30, qRgb(0, 0, 255)), "PNG"),
         " cannot be read; %1 is used instead"},
        {"pixels broken", brokenPixels(40, 30), " cannot be read; %1 is used instead"},
        {"above the limit", CraftedPictures::JpegDeclaring(24000, 24000, 0xC2),
         " is left out: it declares 24000 x 24000 pixels, more than the 8192 x 8192 a background may have"},
    };
    const auto put = [](const QTemporaryDir& root, const QByteArray& bytes) {
        const QString name = root.filePath("Grafik/hgr02.jpg");
        EXPECT_TRUE(QDir().mkpath(QFileInfo(name).path()));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return name;
    };
    using Use = ISkImage (*)(BackgroundStore&);
    const std::pair<const char*, Use> ways[] = {
        {"previewed", [](BackgroundStore& s) { return s.Preview(1, {64, 48}); }},
        {"drawn", [](BackgroundStore& s) { return s.Drawn(1, {64, 48}); }},
        {"prepared",
         [](BackgroundStore& s) {
             s.Choose(1, false);
             s.WaitUntilIdle();
             return s.Drawn(1, {64, 48});
         }},
    };
    for (const Case& c : cases) {
        for (const auto& [way, use] : ways) {
            SCOPED_TRACE(std::string(c.name) + ", " + way);
            QTemporaryDir user;
            QTemporaryDir shared;
            const QString own = put(user, c.bytes);
            const QString installed = put(shared, jpegOf(solid(64, 48, qRgb(255, 0, 0))));
            FixedCanvas canvas{64, 48};
            testing::internal::CaptureStderr();
            BackgroundStore s(DataFolders::Installed(user.path(), shared.path()), canvas, 1);
            std::vector<int> missing;
            s.OnMissing = [&missing](int index) { missing.push_back(index); };
            const ISkImage shown = use(s);
            const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
            ASSERT_TRUE(shown);
            EXPECT_TRUE(near(shown->image().pixel(2, 2), qRgb(255, 0, 0)));
            EXPECT_EQ(s.ItemText(1), "Hintergrund 2");
            EXPECT_FALSE(s.IsMissing(1));
            EXPECT_EQ(s.PictureSize(1), QSize(64, 48));
            EXPECT_TRUE(missing.empty());
            // The program's own lines; the decoder may add its own about real damage.
            EXPECT_EQ(said.split('\n').filter(QRegularExpression("^Siravel 4: ")).join('\n').toStdString(),
                      ("Siravel 4: picture " + own + QString::fromUtf8(c.said).arg(installed)).toStdString());
        }
    }
}

// A file whose header is fine but whose pixels are broken is missing only
// once it was tried, whichever way it was first wanted.
TEST_F(Store, BrokenPixelsBecomeTheSubstituteWhenTried)
{
    putSlot(3, brokenPixels(1600, 1200));
    struct Way {
        const char* name;
        void (*use)(BackgroundStore&);
    };
    const Way ways[] = {
        // The frame waits for the worker's decode of the size it prepares.
        {"drawn at the prepared size", [](BackgroundStore& s) { EXPECT_TRUE(isSilver(s.Drawn(2, {1440, 1080}))); }},
        // Another size: decoded by the frame itself.
        {"drawn at another size", [](BackgroundStore& s) { EXPECT_TRUE(isSilver(s.Drawn(2, {1067, 800}))); }},
        {"previewed", [](BackgroundStore& s) { EXPECT_TRUE(isSilver(s.Preview(2, {305, 217}))); }},
        {"prepared ahead",
         [](BackgroundStore& s) {
             s.Choose(2, false);
             s.WaitUntilIdle();
         }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        missingCalls.clear();
        BackgroundStore& t = make();
        EXPECT_FALSE(t.IsMissing(2));
        EXPECT_EQ(t.ItemText(2), "Hintergrund 3");
        EXPECT_TRUE(missingCalls.empty());
        w.use(t);
        EXPECT_TRUE(t.IsMissing(2));
        EXPECT_EQ(t.ItemText(2), "Hintergrund 3 (fehlt)");
        EXPECT_EQ(t.PictureSize(2), QSize(800, 600));
        EXPECT_EQ(missingCalls, std::vector<int>{2});
        // From now on it is the substitute at whatever size it is drawn.
        const ISkImage drawn = t.Drawn(2, {1067, 800});
        ASSERT_TRUE(isSilver(drawn));
        EXPECT_EQ(drawn->width(), 1067);
        EXPECT_EQ(missingCalls.size(), 1u);
    }
}

// Run pictures come at exactly the tile size; previews at the smallest
// reduced decode that keeps the file's aspect and still covers the box.
TEST_F(Store, PicturesAreHeldAtTheSizeTheyAreShown)
{
    putSlot(1, jpegOf(solid(1920, 1080, qRgb(0, 0, 255))));
    putSlot(2, jpegOf(solid(1000, 750, qRgb(255, 0, 0))));
    putSlot(3, jpegOf(solid(4000, 3000, qRgb(0, 255, 0))));
    putSlot(4, jpegOf(solid(200, 100, qRgb(0, 0, 255))));
    putSlot(5, jpegOf(solid(1001, 751, qRgb(255, 0, 0))));
    BackgroundStore& s = make();

    struct Case {
        int slot;
        QRgb colour;
        QSize tile, previewBound, preview;
    };
    const Case cases[] = {
        {0, qRgb(0, 0, 255), {1920, 1080}, {543, 386}, {960, 540}},  // 1/4 would be 480 wide
        {1, qRgb(255, 0, 0), {1440, 1080}, {305, 217}, {500, 375}},  // 750 is not divisible by 4
        {2, qRgb(0, 255, 0), {1440, 1080}, {305, 217}, {500, 375}},  // 1/8
        {3, qRgb(0, 0, 255), {2160, 1080}, {305, 217}, {200, 100}},  // smaller than the box: its own size
        {4, qRgb(255, 0, 0), {1440, 1080}, {305, 217}, {1001, 751}},  // no reduction keeps its aspect
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const ISkImage run = s.Drawn(c.slot, c.tile);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(QSize(run->width(), run->height()), c.tile);
        const ISkImage preview = s.Preview(c.slot, c.previewBound);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(QSize(preview->width(), preview->height()), c.preview);
        EXPECT_TRUE(near(run->image().pixel(c.tile.width() / 2, c.tile.height() / 2), c.colour));
        EXPECT_TRUE(near(preview->image().pixel(0, 0), c.colour));
        EXPECT_EQ(s.Drawn(c.slot, c.tile), run) << "a held picture is handed out again, not made anew";
    }
    // Only the last preview is kept, and the run picture of the slot drawn last.
    EXPECT_EQ(s.HeldCount(), 2);
}

// A preview decoded before the store was made is shown only when it was made
// from the file the store took for that slot, for the size asked now.
TEST_F(Store, AnEarlyPreviewIsTakenOnlyWhenMadeFromTheSlotsFileForTheSizeAsked)
{
    const QSize bound(543, 386);
    struct Case {
        const char* what;
        QByteArray slot1After;  // slot 1's file once the early preview is made; empty: unchanged
        int adoptedAs;
        QSize asked;
        bool taken;
    };
    const Case cases[] = {
        {"the same file and size", {}, 0, bound, true},
        {"asked for another size", {}, 0, QSize(305, 217), false},
        {"the file replaced by a picture of another size", jpegOf(solid(1000, 750, qRgb(255, 0, 0))), 0, bound, false},
        {"handed to another slot", {}, 1, bound, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putSlot(1, jpegOf(solid(1920, 1080, qRgb(0, 0, 255))));
        putSlot(2, jpegOf(solid(1920, 1080, qRgb(0, 255, 0))));
        EarlyPreview early = BackgroundStore::DecodeEarlyPreview(DataFolders::Portable(dir.path()), 0, bound);
        ASSERT_NE(early.picture, nullptr);
        EXPECT_EQ(QSize(early.picture->width(), early.picture->height()), QSize(960, 540));
        const ISkImage made = early.picture;
        if (!c.slot1After.isEmpty())
            putSlot(1, c.slot1After);
        BackgroundStore& s = make();
        s.AdoptPreview(c.adoptedAs, std::move(early));
        const ISkImage shown = s.Preview(c.adoptedAs, c.asked);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown == made, c.taken);
        const QRgb colour = c.adoptedAs == 1 ? qRgb(0, 255, 0) : c.slot1After.isEmpty() ? qRgb(0, 0, 255) : qRgb(255, 0, 0);
        EXPECT_TRUE(near(shown->image().pixel(0, 0), colour));
    }
    // A file that does not decode gives no early preview; the store shows the substitute as ever.
    putSlot(1, brokenPixels(1920, 1080));
    EarlyPreview broken = BackgroundStore::DecodeEarlyPreview(DataFolders::Portable(dir.path()), 0, bound);
    EXPECT_EQ(broken.picture, nullptr);
    BackgroundStore& s = make();
    s.AdoptPreview(0, std::move(broken));
    EXPECT_TRUE(isSilver(s.Preview(0, bound)));
}

// During a run the slots before and after the chosen one are prepared, so a
// step to either is drawn without waiting; the rest are let go.
TEST_F(Store, NeighboursArePreparedAndOthersLetGo)
{
    putEverySlot();
    BackgroundStore& s = make(2);
    const QSize tile(1920, 1080);
    s.Choose(0, true);
    s.WaitUntilIdle();
    EXPECT_TRUE(s.IsPrepared(0));
    EXPECT_TRUE(s.IsPrepared(1));
    EXPECT_TRUE(s.IsPrepared(71)) << "wraps to the last slot";
    const int waits = s.FrameWaits();
    for (int step = 1; step <= 72; ++step) {
        const int index = step % 72;
        s.Choose(index, true);
        const ISkImage drawn = s.Drawn(index, tile);
        ASSERT_NE(drawn, nullptr);
        EXPECT_NEAR(qRed(drawn->image().pixel(5, 5)), 3 * (index + 1), 1) << index;
        EXPECT_LE(s.HeldCount(), 3);
        s.WaitUntilIdle();
    }
    EXPECT_EQ(s.FrameWaits(), waits) << "every step went to a prepared neighbour";

    // A jump is waited for once, in the frame that needs it.
    s.Choose(40, true);
    EXPECT_NEAR(qRed(s.Drawn(40, tile)->image().pixel(5, 5)), 3 * 41, 1);
    EXPECT_EQ(s.FrameWaits(), waits + 1);

    // Outside a run only the chosen slot is held.
    s.Choose(40, false);
    EXPECT_EQ(s.HeldCount(), 1);
    s.Choose(-1, false);
    EXPECT_EQ(s.HeldCount(), 0);
}

// A new canvas height is waited for once; the neighbours follow it.
TEST_F(Store, AResizedCanvasPreparesTheNeighboursAnew)
{
    for (int n = 1; n <= 3; ++n)
        putSlot(n, jpegOf(solid(1600, 1200, qRgb(0, 0, 255))));
    BackgroundStore& s = make();
    s.Choose(1, true);
    s.WaitUntilIdle();
    ASSERT_TRUE(s.IsPrepared(2));
    canvas.width = 1280;
    canvas.height = 720;
    EXPECT_FALSE(s.IsPrepared(2));
    const int waits = s.FrameWaits();
    const ISkImage drawn = s.Drawn(1, {960, 720});
    EXPECT_EQ(QSize(drawn->width(), drawn->height()), QSize(960, 720));
    EXPECT_EQ(s.FrameWaits(), waits + 1);
    s.WaitUntilIdle();
    EXPECT_TRUE(s.IsPrepared(0));
    EXPECT_TRUE(s.IsPrepared(2));
    EXPECT_EQ(s.HeldCount(), 3);
}

// During a run the slot named ahead (the next sequence entry's) is prepared
// with its neighbours, so the jump to it and a step on from there draw
// without waiting; the run's end forgets it.
TEST_F(Store, TheSlotAheadIsPreparedWithItsNeighboursUntilTheRunEnds)
{
    putEverySlot();
    BackgroundStore& s = make(2);
    const QSize tile(1920, 1080);
    s.Choose(0, true);
    s.PrepareAhead(40);
    s.WaitUntilIdle();
    for (int i : {0, 1, 71, 39, 40, 41})
        EXPECT_TRUE(s.IsPrepared(i)) << i;
    EXPECT_EQ(s.HeldCount(), 6);

    const int waits = s.FrameWaits();
    for (int index : {40, 41}) {
        s.Choose(index, true);
        EXPECT_EQ(slotShown(s.Drawn(index, tile)), index);
    }
    EXPECT_EQ(s.FrameWaits(), waits);

    // Naming another lets the first one's row go (the chosen slot's stays).
    s.PrepareAhead(10);
    s.WaitUntilIdle();
    for (int i : {9, 10, 11, 40, 41, 42})
        EXPECT_TRUE(s.IsPrepared(i)) << i;
    EXPECT_FALSE(s.IsPrepared(39));
    EXPECT_EQ(s.HeldCount(), 6);

    // Outside a run nothing is prepared ahead, and the run's end forgets it.
    s.Choose(41, false);
    EXPECT_EQ(s.Ahead(), -1);
    s.PrepareAhead(20);
    s.WaitUntilIdle();
    EXPECT_FALSE(s.IsPrepared(20));
    EXPECT_EQ(s.HeldCount(), 1);
    s.PrepareAhead(72);
    EXPECT_EQ(s.Ahead(), -1);
}

namespace {

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Collects until slot `index` is prepared or `limitMs` have gone by.
// True once a worker has begun a piece of work.
bool underWayWithin(BackgroundStore& s, double limitMs)
{
    const auto start = std::chrono::steady_clock::now();
    while (s.Counts().pieces == 0 && msSince(start) < limitMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return s.Counts().pieces > 0;
}

bool preparedWithin(BackgroundStore& s, int index, double limitMs)
{
    const auto start = std::chrono::steady_clock::now();
    while (!s.IsPrepared(index) && msSince(start) < limitMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        s.Collect();
    }
    return s.IsPrepared(index);
}

}  // namespace

// While a frame is made, a worker does a piece of its decode only when a
// frame ends or after MaxHold, so it cannot run ahead of the frames; yet it
// finishes, whether one frame never ends or frames follow back to back.
TEST_F(Store, FramesHoldTheWorkersBackWithoutStarvingThem)
{
    // A small file stretched to the tile: one piece of reading, 68 bands of scaling.
    for (int n = 1; n <= 3; ++n)
        putSlot(n, jpegOf(solid(64, 36, qRgb(0, 0, 255))));
    const double holdMs = double(BackgroundStore::MaxHold.count());
    struct Way {
        const char* name;
        double frameMs;  // one frame's length; 0: a frame that never ends
    };
    for (const Way& w : {Way{"one frame that never ends", 0}, Way{"frames back to back", 1}}) {
        SCOPED_TRACE(w.name);
        BackgroundStore& s = make(1);
        s.FrameBegins();
        s.Choose(1, false);
        const auto start = std::chrono::steady_clock::now();
        int framesEnded = 0;
        while (!s.IsPrepared(1) && msSince(start) < 20000) {
            if (w.frameMs > 0) {
                const auto frame = std::chrono::steady_clock::now();
                while (msSince(frame) < w.frameMs) {
                }
                s.FrameEnds();
                ++framesEnded;
                s.FrameBegins();
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            s.Collect();
            // While held, at most a piece per frame ended and one per MaxHold.
            ASSERT_LE(s.Counts().heldPieces, framesEnded + msSince(start) / holdMs + 1);
        }
        EXPECT_TRUE(s.IsPrepared(1)) << "the held-back decode never finished";
        EXPECT_GT(s.Counts().pieces, 60);
        s.FrameEnds();
    }
}

// A frame that needs a picture being decoded waits for it, and the workers
// run freely meanwhile; once it has its picture they are held back again.
TEST_F(Store, AFrameWaitingForItsPictureLiftsTheHold)
{
    canvas = FixedCanvas(3840, 2160);
    for (int n = 1; n <= 3; ++n)
        putSlot(n, jpegOf(solid(64, 36, qRgb(255, 0, 0))));
    BackgroundStore& s = make(1);
    // While other programs keep the cores busy the idle-class worker gets few
    // turns, and the frame would soon stop waiting and make the picture
    // itself (AFrameDoesNotWaitLongForAWorkerKeptFromTheCores): here it
    // waits for as long as the decode takes.
    s.SetLongestWait(std::chrono::minutes(2));
    s.FrameBegins();
    s.Choose(1, false);
    ASSERT_TRUE(underWayWithin(s, 60000));  // held back by the frame
    const ISkImage drawn = s.Drawn(1, {3840, 2160});
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(near(drawn->image().pixel(3000, 2000), qRgb(255, 0, 0)));
    EXPECT_EQ(s.FrameWaits(), 1);
    EXPECT_EQ(s.Counts().abandoned, 0) << "the frame stopped waiting for the worker";
    EXPECT_GT(s.Counts().pieces, 130);  // 135 bands of scaling, by the worker
    EXPECT_LE(s.Counts().heldPieces, 3) << "the workers were held back while the frame waited";
    // The frame holds them back again afterwards.
    const int64_t pieces = s.Counts().pieces;
    s.Choose(2, false);
    const auto again = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_LE(s.Counts().pieces - pieces, msSince(again) / double(BackgroundStore::MaxHold.count()) + 2);
    s.FrameEnds();
    EXPECT_TRUE(preparedWithin(s, 2, 60000));
}

// A frame that needs a picture whose decode is still queued behind another
// decodes it itself: it neither waits for the other decode nor lifts the
// hold, and the worker does not decode it again.
TEST_F(Store, AFrameNeedingAPictureStillQueuedDecodesItItself)
{
    canvas = FixedCanvas(3840, 2160);
    for (int n = 1; n <= 3; ++n)
        putSlot(n, jpegOf(solid(64, 36, qRgb(0, 0, 40 * n))));
    BackgroundStore& s = make(1);
    s.FrameBegins();
    s.Choose(1, true);  // slot 1 first, then its neighbours 0 and 2
    ASSERT_TRUE(underWayWithin(s, 10000));
    const ISkImage drawn = s.Drawn(2, {3840, 2160});
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(near(drawn->image().pixel(3000, 2000), qRgb(0, 0, 120)));
    EXPECT_EQ(s.FrameWaits(), 1);
    const BackgroundStore::WorkerCounts counts = s.Counts();
    EXPECT_LE(counts.pieces - counts.heldPieces, 1) << "the hold was lifted for the other decode";
    s.FrameEnds();
    s.WaitUntilIdle();
    EXPECT_LT(s.Counts().pieces, 3 * 135) << "the picture the frame made was decoded again";
    EXPECT_EQ(s.Counts().abandoned, 0);
}

// A decode under way for a slot no longer wanted is given up at its next
// piece; that says nothing about the file, which is not marked missing.
TEST_F(Store, ADecodeNoLongerWantedIsGivenUpWithoutMarkingItMissing)
{
    for (int n = 1; n <= 72; ++n)
        putSlot(n, jpegOf(solid(64, 36, qRgb(0, 255, 0))));
    testing::internal::CaptureStderr();
    BackgroundStore& s = make(1);
    s.FrameBegins();  // so that the decode is still under way when it is no longer wanted
    s.Choose(5, false);
    const auto start = std::chrono::steady_clock::now();
    while (s.Counts().pieces == 0 && msSince(start) < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(s.Counts().pieces, 0);
    s.Choose(30, false);
    s.FrameEnds();
    s.WaitUntilIdle();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a decode given up on purpose says nothing";
    EXPECT_EQ(s.Counts().abandoned, 1);
    EXPECT_TRUE(s.IsPrepared(30));
    EXPECT_FALSE(s.IsPrepared(5));
    EXPECT_FALSE(s.IsMissing(5));
    EXPECT_TRUE(missingCalls.empty());
    EXPECT_EQ(s.HeldCount(), 1);
    // Wanted again, it is decoded anew.
    s.Choose(5, false);
    s.WaitUntilIdle();
    EXPECT_TRUE(s.IsPrepared(5));
}

// The memory of pictures let go is used for later decodes, but never while
// the picture is still in use elsewhere (a frame drawing it).
TEST_F(Store, APictureStillInUseIsNeverWrittenOver)
{
    putEverySlot();
    BackgroundStore& s = make(2);
    const QSize tile(1920, 1080);
    s.Choose(2, true);
    s.WaitUntilIdle();
    const ISkImage inUse = s.Drawn(2, tile);
    for (int jump : {40, 10, 60, 25}) {
        s.Choose(jump, true);
        s.WaitUntilIdle();
        for (int i : {jump - 1, jump, jump + 1})
            EXPECT_EQ(slotShown(s.Drawn(i, tile)), i);
        s.Choose(jump, true);
    }
    EXPECT_EQ(slotShown(inUse), 2);
    EXPECT_EQ(slotShown(inUse, 1900, 1070), 2);
}

#if defined(__linux__)
namespace {

// The ids of this process's threads scheduled in the idle class.
std::vector<pid_t> idleThreads()
{
    std::vector<pid_t> ids;
    const QStringList tasks = QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& tid : tasks)
        if (sched_getscheduler(static_cast<pid_t>(tid.toInt())) == SCHED_IDLE)
            ids.push_back(static_cast<pid_t>(tid.toInt()));
    return ids;
}

}  // namespace

// The workers are in the idle class, so that one woken at the end of a
// frame never takes the core from the next frame.
TEST_F(Store, TheWorkersNeverTakeACoreFromTheFrames)
{
    putEverySlot();
    const size_t before = idleThreads().size();
    BackgroundStore& s = make(2);
    s.Choose(0, true);
    s.WaitUntilIdle();  // the threads have started and worked
    EXPECT_EQ(idleThreads().size(), before + 2);
    EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER) << "the main thread keeps its class";
}

// A frame waiting for a decode under way whose worker gets no core (another
// program keeps it busy) waits only so long, then decodes the picture
// itself; the worker gives its decode up.
TEST_F(Store, AFrameDoesNotWaitLongForAWorkerKeptFromTheCores)
{
    cpu_set_t usable;
    ASSERT_EQ(sched_getaffinity(0, sizeof usable, &usable), 0);
    std::vector<int> cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &usable))
            cores.push_back(c);
    if (cores.size() < 2)
        GTEST_SKIP() << "needs two cores";
    const auto pin = [](pid_t thread, int core) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        return sched_setaffinity(thread, sizeof one, &one) == 0;
    };

    canvas = FixedCanvas(3840, 2160);
    putSlot(2, jpegOf(solid(64, 36, qRgb(0, 160, 0))));  // slot 1
    const size_t before = idleThreads().size();
    BackgroundStore& s = make(1);
    s.FrameBegins();
    s.Choose(1, false);
    ASSERT_TRUE(underWayWithin(s, 10000));  // held back by the frame
    const std::vector<pid_t> workers = idleThreads();
    ASSERT_EQ(workers.size(), before + 1);
    for (pid_t w : workers)
        ASSERT_TRUE(pin(w, cores[0]));
    // A busy thread of normal class on the worker's core, until the frame
    // has its picture or for 5 s.
    std::atomic<bool> stop{false};
    std::thread busy([&] {
        pin(0, cores[0]);
        const auto start = std::chrono::steady_clock::now();
        while (!stop && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        }
    });
    ASSERT_TRUE(pin(0, cores[1]));
    const ISkImage drawn = s.Drawn(1, {3840, 2160});
    stop = true;
    busy.join();
    sched_setaffinity(0, sizeof usable, &usable);
    for (pid_t w : workers)
        sched_setaffinity(w, sizeof usable, &usable);
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(near(drawn->image().pixel(3000, 2000), qRgb(0, 160, 0)));
    s.FrameEnds();
    s.WaitUntilIdle();
    EXPECT_EQ(s.Counts().abandoned, 1) << "the frame waited for the worker to finish";
    EXPECT_EQ(s.FrameWaits(), 1);
}
#endif
