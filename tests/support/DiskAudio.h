#pragma once

// What really reaches the sound output: SDL's "disk" audio driver writes the
// mixed stream (signed 16-bit, stereo, 44.1 kHz, in real time) to a file,
// and the tests read the levels from it. The cues are sine tones encoded as
// MP3: a loud one peaks near 26000, a soft one near 6500, so a stretch of
// output tells which cue it came from.

#include "support/Mp3Maker.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>

namespace disk_audio {

using namespace std::chrono_literals;

constexpr size_t Rate = 44100;            // frames per second of the output
constexpr size_t BytesPerFrame = 4;       // two 16-bit channels
constexpr int LoudFloor = 16000;          // only the loud cues reach this
constexpr int SoftFloor = 3000;           // the soft cue reaches this, silence does not
constexpr int SilenceCeiling = 64;
// Output that may already be mixed or buffered when the worker has handled a
// request: a few device buffers plus the file's write buffer, generously.
constexpr size_t Margin = Rate / 4;
constexpr size_t NotFound = static_cast<size_t>(-1);

// A cue of `seconds` at 0.8 of full scale, 440 Hz.
inline QByteArray LoudCue(double seconds)
{
    return MakeMp3({{seconds, 0.8, 440}});
}

// A cue of `seconds` at 0.2 of full scale, 660 Hz.
inline QByteArray SoftCue(double seconds)
{
    return MakeMp3({{seconds, 0.2, 660}});
}

// Sends SDL's output to `file` from the next device opened on.
inline void UseDiskOutput(const QString& file)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", QFile::encodeName(file).constData(), 1);
    unsetenv("SDL_DISKAUDIODELAY");  // keep the writer at the pace of real time
}

inline bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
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

}  // namespace disk_audio
