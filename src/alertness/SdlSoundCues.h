#pragma once

#include "alertness/ISoundCues.h"
#include "folders/DataFolders.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct Mix_Chunk;
struct SdlLibrary;

// The sound cues over SDL2 + SDL2_mixer. One worker thread owns the audio
// device and handles the requests in the order they were made, so the newest
// cue always cuts off the one still playing. Requests made while the worker
// is busy (opening the device, decoding) are taken together: only the newest
// of them that plays is started, and the older ones are not heard at all.
// The worker opens the device itself when the first request (or Prepare)
// comes, so neither creating the object nor a request ever waits for it, and
// closes it again once nothing has played for `IdleClose`: an idle program
// keeps no audio thread waking up. Without a device the requests are dropped
// silently (the next request tries again).
//
// A cue is the file "Sound/" + `FileName` of the data folders, looked for
// anew at every request. A missing file, a missing folder or a file that does
// not decode plays nothing and leaves a playing cue alone. Decoded cues stay
// cached by path while the device is open.
//
// SDL is told to leave the process's signals alone: the program handles
// SIGTERM, SIGINT and SIGHUP itself.
//
// SDL's audio device is process-wide: at most one object may exist at a time.
class SdlSoundCues : public ISoundCues {
public:
    // How long the device stays open after the last cue ended or the last
    // Prepare, when nothing else is asked for.
    static constexpr std::chrono::milliseconds DefaultIdleClose{30000};

    // `Folders`: where the cue files are looked for. `StartHeld` is for tests
    // only: the worker waits, taking no request, until Release().
    explicit SdlSoundCues(DataFolders Folders, bool StartHeld = false,
                          std::chrono::milliseconds IdleClose = DefaultIdleClose);
    // Drops the requests not handled yet, stops the worker and closes the device.
    ~SdlSoundCues() override;

    SdlSoundCues(const SdlSoundCues&) = delete;
    SdlSoundCues& operator=(const SdlSoundCues&) = delete;

    // Queues a copy of `FileName` and returns; never waits for the device,
    // the file or the decoding.
    void PlaySoundEffect(const QString& FileName) override;
    // Has the worker open the device now, if it is not open; returns at once.
    void Prepare() override;

    // For tests only: lets a worker started held go on.
    void Release();
    // For tests only: blocks until the worker has handled every request (and
    // Prepare) made so far, opening the device for them or failing to. Never
    // returns while the worker is held.
    void WaitUntilIdle();
    // For tests only: blocks until the device is closed (at once when it is).
    void WaitUntilClosed();

private:
    void Run();
    bool OpenDevice();
    void CloseDevice();
    // Starts the cue `FileName`, cutting off the one playing; false, with the
    // playing one left alone, when it is not found or does not decode.
    bool Play(const QString& FileName);

    const DataFolders m_folders;

    std::mutex m_mutex;
    std::condition_variable m_wake;   // worker: a request, Release() or stop
    std::condition_variable m_idle;   // the worker ran out of requests, or closed the device
    std::deque<QString> m_queue;
    const std::chrono::milliseconds m_idleClose;
    bool m_held;
    bool m_stopping = false;
    bool m_workerIdle = false;
    bool m_prepare = false;     // Prepare() asked for the device
    bool m_deviceOpen = false;  // written by the worker, under the lock

    // Worker thread only.
    const SdlLibrary* m_sdl = nullptr;  // loaded with the first device opened
    QHash<QString, Mix_Chunk*> m_chunks;

    std::thread m_worker;  // last: starts once everything above is set up
};
