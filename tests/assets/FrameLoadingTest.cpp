// The frame pictures decoded while the caller goes on: the first picture of
// a list ahead of the rest, and the lists handed over complete.

#include "assets/FrameLoading.h"
#include "assets/ResourceLoader.h"
#include "folders/DataFolders.h"

#include "support/CraftedPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using FL = FrameLists;

// A w x h picture whose first column carries `tag`.
QImage Tagged(int tag, int w = 5, int h = 4)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 200));
    for (int y = 0; y < h; ++y)
        image.setPixel(0, y, qRgba(tag, 100, 50, 255));
    return image;
}

class Loading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Hummel: file 1 missing, so its lists begin with file 2.
        for (int n = 2; n <= 6; ++n)
            put(QStringLiteral("Grafik/Hummel/%1.png").arg(n), Tagged(n));
        // The pursuit target's files, which the star falls back to.
        for (int n = 1; n <= 12; ++n)
            put(QStringLiteral("Grafik/Verfolger/%1.png").arg(n), Tagged(100 + n));
        for (int n = 1; n <= 6; ++n)
            put(QStringLiteral("Grafik/Fisch/%1.png").arg(n), Tagged(50 + n, 6, 3));
        for (int n = 1; n <= 176; n += 5)
            put(QStringLiteral("Grafik/Sphere/%1.png").arg(n), Tagged(n % 250));
        // A damaged first digit: the list begins with the next one.
        QDir().mkpath(dir.filePath("Grafik/Ziffern"));
        QFile damaged(dir.filePath("Grafik/Ziffern/1.png"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("\x89PNG not really");
        damaged.close();
        put("Grafik/Ziffern/2.png", Tagged(222));
        // A first letter whose header declares 5600 x 5600 (above the frame
        // limit) in a few bytes: left out unread, the list begins with the next.
        QFile huge(dir.filePath("Grafik/Alphabet/1.png"));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("Grafik/Alphabet")));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        huge.write(CraftedPictures::PngDeclaring(5600, 5600));
        huge.close();
        put("Grafik/Alphabet/2.png", Tagged(77));
    }
    void put(const QString& name, const QImage& image)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dir.filePath(name)).path()));
        ASSERT_TRUE(image.save(dir.filePath(name), "PNG")) << name.toStdString();
    }

    QTemporaryDir dir;
};

TEST_F(Loading, FirstGivesWhatTheFinishedListBeginsWith)
{
    FrameLists complete;
    testing::internal::CaptureStderr();
    ResourceLoader::LoadFrames(DataFolders::Portable(dir.path()), complete, 1);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("Siravel 4: picture " + dir.filePath("Grafik/Alphabet/1.png").toStdString() +
                                   " is left out: it declares 5600 x 5600 pixels"));
    ASSERT_EQ(complete.AlphabetFrames_L.size(), 1u);
    EXPECT_EQ(qRed(complete.AlphabetFrames_L.front()->image().pixel(0, 0)), 77);
    struct Case {
        const char* what;
        ImageList FrameLists::* list;
    };
    const Case cases[] = {
        {"a missing first file", &FL::HummelFrames_L},
        {"a mirror", &FL::HummelFrames_R},
        {"a colour variant's mirror", &FL::FischFrames_Blue_R},
        {"a fallback to another kind's file", &FL::AlertnessSternFrames},
        {"a damaged first file", &FL::ZiffernFrames_L},
        {"a first file above the limit", &FL::AlphabetFrames_L},
        {"a kind without files", &FL::VogelFrames_L},
    };
    for (int threads : {1, 4}) {
        FrameLoading loading(DataFolders::Portable(dir.path()), threads, false);
        for (const Case& c : cases) {
            const ISkImage first = loading.First([&](const FrameLists& l) { return &(l.*c.list); });
            const ImageList& expected = complete.*c.list;
            if (expected.empty()) {
                EXPECT_EQ(first, nullptr) << c.what;
                continue;
            }
            ASSERT_NE(first, nullptr) << c.what << ", " << threads << " threads";
            EXPECT_EQ(first->image(), expected.front()->image()) << c.what << ", " << threads << " threads";
        }
        EXPECT_EQ(loading.First([](const FrameLists&) { return nullptr; }), nullptr);
        // The picture handed out early is the one the lists hold.
        const ISkImage early = loading.First([](const FrameLists& l) { return &l.FischFrames_L; });
        FrameLists lists;
        loading.Finish(lists);
        EXPECT_EQ(early, lists.FischFrames_L.front());
    }
}

TEST_F(Loading, FirstDecodesOnlyTheFilesItNeeds)
{
    // One thread: nothing is decoded but what is asked for.
    FrameLoading loading(DataFolders::Portable(dir.path()), 1, false);
    ASSERT_NE(loading.First([](const FrameLists& l) { return &l.HummelFrames_L; }), nullptr);
    EXPECT_FALSE(loading.Done());
    FrameLists lists;
    loading.Finish(lists);
    EXPECT_TRUE(loading.Done());
    EXPECT_EQ(lists.HummelFrames_L.size(), 5u);
    EXPECT_EQ(lists.SphereFrames_R.size(), 36u);
    EXPECT_EQ(lists.AlertnessSternFrames.size(), 12u);

    // Handed over once: a second call leaves the lists given to it alone.
    FrameLists again;
    again.VogelFrames_L = lists.HummelFrames_L;
    loading.Finish(again);
    EXPECT_EQ(again.VogelFrames_L.size(), 5u);
    EXPECT_TRUE(again.HummelFrames_L.empty());
}

TEST_F(Loading, DeferredLoadingWaitsForItsWorkersToBeStarted)
{
    const auto doneWithin = [](const FrameLoading& loading, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!loading.Done() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return loading.Done();
    };
    {
        FrameLoading loading(DataFolders::Portable(dir.path()), 4, false, /*deferred=*/true);
        // The caller's thread still gets its early picture.
        ASSERT_NE(loading.First([](const FrameLists& l) { return &l.HummelFrames_L; }), nullptr);
        EXPECT_FALSE(doneWithin(loading, std::chrono::milliseconds(200))) << "decoded before the workers were started";
        loading.StartWorkers();
        EXPECT_TRUE(doneWithin(loading, std::chrono::seconds(10))) << "the workers did not decode the rest";
        FrameLists lists;
        loading.Finish(lists);
        EXPECT_EQ(lists.SphereFrames_R.size(), 36u);
    }
    {
        // Never started: the caller's thread decodes everything in Finish,
        // and a start after the hand-over does nothing.
        FrameLoading loading(DataFolders::Portable(dir.path()), 4, false, /*deferred=*/true);
        FrameLists lists;
        loading.Finish(lists);
        EXPECT_TRUE(loading.Done());
        EXPECT_EQ(lists.HummelFrames_L.size(), 5u);
        EXPECT_EQ(lists.SphereFrames_R.size(), 36u);
        loading.StartWorkers();
    }
}

TEST_F(Loading, EndsWhileItsWorkersAreStillDecoding)
{
    // Made and dropped at once, and after one early picture: the workers
    // stop taking files and are waited for.
    for (int round = 0; round < 20; ++round) {
        FrameLoading loading(DataFolders::Portable(dir.path()), 4, false);
        if (round % 2)
            loading.First([](const FrameLists& l) { return &l.SphereFrames_L; });
    }
    SUCCEED();
}

}  // namespace

namespace {

// Installed: each file is looked for in the user's folder first, the
// installed one second, name by name in the loader's order, so a user's file
// replaces the installed one of that name and fills a gap the installed set
// leaves; a user's file under the fallback name does not outrank the
// installed file under the first name.
TEST(InstalledFrames, TheUsersFilesComeFirstNameByName)
{
    QTemporaryDir user;
    QTemporaryDir shared;
    ASSERT_TRUE(user.isValid() && shared.isValid());
    const auto put = [](const QTemporaryDir& root, const QString& name, int tag) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(root.filePath(name)).path()));
        ASSERT_TRUE(Tagged(tag).save(root.filePath(name), "PNG"));
    };
    put(shared, "Grafik/Hummel/1.png", 1);
    put(shared, "Grafik/Hummel/2.png", 2);
    put(user, "Grafik/Hummel/2.png", 202);  // replaces the installed 2
    put(user, "Grafik/Hummel/4.png", 204);  // fills the installed set's gap
    put(user, "Grafik/Hummel1.png", 201);   // the fallback name: the installed 1 stays

    FrameLists lists;
    ResourceLoader::LoadFrames(DataFolders::Installed(user.path(), shared.path()), lists, 1);
    std::vector<int> tags;
    for (const ISkImage& image : lists.HummelFrames_L)
        tags.push_back(qRed(image->image().pixel(0, 0)));
    EXPECT_EQ(tags, (std::vector<int>{1, 202, 204}));
}

}  // namespace
