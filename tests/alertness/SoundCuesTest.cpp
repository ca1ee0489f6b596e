// The SDL sound cues, checked on what really reaches the output: SDL's "disk"
// audio driver writes the mixed stream (signed 16-bit, stereo, 44.1 kHz, in
// real time) to a file, and the tests read the levels from it. The cues are
// sine tones encoded as MP3 in a temporary folder: "loud" peaks near 26000,
// "soft" near 6500, so a stretch of output tells which cue it came from.

#include "alertness/Mp3Maker.h"
#include "alertness/SdlSoundCues.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr size_t Rate = 44100;            // frames per second of the output
constexpr size_t BytesPerFrame = 4;       // two 16-bit channels
constexpr int LoudFloor = 16000;          // only the loud cues reach this
constexpr int SoftFloor = 3000;           // the soft cue reaches this, silence does not
constexpr int SilenceCeiling = 64;
// Output that may already be mixed or buffered when the worker has handled a
// request: a few device buffers plus the file's write buffer, generously.
constexpr size_t Margin = Rate / 4;
constexpr size_t NotFound = static_cast<size_t>(-1);

bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Runs `work` on a thread of its own; false when it has not finished within
// `limit`. A thread that is stuck is left behind, so `work` must own what it uses.
bool FinishesWithin(std::function<void()> work, std::chrono::milliseconds limit = 10s)
{
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    std::thread([work = std::move(work), done] {
        work();
        done->set_value();
    }).detach();
    return finished.wait_for(limit) == std::future_status::ready;
}

// The file the disk driver writes.
class DiskOutput {
public:
    explicit DiskOutput(QString path) : m_path(std::move(path)) {}

    bool Exists() const { return QFileInfo::exists(m_path); }
    size_t Frames() const { return static_cast<size_t>(QFileInfo(m_path).size()) / BytesPerFrame; }

    // Largest sample magnitude in the frames [from, to) written so far.
    int Peak(size_t from, size_t to) const
    {
        const QByteArray data = Read();
        int peak = 0;
        ForEachSample(data, from, to, [&](size_t, int magnitude) {
            peak = std::max(peak, magnitude);
            return true;
        });
        return peak;
    }

    // The first frame at or after `from` with a sample of at least `level`,
    // waiting for the writer up to the limit; NotFound if none appeared.
    size_t WaitForLevel(size_t from, int level) const
    {
        size_t found = NotFound;
        PollUntil([&] {
            ForEachSample(Read(), from, NotFound, [&](size_t frame, int magnitude) {
                if (magnitude < level)
                    return true;
                found = frame;
                return false;
            });
            return found != NotFound;
        });
        return found;
    }

    bool WaitForFrames(size_t frames) const
    {
        return PollUntil([&] { return Frames() >= frames; });
    }

private:
    QByteArray Read() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Calls `visit(frame, magnitude)` for every sample of the frames [from, to)
    // until it returns false.
    static void ForEachSample(const QByteArray& data, size_t from, size_t to,
                              const std::function<bool(size_t, int)>& visit)
    {
        const auto* samples = reinterpret_cast<const int16_t*>(data.constData());
        const size_t end = std::min(to, static_cast<size_t>(data.size()) / BytesPerFrame);
        for (size_t frame = from; frame < end; ++frame)
            for (size_t ch = 0; ch < 2; ++ch)
                if (!visit(frame, std::abs(static_cast<int>(samples[frame * 2 + ch]))))
                    return;
    }

    QString m_path;
};

class SoundCuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QStringLiteral("/Sound/");
        ASSERT_TRUE(QDir().mkpath(folder));
        WriteFile("loud.mp3", MakeMp3({{3.0, 0.8, 440}}));
        WriteFile("soft.mp3", MakeMp3({{1.5, 0.2, 660}}));
        // A loud start followed by a soft tail, to tell a restart from going on.
        WriteFile("burst.mp3", MakeMp3({{0.3, 0.8, 440}, {2.0, 0.2, 660}}));
        WriteFile("x.mp3", QByteArray("this is not a sound file\n").repeated(400));
        UseDiskOutput(outFile);
    }

    void UseDiskOutput(const QString& file)
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", QFile::encodeName(file).constData(), 1);
        unsetenv("SDL_DISKAUDIODELAY");  // keep the writer at the pace of real time
    }

    void WriteFile(const char* name, const QByteArray& bytes)
    {
        ASSERT_FALSE(bytes.isEmpty()) << name;
        QFile file(folder + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Plays the loud cue and waits until it is heard; the frame where it was.
    size_t StartLoudCue(SdlSoundCues& cues)
    {
        cues.PlaySoundEffect("loud.mp3");
        const size_t heard = out.WaitForLevel(0, LoudFloor);
        EXPECT_NE(heard, NotFound) << "the loud cue never reached the output";
        return heard;
    }

    QTemporaryDir dir;
    const DataFolders folders = DataFolders::Portable(dir.path());
    QString folder;
    const QString outFile = dir.path() + QStringLiteral("/out.raw");
    DiskOutput out{outFile};
};

TEST_F(SoundCuesTest, CueReachesTheOutput)
{
    SdlSoundCues cues(folders);
    cues.WaitUntilIdle();
    ASSERT_TRUE(out.WaitForFrames(Rate / 10));
    EXPECT_LE(out.Peak(0, out.Frames()), SilenceCeiling) << "output before any request";

    StartLoudCue(cues);
}

TEST_F(SoundCuesTest, NewerCueCutsOffTheOlderOne)
{
    SdlSoundCues cues(folders);
    if (StartLoudCue(cues) == NotFound)
        return;

    cues.PlaySoundEffect("soft.mp3");
    cues.WaitUntilIdle();
    const size_t handled = out.Frames();
    // The loud cue had well over two seconds left; none of it may follow.
    ASSERT_TRUE(out.WaitForFrames(handled + Margin + 2 * Rate));
    const int after = out.Peak(handled + Margin, handled + Margin + 2 * Rate);
    EXPECT_LT(after, LoudFloor) << "the older cue went on or came back";
    EXPECT_GE(after, SoftFloor) << "the newer cue was not heard";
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
    ASSERT_LT(out.Peak(start + Rate * 45 / 100, tail), LoudFloor);

    cues.PlaySoundEffect("burst.mp3");
    cues.WaitUntilIdle();
    const size_t handled = out.Frames();
    ASSERT_TRUE(out.WaitForFrames(handled + Rate));
    EXPECT_GE(out.Peak(tail, handled + Rate), LoudFloor) << "the loud start was not played again";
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
        ASSERT_TRUE(out.WaitForFrames(handled + Rate));
        EXPECT_LE(out.Peak(0, handled + Rate), SilenceCeiling);
    }
}

TEST_F(SoundCuesTest, RequestReturnsBeforeTheDeviceIsOpen)
{
    auto cues = std::make_unique<SdlSoundCues>(folders, /*StartHeld=*/true);
    SdlSoundCues* raw = cues.get();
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
    const Case cases[] = {
        {"unknown driver", "no-such-driver", outFile},
        {"device does not open", "disk", dir.path() + QStringLiteral("/no/such/folder/out.raw")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        setenv("SDL_DISKAUDIOFILE", QFile::encodeName(c.diskFile).constData(), 1);
        {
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

TEST_F(SoundCuesTest, DestroyingWithRequestsQueuedReturns)
{
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "worker held before the device opens" : "worker playing");
        auto cues = std::make_unique<SdlSoundCues>(folders, held);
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
