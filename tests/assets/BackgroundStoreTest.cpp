#include "assets/BackgroundStore.h"

#include "support/Fakes.h"
#include "folders/DataFolders.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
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

// During a run the slots before and after the chosen one are prepared, so a
// step to either is drawn without waiting; the rest are let go.
TEST_F(Store, NeighboursArePreparedAndOthersLetGo)
{
    for (int n = 1; n <= 72; ++n)
        putSlot(n, jpegOf(solid(64, 36, qRgb(3 * n, 0, 255 - 3 * n))));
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
