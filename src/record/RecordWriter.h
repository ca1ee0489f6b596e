#pragma once

#include "record/IRunStore.h"
#include "record/RunRecord.h"
#include "record/StoreReport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The store a writer opens on its thread, and what opening it found.
struct OpenedStore {
    std::unique_ptr<IRunStore> Store;  // null: nothing can be written
    StoreReport Report;
    // Where the lines of runs lost at the program's end are kept for the
    // next opening to tell; empty: nowhere.
    std::string LossNote;
};

// Writes runs from a thread of its own, so that the window never waits for
// the disk. The window submits snapshots of its runs (a new one at the start,
// every 10 s, at the stop); the worker writes each in one transaction. Of the
// snapshots of one run still waiting only the newest is kept, so a slow disk
// costs memory for one snapshot per run, never more. The queue's lock is held
// only to put a snapshot in or take one out, never while writing.
//
// A snapshot that fails stays waiting (unless a newer one of its run came)
// and is tried again every kRetryMs until it is written or the writer ends.
// Each episode of failures is reported once, with the store's own words:
// the first failure after a success (or after the opening) starts one.
class RecordWriter {
public:
    static constexpr int64_t kRetryMs = 2000;  // between tries of a snapshot that failed
    static constexpr int64_t kEndMs = 500;     // the end's wait for the last writes, a lock included
    static constexpr int64_t kFlushMs = 3000;  // Flush's wait unless told otherwise

    using Opener = std::function<OpenedStore()>;
    // Called on the worker thread: once for what opening found (not for a
    // plain Opened), and once per episode of failed writes.
    using Reporter = std::function<void(const StoreReport&)>;

    // `open` runs on the worker, the first time there is work or Start is
    // called.
    RecordWriter(Opener open, Reporter report);
    // The writer over the database at `path` (RecordStore::Open), with its
    // loss note beside it ("<path>-ungespeichert").
    static Opener DatabaseAt(const std::string& path);
    // Writes what was submitted within kEndMs (a lock held elsewhere is
    // waited for that long), then ends the thread. What could not be
    // written is told on stderr and in the loss note; the reporter is not
    // called any more. A worker stuck beyond that is left to end with the
    // process: this returns all the same.
    ~RecordWriter();

    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Starts the worker, which opens the store (idempotent; Submit starts it too).
    void Start();
    // A key for a new run's snapshots.
    uint64_t NewRun();
    // Hands over a snapshot of run `run`: the first one makes its row, later
    // ones bring it up to date. Returns at once.
    void Submit(uint64_t run, RunRecord snapshot);
    // Waits, at most `waitMs`, until the store is open, if the worker runs,
    // and everything submitted so far has been written or has failed (and
    // waits for its next try) or been given up because nothing can be
    // written. True when that came; false when the time ran out.
    bool Flush(int64_t waitMs = kFlushMs);
    // The store's number of run `run`, once its row exists (0 before, or
    // when it could not be made). Valid after Flush.
    int64_t StoredId(uint64_t run) const;

    struct State;

private:
    std::shared_ptr<State> m_state;  // shared with the worker, which may outlive this
};
