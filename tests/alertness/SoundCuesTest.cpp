// The SDL sound cues, checked on what really reaches the output (SDL's disk
// driver; see DiskAudio.h). The cues are in a temporary folder: "loud" and
// "soft" tell themselves apart by their level.

#include "alertness/SdlSoundCues.h"
#include "support/DiskAudio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <iterator>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using namespace disk_audio;

namespace {

// Runs `work` on a thread of its own; false when it has not finished within
// `limit`. A thread that is stuck is left behind, so `work` must own what it uses.
bool FinishesWithin(std::function<void()> work, std::chrono::milliseconds limit = 10s)
{
    // Shared, because after a timeout the thread may still set the value when this function has
    // returned. A future from std::async would instead wait for the thread on destruction.
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    std::thread([work = std::move(work), done] {
        work();
        done->set_value();
    }).detach();
    return finished.wait_for(limit) == std::future_status::ready;
}

// Each test gets a temporary folder with its cue files and an output file, which SDL's disk driver
// writes in place of a sound card. SdlSoundCues plays requests on a worker thread, and the tests
// read the level of the frames written. Positions are counted in frames, Rate to a second, so Rate
// / 2 is half a second.
class SoundCuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QStringLiteral("/Sound/");
        ASSERT_TRUE(QDir().mkpath(folder));
        WriteFile("loud.mp3", LoudCue(3.0));
        WriteFile("soft.mp3", SoftCue(1.5));
        // A loud start followed by a soft tail, to tell a restart from going on.
        WriteFile("burst.mp3", MakeMp3({{0.3, 0.8, 440}, {2.0, 0.2, 660}}));
        WriteFile("x.mp3", QByteArray("this is not a sound file\n").repeated(400));
        // Done before SdlSoundCues is made, since SDL takes the driver and the file name from the
        // environment when audio starts.
        UseDiskOutput(outFile);
    }

    void WriteFile(const char* name, const QByteArray& bytes) { WriteAt(folder + QLatin1String(name), bytes); }

    // Writes `bytes` as the file `path`, making its folder.
    static void WriteAt(const QString& path, const QByteArray& bytes)
    {
        // A failed ASSERT leaves only this helper, but as a fatal failure during SetUp it also
        // keeps the test body from running.
        ASSERT_FALSE(bytes.isEmpty()) << path.toStdString();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Waits for the output of a played cue and tells whether it was the loud
    // or the soft one, from its first half second.
    ::testing::AssertionResult HeardCue(size_t from, bool loud) const
    {
        // Both cues pass SoftFloor, so this finds the start of either; the peak then tells them
        // apart.
        const size_t start = out.WaitForLevel(from, SoftFloor);
        if (start == NotFound)
            return ::testing::AssertionFailure() << "no cue was heard";
        if (!out.WaitForFrames(start + Rate / 2))
            return ::testing::AssertionFailure() << "the output stopped";
        const int peak = out.Peak(start, start + Rate / 2);
        if ((peak >= LoudFloor) != loud)
            return ::testing::AssertionFailure() << "heard a cue peaking at " << peak << ", not the "
                                                 << (loud ? "loud" : "soft") << " one";
        return ::testing::AssertionSuccess();
    }

    // Plays the loud cue and waits until it is heard; the frame where it was.
    size_t StartLoudCue(SdlSoundCues& cues)
    {
        cues.PlaySoundEffect("loud.mp3");
        // Searches from the first frame, so an earlier loud cue in the same file would be found as
        // well; remove the file before using this a second time.
        const size_t heard = out.WaitForLevel(0, LoudFloor);
        EXPECT_NE(heard, NotFound) << "the loud cue never reached the output";
        return heard;
    }

    // The order matters: folders and outFile are made from dir's path, and out from outFile.
    QTemporaryDir dir;
    const DataFolders folders = DataFolders::Portable(dir.path());
    QString folder;
    const QString outFile = dir.path() + QStringLiteral("/out.raw");
    DiskOutput out{outFile};
};

TEST_F(SoundCuesTest, DeviceOpensForTheFirstRequestOnly)
{
    SdlSoundCues cues(folders);
    cues.WaitUntilIdle();
    EXPECT_FALSE(out.Exists()) << "the device was opened before any request";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "audio initialised before any request";

    StartLoudCue(cues);
}

TEST_F(SoundCuesTest, PrepareOpensTheDeviceWithoutASound)
{
    SdlSoundCues cues(folders);
    cues.Prepare();
    cues.WaitUntilIdle();
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "audio not initialised";
    // An open device writes silence too, so there are frames to measure without a cue.
    ASSERT_TRUE(out.WaitForFrames(Rate / 10)) << "the device did not open";
    EXPECT_LE(out.Peak(0, out.Frames()), SilenceCeiling) << "output without a request";

    StartLoudCue(cues);
}

TEST_F(SoundCuesTest, DeviceClosesOnceQuietAndOpensAgainForTheNextCue)
{
    WriteFile("short.mp3", LoudCue(0.2));
    struct Case {
        const char* what;
        std::function<void(SdlSoundCues&)> use;
    };
    const Case cases[] = {
        {"after a cue", [this](SdlSoundCues& cues) {
             cues.PlaySoundEffect("short.mp3");
             EXPECT_NE(out.WaitForLevel(0, LoudFloor), NotFound) << "the cue was not heard";
         }},
        {"after a prepare", [this](SdlSoundCues& cues) {
             cues.Prepare();
             cues.WaitUntilIdle();
             EXPECT_TRUE(out.Exists()) << "the device did not open";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(outFile);
        auto cues = std::make_unique<SdlSoundCues>(folders, false, 50ms);
        c.use(*cues);
        // A raw pointer, because std::function needs a copyable callable and a unique_ptr cannot
        // be copied. If the wait is stuck, release() leaks the object on purpose, so the thread
        // still has it.
        SdlSoundCues* raw = cues.get();
        if (!FinishesWithin([raw] { raw->WaitUntilClosed(); })) {
            cues.release();  // a thread is stuck inside it
            FAIL() << "the device stayed open";
        }
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "audio left initialised while quiet";

        // The first cue is still in the file and would be taken for the new one.
        QFile::remove(outFile);
        StartLoudCue(*cues);
    }
}

TEST_F(SoundCuesTest, NewerCueCutsOffTheOlderOne)
{
    SdlSoundCues cues(folders);
    if (StartLoudCue(cues) == NotFound)
        return;

    cues.PlaySoundEffect("soft.mp3");
    cues.WaitUntilIdle();
    // The frames written when the request was handled. Output within Margin of this may still
    // belong to the older cue, so it is not measured.
    const size_t handled = out.Frames();
    // The loud cue had well over two seconds left; none of it may follow.
    ASSERT_TRUE(out.WaitForFrames(handled + Margin + 2 * Rate));
    // The soft cue lasts 1.5 s, so the 2 s measured take in some time after it, when an older cue
    // that was only paused could come back.
    const int after = out.Peak(handled + Margin, handled + Margin + 2 * Rate);
    EXPECT_LT(after, LoudFloor) << "the older cue went on or came back";
    EXPECT_GE(after, SoftFloor) << "the newer cue was not heard";
}

TEST_F(SoundCuesTest, OfRequestsMadeWhileTheWorkerIsBusyOnlyTheNewestPlayableOneIsHeard)
{
    struct Case {
        const char* what;
        std::vector<const char*> requests;
        int atLeast, below;  // the peak of the whole output
    };
    // The first case needs a peak between the two floors, so the soft cue alone. In the second the
    // two newest requests cannot be played and loud.mp3 is the newest that can; 1 << 16 is above
    // any 16-bit sample and sets no upper limit.
    const Case cases[] = {
        {"the newer cue wins", {"loud.mp3", "soft.mp3"}, SoftFloor, LoudFloor},
        {"unplayable newer requests", {"soft.mp3", "loud.mp3", "missing.mp3", "x.mp3"}, LoudFloor, 1 << 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(outFile);
        // Held, the worker is busy until every request is made.
        SdlSoundCues cues(folders, /*StartHeld=*/true);
        for (const char* name : c.requests)
            cues.PlaySoundEffect(name);
        cues.Release();
        cues.WaitUntilIdle();
        const size_t handled = out.Frames();
        ASSERT_TRUE(out.WaitForFrames(handled + Margin + Rate));
        // Measured from frame 0, so that a short piece of an older cue before the right one counts
        // too.
        const int peak = out.Peak(0, handled + Margin + Rate);
        EXPECT_GE(peak, c.atLeast) << "the newest playable cue was not heard";
        EXPECT_LT(peak, c.below) << "an older cue was heard";
    }
}

TEST_F(SoundCuesTest, SameCueAgainStartsFromItsBeginning)
{
    SdlSoundCues cues(folders);
    cues.PlaySoundEffect("burst.mp3");
    const size_t start = out.WaitForLevel(0, LoudFloor);
    ASSERT_NE(start, NotFound);
    // Wait until the cue is in its soft tail.
    const size_t tail = start + Rate * 6 / 10;
    ASSERT_TRUE(out.WaitForFrames(tail));
    // The loud part lasts 0.3 s, so from 0.45 to 0.6 s after the start only the tail may be heard;
    // otherwise the level found below could belong to the first play. Rate * 45 / 100 multiplies
    // first, since 45 / 100 in whole numbers is 0.
    ASSERT_LT(out.Peak(start + Rate * 45 / 100, tail), LoudFloor);

    cues.PlaySoundEffect("burst.mp3");
    cues.WaitUntilIdle();
    const size_t handled = out.Frames();
    ASSERT_TRUE(out.WaitForFrames(handled + Rate));
    // Measured from the tail and not from handled, because the restart may be heard before the
    // worker is seen idle.
    EXPECT_GE(out.Peak(tail, handled + Rate), LoudFloor) << "the loud start was not played again";
}

TEST_F(SoundCuesTest, CuePlaysOnceToItsEnd)
{
    WriteFile("beep.mp3", LoudCue(0.4));
    SdlSoundCues cues(folders);
    cues.PlaySoundEffect("beep.mp3");
    const size_t start = out.WaitForLevel(0, LoudFloor);
    ASSERT_NE(start, NotFound);
    // For a cue of 0.4 s, sound is expected from 0.3 to 0.35 s after the start and silence from
    // 0.5 to 2.4 s. The gap around the end allows for MP3 coding, which does not keep lengths to
    // the sample.
    const size_t end = start + Rate * 4 / 10;
    ASSERT_TRUE(out.WaitForFrames(end + 2 * Rate));
    EXPECT_GE(out.Peak(end - Rate / 10, end - Rate / 20), LoudFloor) << "the cue was cut short";
    EXPECT_LE(out.Peak(end + Rate / 10, end + 2 * Rate), SilenceCeiling) << "the cue played again";
}

TEST_F(SoundCuesTest, CueComesFromTheFirstSoundFolderThatHasIt)
{
    const QString user = dir.path() + QStringLiteral("/user");
    const QString shared = dir.path() + QStringLiteral("/share");
    WriteAt(shared + QStringLiteral("/Sound/shared.mp3"), LoudCue(1.0));
    // Loud in the shared folder and soft in the user's, so the level heard tells which file was
    // played.
    WriteAt(shared + QStringLiteral("/Sound/both.mp3"), LoudCue(1.0));
    WriteAt(user + QStringLiteral("/Sound/both.mp3"), SoftCue(1.0));
    struct Case {
        const char* what;
        DataFolders folders;
        const char* name;
        bool loud;
    };
    const Case cases[] = {
        {"portable", folders, "loud.mp3", true},
        {"installed, only in the shared folder", DataFolders::Installed(user, shared), "shared.mp3", true},
        {"installed, the user's cue before the shared one", DataFolders::Installed(user, shared), "both.mp3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(outFile);
        SdlSoundCues cues(c.folders);
        cues.PlaySoundEffect(c.name);
        EXPECT_TRUE(HeardCue(0, c.loud));
    }
}

TEST_F(SoundCuesTest, CueWhoseFileWentAfterItPlayedIsLookedForAgain)
{
    const QString user = dir.path() + QStringLiteral("/user");
    const QString shared = dir.path() + QStringLiteral("/share");
    WriteFile("beep.mp3", LoudCue(0.4));
    WriteAt(user + QStringLiteral("/Sound/beep.mp3"), LoudCue(0.4));
    WriteAt(shared + QStringLiteral("/Sound/beep.mp3"), SoftCue(0.4));
    struct Case {
        const char* what;
        DataFolders folders;
        QString deleted;
        bool sharedCueAfter;  // otherwise nothing
    };
    // The portable case has one folder, so nothing is left to find, while the installed one still
    // has the soft copy in the shared folder. They delete different files and do not disturb each
    // other.
    const Case cases[] = {
        {"portable: nothing plays", folders, folder + QStringLiteral("beep.mp3"), false},
        {"installed: the shared cue plays", DataFolders::Installed(user, shared), user + QStringLiteral("/Sound/beep.mp3"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(outFile);
        SdlSoundCues cues(c.folders);
        cues.PlaySoundEffect("beep.mp3");
        const size_t start = out.WaitForLevel(0, LoudFloor);
        ASSERT_NE(start, NotFound) << "the first play was not heard";
        ASSERT_TRUE(QFile::remove(c.deleted));
        ASSERT_TRUE(out.WaitForFrames(start + Rate / 2));  // the first play is over
        // By now the 0.4-s cue has ended, so a peak taken from here on cannot come from the first
        // play.
        const size_t over = out.Frames();

        cues.PlaySoundEffect("beep.mp3");
        cues.WaitUntilIdle();
        const size_t handled = out.Frames();
        ASSERT_TRUE(out.WaitForFrames(handled + Margin + Rate / 2));
        const int peak = out.Peak(over, handled + Margin + Rate / 2);
        if (c.sharedCueAfter) {
            EXPECT_GE(peak, SoftFloor) << "the shared cue was not heard";
            EXPECT_LT(peak, LoudFloor) << "the deleted cue was heard";
        } else {
            EXPECT_LE(peak, SilenceCeiling) << "the deleted cue was heard";
        }
    }
}

TEST_F(SoundCuesTest, UnplayableRequestLeavesThePlayingCueAlone)
{
    for (const char* name : {"missing.mp3", "x.mp3"}) {
        SCOPED_TRACE(name);
        QFile::remove(outFile);
        SdlSoundCues cues(folders);
        if (StartLoudCue(cues) == NotFound)
            return;

        cues.PlaySoundEffect(name);
        cues.WaitUntilIdle();
        const size_t handled = out.Frames();
        ASSERT_TRUE(out.WaitForFrames(handled + Margin + Rate / 2));
        EXPECT_GE(out.Peak(handled + Margin, handled + Margin + Rate / 2), LoudFloor);
    }
}

TEST_F(SoundCuesTest, UnplayableRequestPlaysNothing)
{
    struct Case {
        const char* what;
        DataFolders folders;
        const char* name;
    };
    const Case cases[] = {
        {"missing sound folder", DataFolders::Portable(dir.path() + QStringLiteral("/Elsewhere")), "loud.mp3"},
        {"file that does not decode", folders, "x.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(outFile);
        SdlSoundCues cues(c.folders);
        cues.PlaySoundEffect(c.name);
        cues.WaitUntilIdle();
        const size_t handled = out.Frames();
        // The device is expected to open even for a request that cannot be played, so there is a
        // second of output to find silent.
        ASSERT_TRUE(out.WaitForFrames(handled + Rate));
        EXPECT_LE(out.Peak(0, handled + Rate), SilenceCeiling);
    }
}

TEST_F(SoundCuesTest, RequestReturnsBeforeTheDeviceIsOpen)
{
    // A held worker serves nothing, so a PlaySoundEffect that waited for it would not return.
    auto cues = std::make_unique<SdlSoundCues>(folders, /*StartHeld=*/true);
    SdlSoundCues* raw = cues.get();
    // A QStringLiteral's text is static data, where a request without its own copy could go
    // unnoticed. fromLatin1 makes a buffer at run time, and the shared pointer keeps the string
    // for a stuck thread.
    auto name = std::make_shared<QString>(QString::fromLatin1("loud.mp3"));  // on the heap, not static data
    const bool returned = FinishesWithin([raw, name] { raw->PlaySoundEffect(*name); });
    if (!returned) {
        cues.release();  // a thread is stuck inside it
        FAIL() << "PlaySoundEffect waited for the worker";
    }
    EXPECT_FALSE(out.Exists()) << "the device was opened before the worker was let go";

    // The request holds its own copy of the name.
    *name = QStringLiteral("missing.mp3");
    cues->Release();
    EXPECT_NE(out.WaitForLevel(0, LoudFloor), NotFound);
}

TEST_F(SoundCuesTest, WithoutDeviceRequestsAreDropped)
{
    struct Case {
        const char* what;
        const char* driver;
        QString diskFile;
    };
    // The first fails when audio is initialised, the second only when the device is opened, since
    // the disk driver cannot create its file in a missing folder.
    const Case cases[] = {
        {"unknown driver", "no-such-driver", outFile},
        {"device does not open", "disk", dir.path() + QStringLiteral("/no/such/folder/out.raw")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        setenv("SDL_DISKAUDIOFILE", QFile::encodeName(c.diskFile).constData(), 1);
        {
            // Destroyed at the end of this block, before the checks. WaitUntilIdle has to return
            // although nothing can be played.
            SdlSoundCues cues(folders);
            cues.PlaySoundEffect("loud.mp3");
            cues.PlaySoundEffect("soft.mp3");
            cues.WaitUntilIdle();
        }
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "audio left initialised";
        EXPECT_FALSE(out.Exists());
    }

    // Nothing of the failed attempts stands in the way of a working device.
    UseDiskOutput(outFile);
    SdlSoundCues cues(folders);
    StartLoudCue(cues);
}

void NoteSignal(int) {}

TEST_F(SoundCuesTest, OpenDeviceLeavesTheSignalsAsTheProcessHadThem)
{
    struct Disposition {
        const char* what;
        void (*handler)(int);
    };
    const Disposition dispositions[] = {{"default", SIG_DFL}, {"the program's own handler", NoteSignal}};
    // SDL can install handlers of its own for these two signals when it starts.
    const int watched[] = {SIGTERM, SIGINT};
    // Put back at the end so that other tests find the process as it was; a check that leaves the
    // test inside the loop over the dispositions would skip that, so use EXPECT there.
    struct sigaction before[std::size(watched)] = {};
    for (size_t i = 0; i < std::size(watched); ++i)
        ASSERT_EQ(::sigaction(watched[i], nullptr, &before[i]), 0);

    for (const Disposition& d : dispositions) {
        SCOPED_TRACE(d.what);
        for (const int number : watched)
            ::signal(number, d.handler);
        QFile::remove(outFile);
        {
            SdlSoundCues cues(folders);
            StartLoudCue(cues);  // heard: the device is open
            for (const int number : watched) {
                struct sigaction now = {};
                ::sigaction(number, nullptr, &now);
                EXPECT_EQ(now.sa_handler, d.handler) << "signal " << number << " while the device is open";
            }
        }
        for (const int number : watched) {
            struct sigaction now = {};
            ::sigaction(number, nullptr, &now);
            EXPECT_EQ(now.sa_handler, d.handler) << "signal " << number << " after the device closed";
        }
    }
    for (size_t i = 0; i < std::size(watched); ++i)
        ::sigaction(watched[i], &before[i], nullptr);
}

TEST_F(SoundCuesTest, DestroyingWithRequestsQueuedReturns)
{
    // The held case comes first, as the playing one leaves an output file that the held case's
    // check on Exists() would find.
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "worker held before the device opens" : "worker playing");
        auto cues = std::make_unique<SdlSoundCues>(folders, held);
        // 250 of these are the loud cue of 3 s, so playing the queue to its end would take 750 s,
        // far over the 10 s allowed.
        for (int i = 0; i < 500; ++i)
            cues->PlaySoundEffect(i % 2 ? "loud.mp3" : "soft.mp3");
        SdlSoundCues* raw = cues.release();
        EXPECT_TRUE(FinishesWithin([raw] { delete raw; })) << "the destructor did not return";
        if (held) {
            EXPECT_FALSE(out.Exists()) << "queued requests were played after the destructor began";
        }
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
}

} // namespace
