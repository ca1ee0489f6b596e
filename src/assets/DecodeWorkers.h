#pragma once

#include "engine/SkImage.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Worker threads that decode background pictures at the size they are
// drawn, in small pieces (BackgroundDecoder), and that reuse or free the
// memory of pictures let go, so the caller's thread never frees a large
// picture. While a frame is made they are held back (FrameBegins), and they
// are scheduled so that waking up never takes a core from a frame. Jobs are
// numbered by the caller; everything but the decoding and freeing is called
// from one thread (the main thread).
class DecodeWorkers {
public:
    // Longest a worker is held back by a frame before it does a piece anyway.
    static constexpr std::chrono::milliseconds MaxHold{5};
    // Longest WaitFor waits for a decode under way: a few times as long as
    // one takes with a core of its own (about 50 ms for a 4K picture here).
    static constexpr std::chrono::milliseconds MaxWait{200};

    struct Job {
        uint64_t id;
        int index;  // the caller's slot
        QString path;
        QSize fileSize;
        QSize target;
    };
    struct Result {
        uint64_t id;
        int index;
        QSize target;
        ISkImage image;          // null: the pixels did not decode, or given up
        bool abandoned = false;  // given up: no longer wanted, or the workers stop
    };
    struct Counts {
        int64_t pieces = 0;      // pieces of decodes, and frees of pictures let go
        int64_t heldPieces = 0;  // of those, done while a frame was being made
        int abandoned = 0;       // decodes given up because they were no longer wanted
    };

    DecodeWorkers() = default;
    // Gives up the jobs under way, drops the queued ones and waits for the threads.
    ~DecodeWorkers();
    DecodeWorkers(const DecodeWorkers&) = delete;
    DecodeWorkers& operator=(const DecodeWorkers&) = delete;

    // Starts up to `count` threads (fewer when the system refuses them);
    // `onDone` is called on a worker, with nothing locked, after each job.
    void Start(int count, std::function<void()> onDone);
    bool Running() const { return !m_threads.empty(); }

    // Queues `jobs` before the ones already queued, in their order.
    void QueueFirst(const std::vector<Job>& jobs);
    // Drops the queued jobs for which `stale` holds and gives up the ones
    // under way at their next piece; returns them. `stale` runs here.
    std::vector<Job> Drop(const std::function<bool(const Job&)>& stale);
    // The results of the jobs finished so far, each handed out once.
    std::vector<Result> TakeDone();
    // The result of job `id`, for a caller that cannot go on without it. A
    // job under way or done is waited for, at most `longest`, the workers not
    // held back meanwhile. A job still queued, one not done in time (its
    // worker kept from the cores by other programs) and every job when there
    // are no threads are left to the caller: the result is given up and the
    // job no longer done here.
    Result WaitFor(uint64_t id, std::chrono::milliseconds longest = MaxWait);

    // A picture let go: its memory is kept for a later decode of that size
    // when nothing else shares it, or freed by a worker between frames.
    // Without threads it is dropped here.
    void Release(ISkImage picture);
    // The memory kept for later decodes goes (on this thread).
    void DropSpares();

    // A frame is being made, until the matching FrameEnds (frames may nest):
    // the workers pause before each piece, so that they do not compete with
    // the frame for the cores and the shared cache. A worker held back still
    // does one piece each time a frame ends and one after every MaxHold of a
    // longer frame, so its decode finishes while frames are drawn back to back.
    void FrameBegins();
    void FrameEnds();

    // Blocks until there is nothing left to do (not held back meanwhile).
    void WaitUntilIdle();
    Counts Done() const;

private:
    void loop();
    // Before each piece of job `id` (0: a free): waits while a frame holds
    // the worker back. False: give it up. `seen` counts the frame ends up to
    // the last piece. Takes the lock only to wait or to look for a job given
    // up, so a worker that loses its core rarely holds the lock then.
    bool awaitTurn(uint64_t id, uint64_t& seen);
    // Keeps or frees the pictures let go; under `lock` on entry and exit.
    void recycle(std::unique_lock<std::mutex>& lock);
    // Whether job `id` is listed to be given up. Under the lock.
    bool listedToGiveUp(uint64_t id) const;
    // Lists job `id`, under way, to be given up: its worker stops at its
    // next piece. Under the lock.
    void giveUp(uint64_t id);
    // The hold lifted while the caller waits for the workers; under the lock.
    int liftHold();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;      // a job was queued, a picture let go, or stop
    std::condition_variable m_finished;  // a job or a free finished
    std::condition_variable m_gate;      // a frame ended, the hold was lifted, a job given up, or stop
    std::deque<Job> m_queue;
    std::vector<Job> m_running;          // jobs under way
    std::vector<uint64_t> m_giveUp;      // of those, the ones no longer wanted
    std::atomic<size_t> m_giveUpCount{0};  // its size
    std::vector<Result> m_done;
    std::vector<QImage> m_released;      // pixels let go, to be kept or freed
    std::vector<QImage> m_spares;        // memory of pictures let go, for the next decodes
    int m_busy = 0;
    std::atomic<bool> m_stop{false};
    // Written by the caller's thread alone, without the lock: a frame never
    // waits for it.
    std::atomic<int> m_frameDepth{0};        // frames under way
    std::atomic<uint64_t> m_frameEnds{0};    // frames ended so far
    std::atomic<int64_t> m_pieces{0};
    std::atomic<int64_t> m_heldPieces{0};
    int m_abandoned = 0;
    std::function<void()> m_onDone;
    std::vector<std::thread> m_threads;
};
