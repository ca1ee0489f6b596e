#pragma once

#include "record/IRunStore.h"
#include "record/RunRecord.h"
#include "record/StoreReport.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

// The store a writer opens on its thread, and what opening it found.
struct OpenedStore {
    std::unique_ptr<IRunStore> Store;  // null: nothing can be written
    StoreReport Report;
};

// Writes runs from a thread of its own, so that the window never waits for
// the disk. The window submits snapshots of its runs (a new one at the start,
// every 10 s, at the stop); the worker writes each in one transaction. Of the
// snapshots of one run still waiting only the newest is kept, so a slow disk
// costs memory for one snapshot per run, never more. The queue's lock is held
// only to put a snapshot in or take one out, never while writing.
class RecordWriter {
public:
    using Opener = std::function<OpenedStore()>;
    // Called on the worker thread, once per kind of trouble: opening found
    // something (not for Opened), or a write failed.
    using Reporter = std::function<void(const StoreReport&)>;

    // `open` runs on the worker, the first time there is work or Start is
    // called.
    RecordWriter(Opener open, Reporter report);
    // The writer over the database at `path` (RecordStore::Open).
    static Opener DatabaseAt(const std::string& path);
    // Writes what was submitted, then ends the thread.
    ~RecordWriter();

    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Starts the worker, which opens the store (idempotent; Submit starts it too).
    void Start();
    // A key for a new run's snapshots.
    uint64_t NewRun() { return ++m_lastRun; }
    // Hands over a snapshot of run `run`: the first one makes its row, later
    // ones bring it up to date. Returns at once.
    void Submit(uint64_t run, RunRecord snapshot);
    // Waits until the store is open, if the worker runs, and everything
    // submitted so far has been written (or given up on because nothing can
    // be written). For tests and the end.
    void Flush();
    // The store's number of run `run`, once its row exists (0 before, or
    // when it could not be made). Valid after Flush.
    int64_t StoredId(uint64_t run) const;

private:
    void StartLocked();
    void Work();

    Opener m_open;
    Reporter m_report;
    uint64_t m_lastRun = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;   // work or the end
    std::condition_variable m_idle;   // the queue ran empty
    std::deque<uint64_t> m_order;     // runs with a snapshot waiting, oldest first
    std::unordered_map<uint64_t, RunRecord> m_waiting;
    std::unordered_map<uint64_t, int64_t> m_ids;  // run -> row
    bool m_busy = false;   // the worker opens the store, or writes a snapshot
    bool m_ending = false;
    std::thread m_thread;
};
