#pragma once

#include "alertness/ISoundCues.h"
#include "folders/DataFolders.h"

#include <QHash>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct Mix_Chunk;

// The sound cues over SDL2 + SDL2_mixer. One worker thread owns the audio
// device and handles the requests in the order they were made, so the newest
// cue always cuts off the one still playing. Requests made while the worker
// is busy (opening the device, decoding) are taken together: only the newest
// of them that plays is started, and the older ones are not heard at all.
// The worker opens the device itself, so creating the object never waits for
// it; without a device every request is dropped silently.
//
// A cue is the file "Sound/" + `FileName` of the data folders, looked for
// anew at every request. A missing file, a missing folder or a file that does
// not decode plays nothing and leaves a playing cue alone. Decoded cues stay
// cached by path until the object goes away.
//
// SDL is told to leave the process's signals alone: the program handles
// SIGTERM, SIGINT and SIGHUP itself.
//
// SDL's audio device is process-wide: at most one object may exist at a time.
class SdlSoundCues : public ISoundCues {
public:
    // `Folders`: where the cue files are looked for. `StartHeld` is for tests
    // only: the worker waits, without opening the device, until Release().
    explicit SdlSoundCues(DataFolders Folders, bool StartHeld = false);
    // Drops the requests not handled yet, stops the worker and closes the device.
    ~SdlSoundCues() override;

    SdlSoundCues(const SdlSoundCues&) = delete;
    SdlSoundCues& operator=(const SdlSoundCues&) = delete;

    // Queues a copy of `FileName` and returns; never waits for the device,
    // the file or the decoding.
    void PlaySoundEffect(const QString& FileName) override;

    // For tests only: lets a worker started held go on.
    void Release();
    // For tests only: blocks until the worker has opened (or failed to open)
    // the device and handled every request queued so far. Never returns while
    // the worker is held.
    void WaitUntilIdle();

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
    std::condition_variable m_idle;   // WaitUntilIdle(): the worker ran out of requests
    std::deque<QString> m_queue;
    bool m_held;
    bool m_stopping = false;
    bool m_workerIdle = false;

    // Worker thread only.
    QHash<QString, Mix_Chunk*> m_chunks;

    std::thread m_worker;  // last: starts once everything above is set up
};
