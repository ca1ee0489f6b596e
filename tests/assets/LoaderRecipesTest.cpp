#include "assets/ResourceLoader.h"
#include "folders/DataFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using FL = FrameLists;
using Swap = QRgb (*)(QRgb);

QRgb swapRG(QRgb p) { return qRgba(qGreen(p), qRed(p), qBlue(p), qAlpha(p)); }
QRgb swapBG(QRgb p) { return qRgba(qRed(p), qBlue(p), qGreen(p), qAlpha(p)); }
QRgb swapRB(QRgb p) { return qRgba(qBlue(p), qGreen(p), qRed(p), qAlpha(p)); }

enum class Recipe { Single, Same, Mirrored, Colours };

// Where a written file sits; it shows in the picture, so the list tells
// which file it was made from.
enum Source { InFolder = 10, AsFallback = 20, Decoy = 30 };

// A picture that tells left from right and one file from another: the left
// column carries the file number in red and its source in green, the right
// column is half-transparent.
QImage picture(int number, Source source)
{
    QImage image(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           x == 0 ? qRgba(number, source, 7, 255) : qRgba(40 * x, 60 * y, 220, x == 4 ? 128 : 255));
    return image;
}

QImage mirrored(const QImage& image)
{
    return image.mirrored(true, false);
}

QImage swapped(const QImage& image, Swap swap)
{
    QImage out = image.copy();
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, swap(image.pixel(x, y)));
    return out;
}

struct Kind {
    const char* folder;    // "Grafik/<name>/"
    const char* fallback;  // the name tried second, before the number; nullptr: none
    int last;              // file numbers 1 .. last
    Recipe recipe;
    // Single: [0]; pairs: _L, _R; colours: base _L, _R, first variant _L, _R, second _L, _R.
    std::vector<ImageList FrameLists::*> lists;
    Swap first = nullptr;
    Swap second = nullptr;
};

// Every picture kind of the program.
const Kind kKinds[] = {
    {"Grafik/Verfolger/", "Grafik/Verfolger", 12, Recipe::Single, {&FL::VerfolgerFrames}},
    {"Grafik/Stern/", "Grafik/Verfolger/", 12, Recipe::Single, {&FL::AlertnessSternFrames}},
    {"Grafik/Drache/", nullptr, 20, Recipe::Single, {&FL::AlertnessDracheFrames}},
    {"Grafik/Alertness/", nullptr, 22, Recipe::Single, {&FL::AlertnessSmileyFrames}},
    {"Grafik/Hummel/", "Grafik/Hummel", 6, Recipe::Mirrored, {&FL::HummelFrames_L, &FL::HummelFrames_R}},
    {"Grafik/Fisch/", "Grafik/Fisch", 6, Recipe::Colours,
     {&FL::FischFrames_L, &FL::FischFrames_R, &FL::FischFrames_Red_L, &FL::FischFrames_Red_R,
      &FL::FischFrames_Blue_L, &FL::FischFrames_Blue_R},
     swapRG, swapBG},
    {"Grafik/Schmetterling/", "Grafik/Schmetterling", 10, Recipe::Mirrored,
     {&FL::SchmetterlingFrames_L, &FL::SchmetterlingFrames_R}},
    {"Grafik/schmetterling2/", "Grafik/schmetterling2", 10, Recipe::Colours,
     {&FL::Schmetterling2Frames_L, &FL::Schmetterling2Frames_R, &FL::Schmetterling2Frames_Red_L,
      &FL::Schmetterling2Frames_Red_R, &FL::Schmetterling2Frames_Green_L, &FL::Schmetterling2Frames_Green_R},
     swapRB, swapBG},
    {"Grafik/Alphabet/", "Grafik/Alphabet", 33, Recipe::Same, {&FL::AlphabetFrames_L, &FL::AlphabetFrames_R}},
    {"Grafik/Ziffern/", "Grafik/Ziffern", 10, Recipe::Same, {&FL::ZiffernFrames_L, &FL::ZiffernFrames_R}},
    {"Grafik/Vogel/", "Grafik/Vogel", 21, Recipe::Mirrored, {&FL::VogelFrames_L, &FL::VogelFrames_R}},
    {"Grafik/Smiley/", "Grafik/Smiley", 40, Recipe::Mirrored, {&FL::SmileyFrames_L, &FL::SmileyFrames_R}},
    {"Grafik/Auto/", "Grafik/Auto", 8, Recipe::Mirrored, {&FL::AutoFrames_L, &FL::AutoFrames_R}},
    {"Grafik/Flugzeug/", "Grafik/Flugzeug", 6, Recipe::Mirrored, {&FL::FlugzeugFrames_L, &FL::FlugzeugFrames_R}},
    {"Grafik/Blasen/", "Grafik/Blasen", 10, Recipe::Same, {&FL::BlasenFrames_L, &FL::BlasenFrames_R}},
    {"Grafik/Ballon/", "Grafik/Ballon", 5, Recipe::Same, {&FL::BallonFrames_L, &FL::BallonFrames_R}},
    {"Grafik/Heißluftballon/", "Grafik/Heißluftballon", 4, Recipe::Same,
     {&FL::HeissluftFrames_L, &FL::HeissluftFrames_R}},
    {"Grafik/Rakete/", "Grafik/Rakete", 4, Recipe::Mirrored, {&FL::RaketeFrames_L, &FL::RaketeFrames_R}},
    {"Grafik/Sphere/", nullptr, 176, Recipe::Same, {&FL::SphereFrames_L, &FL::SphereFrames_R}},
};

// The pictures a kind's lists must hold for one file, in the order of its lists.
std::vector<QImage> expectedPictures(const Kind& kind, const QImage& file)
{
    switch (kind.recipe) {
    case Recipe::Single:
        return {file};
    case Recipe::Same:
        return {file, file};
    case Recipe::Mirrored:
        return {file, mirrored(file)};
    case Recipe::Colours:
        return {file,
                mirrored(file),
                swapped(file, kind.first),
                mirrored(swapped(file, kind.first)),
                swapped(file, kind.second),
                mirrored(swapped(file, kind.second))};
    }
    return {};
}

// For every kind, from a folder holding only that kind's files: the numbers
// 1 .. last are read, from the kind's folder first and from the fallback
// name only when the folder lacks the number; names outside the range, a
// fallback beside a folder file, and names of the fallback's pattern for a
// kind without that fallback are never read. Each file becomes one entry in
// every list of its kind, by its recipe.
TEST(LoaderRecipes, EveryKindReadsItsNamesAndRangeAndFillsItsListsByItsRecipe)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.folder);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = QString::fromUtf8(kind.folder);
        auto put = [&dir](const QString& prefix, int number, Source source) {
            const QString path = dir.filePath(prefix + QString::number(number) + QStringLiteral(".png"));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            ASSERT_TRUE(picture(number, source).save(path, "PNG")) << path.toStdString();
        };
        // "Grafik/<name>" + n: the pattern of the usual fallback.
        const QString plainPattern = folder.left(folder.size() - 1);

        put(folder, 0, InFolder);
        put(folder, 1, InFolder);
        put(folder, kind.last, InFolder);
        put(folder, kind.last + 1, InFolder);
        std::vector<std::pair<int, Source>> taken = {{1, InFolder}};
        if (kind.fallback) {
            const QString fallback = QString::fromUtf8(kind.fallback);
            put(fallback, 2, AsFallback);
            put(fallback, kind.last, AsFallback);  // the folder's file wins
            taken.push_back({2, AsFallback});
            if (fallback != plainPattern)
                put(plainPattern, 3, Decoy);
        } else {
            put(plainPattern, 2, Decoy);
        }
        taken.push_back({kind.last, InFolder});

        FrameLists lists;
        QStringList items;
        ResourceLoader::LoadResources(DataFolders::Portable(dir.path()), lists, items);

        for (size_t l = 0; l < kind.lists.size(); ++l) {
            SCOPED_TRACE(testing::Message() << "list " << l);
            const ImageList& got = lists.*kind.lists[l];
            ASSERT_EQ(got.size(), taken.size());
            for (size_t k = 0; k < taken.size(); ++k) {
                SCOPED_TRACE(testing::Message() << "entry " << k);
                const QImage file = picture(taken[k].first, taken[k].second);
                ASSERT_NE(got[k], nullptr);
                EXPECT_EQ(got[k]->image(),
                          expectedPictures(kind, file)[l].convertToFormat(QImage::Format_ARGB32_Premultiplied));
            }
        }
    }
}

}  // namespace
