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
    };
    Kind What = Kind::Opened;
    std::string Path;     // the database file
    std::string MovedTo;  // MovedAside: where the damaged file went
    std::string Error;    // the database's own words, if any
};

// The message for the operator (German, UTF-8); empty for Opened.
std::string StoreReportMessage(const StoreReport& report);
