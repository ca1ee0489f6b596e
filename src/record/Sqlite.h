/*
 * Wraps one SQLite statement from preparation to finalising, so a caller binds, steps and reads
 * columns without handling the raw pointer. Check `Ok` after construction, bind before the first
 * step, and read columns while the last step's row is current.
 */
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A prepared statement of the record's database, finalised when it goes.
// Parameters and columns count from 1 and 0, as SQLite counts them.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQL that is empty or only a comment prepares without error but yields no statement, so both
    // are checked.
    bool Ok() const { return m_rc == SQLITE_OK && m_stmt; }

    void Bind(int i, int64_t v) { sqlite3_bind_int64(m_stmt, i, v); }
    void Bind(int i, double v) { sqlite3_bind_double(m_stmt, i, v); }
    // SQLite copies the text during the call, so the view need not outlive it.
    void Bind(int i, std::string_view v) { sqlite3_bind_text(m_stmt, i, v.data(), int(v.size()), SQLITE_TRANSIENT); }
    void Bind(int i, const char* v) { Bind(i, std::string_view(v)); }
    void Bind(int i, const std::string& v) { Bind(i, std::string_view(v)); }
    void Bind(int i, std::optional<double> v)
    {
        if (v)
            Bind(i, *v);
        else
            BindNull(i);
    }
    void BindNull(int i) { sqlite3_bind_null(m_stmt, i); }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(m_stmt); }
    // Steps once and resets: true when it ran to its end.
    bool Run()
    {
        const int rc = Step();
        // The reset readies the statement for another run but keeps its bindings; `Reset` clears
        // those too.
        sqlite3_reset(m_stmt);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }
    void Reset()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

    bool IsNull(int c) const { return sqlite3_column_type(m_stmt, c) == SQLITE_NULL; }
    int64_t Int(int c) const { return sqlite3_column_int64(m_stmt, c); }
    int32_t Int32(int c) const { return static_cast<int32_t>(sqlite3_column_int64(m_stmt, c)); }
    double Real(int c) const { return sqlite3_column_double(m_stmt, c); }
    std::string Text(int c) const
    {
        // The text is fetched before its length, since fetching may convert the value to UTF-8.
        // NULL reads as an empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
        return p ? std::string(p, size_t(sqlite3_column_bytes(m_stmt, c))) : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_ERROR;
};
