/*
 * Opens SQLite connections whose statements stop at deadlines held in a ConnectionLimits. SQLite
 * calls Progress while a statement runs and Busy while it waits for a lock, and both ask the
 * limits object through the raw pointer given at opening. That object must therefore outlive the
 * connection.
 */
#include "record/RecordConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <thread>

bool ConnectionLimits::Over() const
{
    return Ns(Clock::now()) >= std::min(m_giveUp.load(), m_budgetEnd.load());
}

bool ConnectionLimits::WaitOnLock(int n)
{
    const int64_t now = Ns(Clock::now());
    // SQLite counts from 0 again for each new wait, which restarts the clock.
    if (n == 0)
        m_waitStart = now;
    const int64_t until = std::min(m_waitStart + RecordBudget::kBusyMs * 1000000, m_giveUp.load());
    if (now >= until)
        return false;
    // Sleeps at most 5 ms at a time, so that a give-up time set meanwhile by another thread is
    // soon noticed.
    std::this_thread::sleep_for(std::chrono::nanoseconds(std::min<int64_t>(until - now, 5000000)));
    return true;
}

namespace {

int Progress(void* limits)
{
    return static_cast<ConnectionLimits*>(limits)->Over() ? 1 : 0;
}

int Busy(void* limits, int n)
{
    return static_cast<ConnectionLimits*>(limits)->WaitOnLock(n) ? 1 : 0;
}

}  // namespace

std::string FileUri(const std::string& path, const std::string& query)
{
    std::string uri = "file:";
    static const char kHex[] = "0123456789ABCDEF";
    // Unsigned, so that UTF-8 bytes from 0x80 up do not pass for control characters: "a?b.db"
    // becomes "file:a%3Fb.db".
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c == 0x7f) {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += char(c);
        }
    }
    if (!query.empty())
        uri += "?" + query;
    return uri;
}

int OpenConnection(const std::string& uri, int flags, ConnectionLimits& limits, sqlite3** db)
{
    *db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), db, flags | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_extended_result_codes(*db, 1);
    sqlite3_progress_handler(*db, 1000, Progress, &limits);
    sqlite3_busy_handler(*db, Busy, &limits);
    for (const int option : {SQLITE_DBCONFIG_DEFENSIVE, SQLITE_DBCONFIG_ENABLE_TRIGGER, SQLITE_DBCONFIG_ENABLE_VIEW,
                             SQLITE_DBCONFIG_TRUSTED_SCHEMA, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION}) {
        const int on = option == SQLITE_DBCONFIG_DEFENSIVE ? 1 : 0;
        // SQLite reports the resulting setting here; starting from -1, a setting that was not
        // reported counts as an error.
        int now = -1;
        rc = sqlite3_db_config(*db, option, on, &now);
        if (rc == SQLITE_OK && now != on)
            rc = SQLITE_ERROR;
        if (rc != SQLITE_OK)
            return rc;
    }
    return sqlite3_exec(*db, "PRAGMA trusted_schema=OFF", nullptr, nullptr, nullptr);
}

std::string ErrorOf(sqlite3* db)
{
    if (!db)
        return "out of memory";
    return std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(sqlite3_extended_errcode(db)) + ")";
}
