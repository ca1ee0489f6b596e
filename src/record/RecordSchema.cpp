#include "record/RecordSchema.h"

#include "record/RecordStore.h"
#include "record/Sqlite.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <tuple>
#include <vector>

namespace {


// SQL with its white space made plain: runs of it made one space, none
// beside punctuation, so that a file made by an earlier layout of the same
// statements matches.
std::string Plain(const std::string& sql)
{
    std::string out;
    bool space = false;
    for (char c : sql) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            space = true;
            continue;
        }
        const bool punctuation = c == '(' || c == ')' || c == ',' || c == ';';
        if (space && !out.empty() && !punctuation && out.back() != '(' && out.back() != ',')
            out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// One row of sqlite_schema.
using Object = std::tuple<std::string, std::string, std::string, std::string>;  // type, name, table, sql

// The file's objects, sorted, without SQLite's statistics tables. False
// when they could not be read.
bool ReadObjects(sqlite3* db, std::vector<Object>& objects, int& code)
{
    Statement st(db,
                 "SELECT type, name, tbl_name, sql FROM sqlite_schema WHERE NOT (type = 'table' AND name IN "
                 "('sqlite_stat1', 'sqlite_stat2', 'sqlite_stat3', 'sqlite_stat4'))");
    if (!st.Ok()) {
        code = sqlite3_extended_errcode(db);
        return false;
    }
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW)
        objects.emplace_back(st.Text(0), st.Text(1), st.Text(2), Plain(st.Text(3)));
    if (rc != SQLITE_DONE) {
        code = rc;
        return false;
    }
    std::sort(objects.begin(), objects.end());
    return true;
}

// What the steps make from nothing up to each version, made once in memory
// and never destroyed (a writer thread left behind at the program's end may
// still read it while the process's statics go).
const std::vector<Object>& Reference(int version)
{
    using All = std::array<std::vector<Object>, RecordStore::kSchemaVersion + 1>;
    static const All* const made = [] {
        auto* all = new All;
        for (int v = 1; v <= RecordStore::kSchemaVersion; ++v) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            for (int i = 0; i < v; ++i)
                sqlite3_exec(db, RecordSchema::Step(i), nullptr, nullptr, nullptr);
            int code = 0;
            ReadObjects(db, (*all)[size_t(v)], code);
            sqlite3_close(db);
        }
        return all;
    }();
    return (*made)[size_t(version)];
}

// The first difference, in a few words.
std::string Difference(const std::vector<Object>& got, const std::vector<Object>& want)
{
    for (const Object& o : got)
        if (std::find(want.begin(), want.end(), o) == want.end())
            return std::get<0>(o) + " " + std::get<1>(o) + " is not the record's";
    for (const Object& o : want)
        if (std::find(got.begin(), got.end(), o) == got.end())
            return std::get<0>(o) + " " + std::get<1>(o) + " is missing";
    return "other objects";
}

}  // namespace

RecordSchema::Inspected RecordSchema::Inspect(sqlite3* db)
{
    Inspected found;
    const auto pragma = [&](const char* sql, int& value) {
        Statement st(db, sql);
        const int rc = st.Ok() ? st.Step() : sqlite3_extended_errcode(db);
        if (rc != SQLITE_ROW) {
            found.Code = rc;
            found.Why = sqlite3_errmsg(db);
            return false;
        }
        value = st.Int32(0);
        return true;
    };
    int id = 0;
    if (!pragma("PRAGMA application_id", id) || !pragma("PRAGMA user_version", found.Version))
        return found;
    std::vector<Object> objects;
    if (!ReadObjects(db, objects, found.Code)) {
        found.Why = sqlite3_errmsg(db);
        return found;
    }
    found.HasOurId = id == kApplicationId;
    if (id != 0 && !found.HasOurId) {
        found.What = Verdict::Foreign;
        found.Why = "application_id " + std::to_string(id);
        return found;
    }
    if (found.Version > RecordStore::kSchemaVersion) {
        found.What = Verdict::Newer;
        found.Why = "version " + std::to_string(found.Version);
        return found;
    }
    if (found.Version < 0) {
        found.What = Verdict::Foreign;
        found.Why = "version " + std::to_string(found.Version);
        return found;
    }
    if (found.Version == 0) {
        found.What = objects.empty() ? Verdict::Empty : Verdict::Foreign;
        found.Why = objects.empty() ? "" : "no record version";
        return found;
    }
    const std::vector<Object>& want = Reference(found.Version);
    if (objects != want) {
        found.What = Verdict::Foreign;
        found.Why = Difference(objects, want);
        return found;
    }
    found.What = Verdict::Ours;
    return found;
}
