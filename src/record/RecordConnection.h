// A connection to the record file: defensive, and never waiting without end.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;

// How long the record's work may take before it is given up. A query past
// its budget ends with SQLITE_INTERRUPT (the progress handler asks every
// 1000 virtual-machine steps); a lock held by another connection is waited
// for up to kBusyMs, then the statement fails with SQLITE_BUSY.
namespace RecordBudget {
constexpr int64_t kBusyMs = 5000;        // a lock held elsewhere
constexpr int64_t kWriteMs = 5000;       // one write of the writer or the window
constexpr int64_t kQueryMs = 5000;       // one listing or one run read back
constexpr int64_t kOpenMs = 10000;       // reading the schema, bringing it up to date
constexpr int64_t kCheckMs = 30000;      // the integrity check of the whole file
constexpr int64_t kExportMs = 120000;    // every run read out for an export
}  // namespace RecordBudget

// The limits of one connection, read by its handlers. `GiveUpAt` may be
// called from any thread; the rest from the connection's.
class ConnectionLimits {
public:
    using Clock = std::chrono::steady_clock;

    // Everything on this connection gives up at `when` (the program ends).
    void GiveUpAt(Clock::time_point when) { m_giveUp = Ns(when); }
    // The budget of the operation under way; Unlimited() ends it.
    void SetBudget(int64_t ms) { m_budgetEnd = Ns(Clock::now()) + ms * 1000000; }
    void Unlimited() { m_budgetEnd = kNever; }
    // True when the work under way must stop now.
    bool Over() const;
    // The busy handler's answer for its `n`-th call (from 0): true to wait on.
    bool WaitOnLock(int n);

private:
    static constexpr int64_t kNever = INT64_MAX;
    static int64_t Ns(Clock::time_point t) { return t.time_since_epoch().count(); }
    std::atomic<int64_t> m_giveUp{kNever};
    std::atomic<int64_t> m_budgetEnd{kNever};
    int64_t m_waitStart = 0;
};

static_assert(std::is_same_v<ConnectionLimits::Clock::duration, std::chrono::nanoseconds>);

// Sets a budget for the scope's work and lifts it at the end.
class Budget {
public:
    Budget(ConnectionLimits& limits, int64_t ms) : m_limits(limits) { m_limits.SetBudget(ms); }
    ~Budget() { m_limits.Unlimited(); }
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;

private:
    ConnectionLimits& m_limits;
};

// Opens `uri` (a "file:" URI) with SQLite `flags`, defensive (no writes to
// the schema by SQL, no functions with side effects called from the
// schema, no triggers and no views run), with the limits' handlers. On
// failure `db` may still be set (for its message); the caller closes it.
int OpenConnection(const std::string& uri, int flags, ConnectionLimits& limits, sqlite3** db);

// "file:" URI of a path, with `query` ("mode=ro" …) if given.
std::string FileUri(const std::string& path, const std::string& query = {});

// The connection's last error: its message and extended code, "disk I/O error (code 778)".
std::string ErrorOf(sqlite3* db);
