#pragma once

#include "record/IRunStore.h"
#include "record/RecordWriter.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// A store whose writes wait on a latch the test opens, and which keeps what
// it was given. `fail` makes every write fail. All members are read and
// set under `mutex`.
class LatchedRunStore : public IRunStore {
public:
    std::optional<int64_t> BeginRun(const RunRecord& run) override
    {
        if (!Pass(run))
            return std::nullopt;
        std::lock_guard lock(mutex);
        begun.push_back(run);
        return int64_t(begun.size());
    }
    bool SaveRun(int64_t id, const RunRecord& run) override
    {
        if (!Pass(run))
            return false;
        std::lock_guard lock(mutex);
        saved.push_back({id, run});
        return true;
    }
    std::string LastError() const override { return "disk full"; }

    // An opener for a writer: the store it gets (and owns) writes into this one.
    RecordWriter::Opener Opener()
    {
        return [this] {
            OpenedStore o;
            o.Store = std::make_unique<Forward>(*this);
            return o;
        };
    }

    void Open()
    {
        {
            std::lock_guard lock(mutex);
            closed = false;
        }
        changed.notify_all();
    }
    // Waits until a write is held at the latch; false after 20 s.
    bool WaitUntilHeld()
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [this] { return held > 0; });
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
    bool fail = false;
    int held = 0;            // writes waiting at the latch now
    bool timedOut = false;   // the latch was never opened (the test would have hung)
    std::vector<RunRecord> begun;
    std::vector<std::pair<int64_t, RunRecord>> saved;

private:
    struct Forward : IRunStore {
        explicit Forward(LatchedRunStore& s) : s(s) {}
        std::optional<int64_t> BeginRun(const RunRecord& r) override { return s.BeginRun(r); }
        bool SaveRun(int64_t id, const RunRecord& r) override { return s.SaveRun(id, r); }
        std::string LastError() const override { return s.LastError(); }
        LatchedRunStore& s;
    };

    bool Pass(const RunRecord&)
    {
        std::unique_lock lock(mutex);
        ++held;
        changed.notify_all();
        if (!changed.wait_for(lock, std::chrono::seconds(30), [this] { return !closed; }))
            timedOut = true;
        --held;
        return !fail;
    }
};
