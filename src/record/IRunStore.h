#pragma once

#include "record/RunRecord.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// Where the writer puts runs: the database, or a stand-in in tests. Each
// call is one transaction; the caller's thread waits for it.
class IRunStore {
public:
    virtual ~IRunStore() = default;
    // A new row for `run` (its Summary.Id is not read); its number, or empty
    // after a failure (LastError says why).
    virtual std::optional<int64_t> BeginRun(const RunRecord& run) = 0;
    // Brings row `id` up to `run`, its lists included; the note and the
    // patient code stay as they are. A row deleted meanwhile stays deleted
    // (true). False after a failure.
    virtual bool SaveRun(int64_t id, const RunRecord& run) = 0;
    virtual std::string LastError() const = 0;
    // Called from any thread: a write under way or to come gives up at
    // `when` (waiting for a lock included) and fails.
    virtual void GiveUpAt(std::chrono::steady_clock::time_point /*when*/) {}
};
