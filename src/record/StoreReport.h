#pragma once

#include <string>

// What opening or writing the record found, when it was not plain success.
struct StoreReport {
    enum class Kind {
        Opened,        // all well
        MovedAside,    // the file was damaged; moved to MovedTo, a fresh one started
        CannotWrite,   // the file or its folder cannot be written: no record
        NewerVersion,  // written by a newer program: left alone, no record
        WriteFailed,   // a write failed after a good open (disk full …)
        Foreign,       // another program's file, or not a record of ours: left alone, no record
        Damaged,       // read only: the file is damaged; left where it is
        CannotRead,    // read only: the file cannot be read
        LostAtEnd,     // the last save of a run could not be written before the program ended
    };
    Kind What = Kind::Opened;
    std::string Path;     // the database file
    std::string MovedTo;  // MovedAside: where the damaged file went
    std::string Error;    // the database's own words, if any
    // What the previous program could not save at its end (its lines, one
    // per run), told with the report of this opening.
    std::string LostBefore;
};

// The message for the operator in the chosen language (UTF-8); empty for Opened.
std::string StoreReportMessage(const StoreReport& report);
