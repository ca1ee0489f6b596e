/*
 * Fills temporary program folders with small generated pictures, runs
 * ResourceLoader::LoadResources on them and compares the resulting lists with pictures computed
 * here. Each frame carries a number in its left column, so a list entry reveals which file it came
 * from. The fixture keeps one set of lists and labels that successive loads refill, and tests that
 * load more than once rely on each load replacing the former contents. Missing or damaged
 * backgrounds are expected to leave a labelled substitute in their slot, while missing or damaged
 * frames leave no entry.
 */
#include "assets/ResourceLoader.h"
#include "folders/DataFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using FL = FrameLists;

struct NamedList {
    const char* name;
    ImageList FrameLists::* list;
};

// Every frame list, backgrounds aside.
const NamedList kAllFrameLists[] = {
    {"HummelFrames_L", &FL::HummelFrames_L}, {"HummelFrames_R", &FL::HummelFrames_R},
    {"FischFrames_L", &FL::FischFrames_L}, {"FischFrames_R", &FL::FischFrames_R},
    {"FischFrames_Red_L", &FL::FischFrames_Red_L}, {"FischFrames_Red_R", &FL::FischFrames_Red_R},
    {"FischFrames_Blue_L", &FL::FischFrames_Blue_L}, {"FischFrames_Blue_R", &FL::FischFrames_Blue_R},
    {"SchmetterlingFrames_L", &FL::SchmetterlingFrames_L}, {"SchmetterlingFrames_R", &FL::SchmetterlingFrames_R},
    {"Schmetterling2Frames_L", &FL::Schmetterling2Frames_L}, {"Schmetterling2Frames_R", &FL::Schmetterling2Frames_R},
    {"Schmetterling2Frames_Red_L", &FL::Schmetterling2Frames_Red_L},
    {"Schmetterling2Frames_Red_R", &FL::Schmetterling2Frames_Red_R},
    {"Schmetterling2Frames_Green_L", &FL::Schmetterling2Frames_Green_L},
    {"Schmetterling2Frames_Green_R", &FL::Schmetterling2Frames_Green_R},
    {"AlphabetFrames_L", &FL::AlphabetFrames_L}, {"AlphabetFrames_R", &FL::AlphabetFrames_R},
    {"ZiffernFrames_L", &FL::ZiffernFrames_L}, {"ZiffernFrames_R", &FL::ZiffernFrames_R},
    {"VogelFrames_L", &FL::VogelFrames_L}, {"VogelFrames_R", &FL::VogelFrames_R},
    {"SmileyFrames_L", &FL::SmileyFrames_L}, {"SmileyFrames_R", &FL::SmileyFrames_R},
    {"AutoFrames_L", &FL::AutoFrames_L}, {"AutoFrames_R", &FL::AutoFrames_R},
    {"FlugzeugFrames_L", &FL::FlugzeugFrames_L}, {"FlugzeugFrames_R", &FL::FlugzeugFrames_R},
    {"BlasenFrames_L", &FL::BlasenFrames_L}, {"BlasenFrames_R", &FL::BlasenFrames_R},
    {"BallonFrames_L", &FL::BallonFrames_L}, {"BallonFrames_R", &FL::BallonFrames_R},
    {"HeissluftFrames_L", &FL::HeissluftFrames_L}, {"HeissluftFrames_R", &FL::HeissluftFrames_R},
    {"RaketeFrames_L", &FL::RaketeFrames_L}, {"RaketeFrames_R", &FL::RaketeFrames_R},
    {"SphereFrames_L", &FL::SphereFrames_L}, {"SphereFrames_R", &FL::SphereFrames_R},
    {"VerfolgerFrames", &FL::VerfolgerFrames}, {"AlertnessSternFrames", &FL::AlertnessSternFrames},
    {"AlertnessDracheFrames", &FL::AlertnessDracheFrames}, {"AlertnessSmileyFrames", &FL::AlertnessSmileyFrames},
};

// A frame picture that tells left from right and one file from another:
// the left column carries `tag` in red, the right column is half-transparent.
QImage frame(int tag, int w = 4, int h = 3)
{
    // tag has to fit in 0 to 255, since a colour channel keeps 8 bits. At the default width the
    // reds in a row are tag, 10, 20, 30, and the last pixel has alpha 128. A width of at least 2
    // is needed for the half-transparent column, because the tag column is tested first.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x == 0 ? qRgba(tag, 100, 50, 255) : qRgba(10 * x, 20 * y, 200, x == w - 1 ? 128 : 255));
    return image;
}

// Has no alpha channel, which suits the JPEG backgrounds, and a single colour that lossy encoding
// changes very little.
QImage solid(int w, int h, QRgb colour = qRgb(90, 90, 90))
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Flips left and right but not top and bottom. It uses Qt's own mirroring, so the expected picture
// does not depend on the code under test.
QImage mirrorOf(const QImage& image)
{
    return image.mirrored(true, false);
}

// The picture a frame list entry must hold, from its straight-alpha original.
QImage premultiplied(const QImage& image)
{
    // QImage comparison also requires equal formats, so the expected picture is brought to the
    // stored format. Converting the stored one back instead would add rounding errors.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Every test starts with an empty folder and empty lists, and writes its files before calling
// load().
class Loader : public ::testing::Test {
protected:
    // Writes a picture below the program folder; `name` uses '/'.
    void put(const QString& name, const QImage& image)
    {
        // Saving does not create missing folders, so the parent path is made first. A failed
        // ASSERT here leaves just this helper; the test itself runs on with the failure recorded.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path()));
        // A name ending in .jpg is encoded as JPEG, any other as PNG.
        ASSERT_TRUE(image.save(dir.filePath(name), name.endsWith(".jpg") ? "JPEG" : "PNG")) << name.toStdString();
    }
    void putBytes(const QString& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path()));
        // The file is closed at the end of the function, so its bytes are on disk before load()
        // reads them.
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void load(int threads = 0) { ResourceLoader::LoadResources(DataFolders::Portable(dir.path()), lists, items, threads); }

    QTemporaryDir dir;
    FrameLists lists;
    QStringList items;
};

// Checks size and two opposite corners for the grey 192, 192, 192. It returns void because
// ASSERT_NE needs that, and the assertion keeps a null image from being dereferenced.
void expectSilverSubstitute(const ISkImage& image)
{
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 800);
    EXPECT_EQ(image->height(), 600);
    EXPECT_EQ(image->image().pixel(0, 0), qRgb(192, 192, 192));
    EXPECT_EQ(image->image().pixel(799, 599), qRgb(192, 192, 192));
}

}  // namespace

TEST_F(Loader, WithoutGrafikEveryBackgroundIsSubstitutedAndEveryListEmpty)
{
    // Nothing has been written, so the program folder exists but holds no Grafik folder.
    load();
    // The sizes are asserted, not just expected, because the loop indexes both containers up to
    // 71.
    ASSERT_EQ(lists.BackgroundImages.size(), 72u);
    ASSERT_EQ(items.size(), 72);
    for (int i = 0; i < 72; ++i) {
        SCOPED_TRACE(i);
        expectSilverSubstitute(lists.BackgroundImages[static_cast<size_t>(i)]);
        // Labels count from 1 while slots count from 0: slot 0 reads "Hintergrund 1 (fehlt)".
        EXPECT_EQ(items[i], QStringLiteral("Hintergrund %1 (fehlt)").arg(i + 1));
    }
    for (const NamedList& l : kAllFrameLists)
        EXPECT_TRUE((lists.*l.list).empty()) << l.name;
}

TEST_F(Loader, BackgroundSlotsUseTwoDigitNames)
{
    put("Grafik/hgr7.jpg", solid(11, 11));  // not background 7
    put("Grafik/hgr08.jpg", solid(40, 30));
    put("Grafik/hgr72.jpg", solid(20, 10));
    put("Grafik/hgr73.jpg", solid(30, 10));  // beyond the last slot
    // Creates a directory whose name fits slot 9 exactly; the slot must still get the substitute.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Grafik/hgr09.jpg"));       // a folder is no file
    putBytes("Grafik/hgr10.jpg", "damaged");
    // Written last although it belongs to slot 1, and blue so that its content can be checked as
    // well as its size.
    put("Grafik/hgr01.jpg", solid(16, 8, qRgb(0, 0, 255)));
    load();

    ASSERT_EQ(lists.BackgroundImages.size(), 72u);
    ASSERT_EQ(items.size(), 72);
    struct Slot {
        int number;
        int width, height;  // 0: the substitute
    };
    // Slot 7 stays a substitute because hgr7.jpg lacks the leading zero, 9 is a directory and 10
    // is damaged. 71 has no file, and its neighbour 72 is the last number accepted.
    const Slot cases[] = {{1, 16, 8}, {7, 0, 0}, {8, 40, 30}, {9, 0, 0}, {10, 0, 0}, {71, 0, 0}, {72, 20, 10}};
    for (const Slot& s : cases) {
        SCOPED_TRACE(s.number);
        // Background n sits at index n - 1 whether or not the ones before it were found, so a gap
        // does not shift the later ones.
        const ISkImage& image = lists.BackgroundImages[static_cast<size_t>(s.number - 1)];
        if (s.width == 0) {
            expectSilverSubstitute(image);
            EXPECT_EQ(items[s.number - 1], QStringLiteral("Hintergrund %1 (fehlt)").arg(s.number));
        } else {
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->width(), s.width);
            EXPECT_EQ(image->height(), s.height);
            EXPECT_EQ(items[s.number - 1], QStringLiteral("Hintergrund %1").arg(s.number));
            EXPECT_EQ(image->levelCount(), 1) << "backgrounds carry no half-size levels";
        }
    }
    // A pixel from the middle of the 16 by 8 blue picture. JPEG does not keep colours exactly,
    // hence the tolerances; they are still tight enough to show swapped red and blue.
    const QRgb p = lists.BackgroundImages[0]->image().pixel(8, 4);
    EXPECT_LE(qRed(p) + qGreen(p), 16);
    EXPECT_GE(qBlue(p), 240);
}

TEST_F(Loader, MirroredPairKeepsFileOrderAndMirrors)
{
    put("Grafik/Hummel/1.png", frame(11));
    // Number 2 is absent and this frame has another size, so the test shows that gaps close up,
    // with file 3 at index 1, and that each frame keeps its own dimensions.
    put("Grafik/Hummel/3.png", frame(33, 5, 2));
    load();

    ASSERT_EQ(lists.HummelFrames_L.size(), 2u);
    ASSERT_EQ(lists.HummelFrames_R.size(), 2u);
    EXPECT_EQ(lists.HummelFrames_L[0]->image(), premultiplied(frame(11)));
    EXPECT_EQ(lists.HummelFrames_L[1]->image(), premultiplied(frame(33, 5, 2)));
    // The right-hand list holds the mirrored frames in the same file order, so equal indexes in _L
    // and _R belong to the same file.
    EXPECT_EQ(lists.HummelFrames_R[0]->image(), premultiplied(mirrorOf(frame(11))));
    EXPECT_EQ(lists.HummelFrames_R[1]->image(), premultiplied(mirrorOf(frame(33, 5, 2))));
    EXPECT_GT(lists.HummelFrames_L[0]->levelCount(), 1) << "frames carry half-size levels";
    EXPECT_GT(lists.HummelFrames_R[0]->levelCount(), 1);
}

TEST_F(Loader, SamePairShowsTheUnmirroredPictureBothWays)
{
    put("Grafik/Alphabet/1.png", frame(1));
    put("Grafik/Alphabet/2.png", frame(2));
    load();
    ASSERT_EQ(lists.AlphabetFrames_L.size(), 2u);
    ASSERT_EQ(lists.AlphabetFrames_R.size(), 2u);
    // Entry k comes from file k + 1. The frame differs from its own mirror image, so a mirrored
    // copy in the right-hand list would fail here.
    for (size_t k = 0; k < 2; ++k)
        EXPECT_EQ(lists.AlphabetFrames_R[k]->image(), premultiplied(frame(static_cast<int>(k) + 1)));
}

// Which file a kind takes: folder name before fallback, numbers within
// the bound, names exactly as formed.
TEST_F(Loader, FileNamesFallbacksAndBounds)
{
    // The files to create, the one list to look at, and the tags it must hold. A tag above 100
    // stands for a file found under the fallback name.
    struct Case {
        std::vector<const char*> files;
        ImageList FrameLists::* list;
        std::vector<int> tags;  // the files taken, in list order
    };
    // In the first case number 2 exists under both names and the folder's file gives tag 2, while
    // 5 exists just as Hummel5.png and gives 105. Numbers one past the bound, such as Hummel 7,
    // are ignored under both names. Sphere, Drache and Alertness have no fallback, so their file 7
    // beside the folder is not taken although the number is in range. Stern accepts neither
    // Stern7.png nor Verfolger3.png directly under Grafik, so its list stays empty.
    const Case cases[] = {
        // The folder's file beats the fallback; the fallback fills a gap.
        {{"Grafik/Hummel/2.png", "Grafik/Hummel2.png", "Grafik/Hummel5.png"}, &FL::HummelFrames_L, {2, 105}},
        {{"Grafik/Hummel/6.png", "Grafik/Hummel/7.png", "Grafik/Hummel7.png"}, &FL::HummelFrames_L, {6}},
        {{"Grafik/Smiley/40.png", "Grafik/Smiley/41.png"}, &FL::SmileyFrames_L, {40}},
        {{"Grafik/Sphere/176.png", "Grafik/Sphere/177.png", "Grafik/Sphere7.png"}, &FL::SphereFrames_L, {176}},
        {{"Grafik/Drache/20.png", "Grafik/Drache/21.png", "Grafik/Drache7.png"}, &FL::AlertnessDracheFrames, {20}},
        {{"Grafik/Alertness/22.png", "Grafik/Alertness/23.png", "Grafik/Alertness7.png"},
         &FL::AlertnessSmileyFrames, {22}},
        {{"Grafik/Verfolger3.png", "Grafik/Stern7.png"}, &FL::VerfolgerFrames, {103}},
        {{"Grafik/Verfolger3.png", "Grafik/Stern7.png"}, &FL::AlertnessSternFrames, {}},
        {{"Grafik/schmetterling2/1.png", "Grafik/Schmetterling2/2.png"}, &FL::Schmetterling2Frames_L, {1}},
        {{"Grafik/Schmetterling/4.png", "Grafik/schmetterling2/5.png"}, &FL::SchmetterlingFrames_L, {4}},
        {{"Grafik/Heißluftballon/1.png", "Grafik/Heißluftballon4.png", "Grafik/Heißluftballon/5.png"},
         &FL::HeissluftFrames_L, {1, 104}},
        {{"Grafik/Ballon/5.png", "Grafik/Ballon/6.png"}, &FL::BallonFrames_L, {5}},
        {{"Grafik/Rakete/4.png", "Grafik/Rakete/5.png"}, &FL::RaketeFrames_L, {4}},
        {{"Grafik/Alphabet/33.png", "Grafik/Alphabet34.png"}, &FL::AlphabetFrames_L, {33}},
    };
    for (const Case& c : cases) {
        // A new folder per case keeps the files apart. The lists are reused, so the size check
        // further down also shows that entries of the previous case are gone.
        QTemporaryDir fresh;
        std::string trace;
        for (const char* f : c.files) {
            trace += std::string(f) + " ";
            // The tag tells which file was taken: its number, plus 100 for a fallback name.
            const QString name = QString::fromUtf8(f);
            const QString base = QFileInfo(name).completeBaseName();
            // Counts the digits of the base name, which in this table stand at its end: Hummel5
            // has one, so the last character gives 5. A digit in a folder name, as in
            // schmetterling2/1.png, is not part of the base name and does not count.
            const int digits = static_cast<int>(std::count_if(base.begin(), base.end(), [](QChar ch) { return ch.isDigit(); }));
            const int number = base.right(digits).toInt();
            // Two slashes mean the file lies in the kind's own folder, as in Grafik/Hummel/2.png;
            // one slash means a fallback name directly under Grafik.
            const bool inFolder = name.count('/') == 2;
            const QString full = fresh.filePath(name);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
            ASSERT_TRUE(frame(inFolder ? number : 100 + number).save(full, "PNG"));
        }
        SCOPED_TRACE(trace);
        ResourceLoader::LoadResources(DataFolders::Portable(fresh.path()), lists, items);
        const ImageList& got = lists.*c.list;
        // Must hold before the loop, which uses the index of got to read the tags.
        ASSERT_EQ(got.size(), c.tags.size());
        for (size_t k = 0; k < got.size(); ++k)
            EXPECT_EQ(got[k]->image(), premultiplied(frame(c.tags[k])));
    }
}

TEST_F(Loader, StarFallsBackToThePursuitTargetsPictures)
{
    // All twelve pictures go into the Verfolger folder and none into Stern, so the star list can
    // be filled through its fallback alone.
    for (int n = 1; n <= 12; ++n)
        put(QStringLiteral("Grafik/Verfolger/%1.png").arg(n), frame(n));
    load();
    ASSERT_EQ(lists.VerfolgerFrames.size(), 12u);
    ASSERT_EQ(lists.AlertnessSternFrames.size(), 12u);
    for (size_t k = 0; k < 12; ++k) {
        EXPECT_EQ(lists.VerfolgerFrames[k]->image(), premultiplied(frame(static_cast<int>(k) + 1)));
        EXPECT_EQ(lists.AlertnessSternFrames[k]->image(), lists.VerfolgerFrames[k]->image());
    }

    // A star file of its own is taken over the pursuit target's.
    put("Grafik/Stern/3.png", frame(200));
    // The second load goes into the same lists. The size must stay 12 and not grow to 24, and the
    // new file replaces just entry 2 of the star list.
    load();
    ASSERT_EQ(lists.AlertnessSternFrames.size(), 12u);
    EXPECT_EQ(lists.AlertnessSternFrames[2]->image(), premultiplied(frame(200)));
    EXPECT_EQ(lists.VerfolgerFrames[2]->image(), premultiplied(frame(3)));
}

TEST_F(Loader, ColourSetsMakeEachVariantFromTheFileAndMirrorIt)
{
    // Mode tables: Fisch red = red/green, blue = blue/green;
    // Schmetterling 2 red = red/blue, green = blue/green.
    const auto swapRG = [](QRgb p) { return qRgba(qGreen(p), qRed(p), qBlue(p), qAlpha(p)); };
    const auto swapBG = [](QRgb p) { return qRgba(qRed(p), qBlue(p), qGreen(p), qAlpha(p)); };
    const auto swapRB = [](QRgb p) { return qRgba(qBlue(p), qGreen(p), qRed(p), qAlpha(p)); };
    using Swap = QRgb (*)(QRgb);
    // The swap lambdas capture nothing, so they convert to the plain function pointer type used
    // for first and second.
    struct Case {
        const char* file;
        // The order must match the array of expected pictures below, because both are read with
        // the same index.
        ImageList FrameLists::* lists[6];  // base _L, _R, first _L, _R, second _L, _R
        Swap first, second;
    };
    const Case cases[] = {
        {"Grafik/Fisch/1.png",
         {&FL::FischFrames_L, &FL::FischFrames_R, &FL::FischFrames_Red_L, &FL::FischFrames_Red_R,
          &FL::FischFrames_Blue_L, &FL::FischFrames_Blue_R},
         swapRG, swapBG},
        {"Grafik/schmetterling2/1.png",
         {&FL::Schmetterling2Frames_L, &FL::Schmetterling2Frames_R, &FL::Schmetterling2Frames_Red_L,
          &FL::Schmetterling2Frames_Red_R, &FL::Schmetterling2Frames_Green_L, &FL::Schmetterling2Frames_Green_R},
         swapRB, swapBG},
    };
    // The left column is 250, 100, 50, three different values, so each swap gives its own result:
    // 100, 250, 50 for red/green, 250, 50, 100 for blue/green and 50, 100, 250 for red/blue.
    const QImage file = frame(250);
    // Works on the straight-alpha original; premultiplying comes last, at the comparison. Reading
    // from file and writing to a copy leaves the original unchanged for the next variant.
    const auto swapped = [&file](Swap s) {
        QImage out = file.copy();
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                out.setPixel(x, y, s(file.pixel(x, y)));
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir fresh;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(fresh.filePath(c.file)).path()));
        ASSERT_TRUE(file.save(fresh.filePath(c.file), "PNG"));
        ResourceLoader::LoadResources(DataFolders::Portable(fresh.path()), lists, items);

        // Swapping before mirroring gives the same picture as the other order, since a swap looks
        // at one pixel at a time.
        const QImage expected[6] = {file, mirrorOf(file), swapped(c.first), mirrorOf(swapped(c.first)),
                                    swapped(c.second), mirrorOf(swapped(c.second))};
        for (int l = 0; l < 6; ++l) {
            SCOPED_TRACE(l);
            const ImageList& got = lists.*c.lists[l];
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0]->image(), premultiplied(expected[l]));
        }
    }
}

TEST_F(Loader, DamagedFramesAreSkipped)
{
    put("Grafik/Hummel/1.png", frame(1));
    // Starts with a valid PNG signature, so recognising the format is not enough; decoding has to
    // fail.
    putBytes("Grafik/Hummel/2.png", "\x89PNG\r\n\x1a\n broken");
    put("Grafik/Hummel/3.png", frame(3));
    QFile good(dir.filePath("Grafik/Hummel/3.png"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    // The signature takes 8 bytes and the IHDR chunk 25, so 40 bytes keep a complete header with
    // the picture's size but end inside the header of the next chunk.
    putBytes("Grafik/Hummel/4.png", good.readAll().left(40));  // truncated
    putBytes("Grafik/Vogel/1.png", "not a picture at all");
    load();
    ASSERT_EQ(lists.HummelFrames_L.size(), 2u);
    ASSERT_EQ(lists.HummelFrames_R.size(), 2u);
    // Files 2 and 4 leave neither gap nor null entry: file 3 moves up to index 1.
    EXPECT_EQ(lists.HummelFrames_L[1]->image(), premultiplied(frame(3)));
    // The one file of this kind is damaged, so both lists end up empty; frames get no substitute
    // as backgrounds do.
    EXPECT_TRUE(lists.VogelFrames_L.empty());
    EXPECT_TRUE(lists.VogelFrames_R.empty());
}

TEST_F(Loader, OneThreadAndManyGiveTheSameLists)
{
    // Tags run from 10 to 60 and widths from 2 to 7, so an entry in the wrong place changes both
    // colour and size.
    for (int n = 1; n <= 6; ++n)
        put(QStringLiteral("Grafik/Fisch/%1.png").arg(n), frame(n * 10, n + 1, 3));
    // Steps of 7 from 1 to 176 give 26 files with gaps between them, so the order must come from
    // the file numbers and not from which thread finishes first.
    for (int n = 1; n <= 176; n += 7)
        put(QStringLiteral("Grafik/Sphere/%1.png").arg(n), frame(n));
    // The number is padded to two digits, giving hgr02, hgr05 and hgr33; the width equals the
    // number and identifies the slot.
    for (int n : {2, 5, 33})
        put(QStringLiteral("Grafik/hgr%1.jpg").arg(n, 2, 10, QChar('0')), solid(n, 4));
    load(1);
    // Both results are copied before the next load, because it fills the same members again.
    const FrameLists single = lists;
    const QStringList singleItems = items;
    load(8);
    EXPECT_EQ(items, singleItems);
    // Compares the sizes first, then the pictures by content, since the two loads need not yield
    // the same image objects.
    const auto same = [](const ImageList& a, const ImageList& b) {
        if (a.size() != b.size())
            return false;
        for (size_t k = 0; k < a.size(); ++k)
            if (a[k]->image() != b[k]->image())
                return false;
        return true;
    };
    EXPECT_TRUE(same(lists.BackgroundImages, single.BackgroundImages));
    for (const NamedList& l : kAllFrameLists)
        EXPECT_TRUE(same(lists.*l.list, single.*l.list)) << l.name;
    // Guards against two equally empty results passing as equal: 26 sphere files and 6 fish files
    // must have arrived.
    EXPECT_EQ(lists.SphereFrames_L.size(), 26u);
    EXPECT_EQ(lists.FischFrames_Blue_R.size(), 6u);
}
