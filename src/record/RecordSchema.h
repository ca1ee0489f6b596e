// The record file's schema: the steps that make it, and the check that a
// file holds exactly what they make.
#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace RecordSchema {

// PRAGMA application_id of the record file: "SRV4" in ASCII. A file with
// another id belongs to another program and is never written.
constexpr int32_t kApplicationId = 0x53525634;

// The SQL of step i, which brings version i to version i + 1
// (0 <= i < RecordStore::kSchemaVersion); the steps are kept with the store.
const char* Step(int i);

enum class Verdict {
    Ours,        // our id (or none yet) and exactly the objects of its version
    Empty,       // no objects, no version, no other program's id: ours to fill
    Foreign,     // another program's file or a crafted one: never changed
    Newer,       // a version after ours
    Unreadable,  // the file could not be read (Code says why)
};

struct Inspected {
    Verdict What = Verdict::Unreadable;
    int Version = 0;
    bool HasOurId = false;
    int Code = 0;        // Unreadable: SQLite's extended code
    std::string Why;     // Foreign, Newer, Unreadable: in a few words
};

// Reads the file's id, version and schema objects on `db` without writing
// anything. The objects are compared with those the steps make from
// nothing up to the file's version (tables and indexes, their SQL as
// stored; SQLite's own statistics tables are let through).
Inspected Inspect(sqlite3* db);

}  // namespace RecordSchema
