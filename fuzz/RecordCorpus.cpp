// Writes the seed corpus of the record-open fuzz target into the folder
// given: a real record made by the program's own code with a run in it,
// and crafted variants of it (triggers, a view that never ends, other
// column types, a missing column, another program's file, a damaged
// header). Small pages keep each file within a few kilobytes.
#include "record/RecordSchema.h"
#include "record/RecordStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs all statements of `sql` in order on the database at `path`, which is created if absent, and
// stops at the first that fails. Each call has its own connection.
bool Sql(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // The message belongs to the connection, so it is read before the close. The close also runs
    // after a failed open, since SQLite usually hands out a handle even then.
    if (!ok)
        std::fprintf(stderr, "%s: %s\n", path.c_str(), sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

// Changes the first occurrence only. Text without `what` comes back unchanged and unreported, so
// the calls below must spell the schema's column definitions exactly.
std::string Replaced(std::string text, const std::string& what, const std::string& with)
{
    const size_t at = text.find(what);
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

// The order matters: SQLite does not change the page size of a database in WAL mode, and in an
// existing one the new size takes effect only with the VACUUM.
const char kSmall[] = "PRAGMA journal_mode=DELETE; PRAGMA page_size=512; VACUUM;";

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: RecordCorpus FOLDER\n");
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    const std::string base = (out / "record.sqlite").string();
    // Without this a second run of the tool would open the earlier record and add its runs to it.
    fs::remove(base);
    {
        // The scope ends the store's life before Sql opens the same file, since changing the
        // journal mode and VACUUM need the database to themselves.
        StoreReport report;
        auto store = RecordStore::Open(base, report);
        if (!store)
            return 1;
        RunRecord run;
        run.Summary.Start = {1797844530000, 3600};
        run.Summary.How = RunEnd::Esc;
        run.Summary.Note = "Notiz";
        run.Changes = {{1200, ChangeKind::Speed, 13, ""}};
        run.AlertnessEvents = {{AlertnessEventKind::Hit, 1000, 1, 380}};
        const auto id = store->BeginRun(run);
        run.Summary.How = RunEnd::Open;
        store->BeginRun(run);  // left open
        if (!id)
            return 1;
    }
    if (!Sql(base, kSmall))
        return 1;
    // Steps count from 0: Step(0) gives the tables of version 1, and Step(1) leads to version 2,
    // so a variant built from both also sets that version and the application id.
    const std::string v1 = RecordSchema::Step(0);
    const std::string ours = std::string(RecordSchema::Step(1)) + "PRAGMA user_version=2; PRAGMA application_id=" +
                             std::to_string(RecordSchema::kApplicationId) + ";";
    // With `fromBase` the statements alter a copy of the finished record; otherwise they build the
    // whole database from nothing.
    struct Variant {
        const char* name;
        bool fromBase;
        std::string sql;
    };
    const Variant variants[] = {
        {"trigger", true, "CREATE TRIGGER t AFTER INSERT ON runs BEGIN DELETE FROM runs; END;"},
        {"view-loop", true,
         "DROP TABLE runs; CREATE VIEW runs AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
         "SELECT x AS id FROM c;"},
        {"no-id", true, "PRAGMA application_id=0;"},
        {"newer", true, "PRAGMA user_version=3;"},
        {"id-text", false, Replaced(v1, "id INTEGER PRIMARY KEY", "id TEXT PRIMARY KEY") + ours},
        {"missing-column", false, Replaced(v1, ", owner_start INTEGER", "") + ours},
        {"version-1", false, v1 + "PRAGMA user_version=1;"},
        {"foreign", false, "PRAGMA application_id=1179603284; CREATE TABLE contacts(name TEXT, phone TEXT);"},
    };
    for (const Variant& v : variants) {
        const std::string path = (out / (std::string(v.name) + ".sqlite")).string();
        // A file left from an earlier run would make copy_file throw, or the CREATE statements
        // fail on existing tables.
        fs::remove(path);
        if (v.fromBase)
            fs::copy_file(base, path);
        else if (!Sql(path, "PRAGMA page_size=512;"))
            return 1;
        // The shrinking comes last so that it repacks what the variant's own statements added.
        if (!Sql(path, v.sql) || !Sql(path, kSmall))
            return 1;
    }
    return 0;
}
