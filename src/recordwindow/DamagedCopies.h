#pragma once

#include <QString>
#include <QStringList>

// The copies of the record that its opening moved aside as damaged
// ("Protokoll.sqlite.beschaedigt-2027-01-02", then "-2", "-3" … on the same
// day), each with the journal files that went with it. They hold the runs
// of the damaged file, health data like the record's: the record window
// lists them and erases them when asked.
namespace DamagedCopies {

// The copies beside the record at `recordPath`, by name (oldest day
// first), as full paths; their journal files are not listed.
QStringList Find(const QString& recordPath);

// The record window's line about `copies` (at least one): their names with
// their days.
QString Listing(const QStringList& copies);
// The question before they are erased, naming each with its folder.
QString Question(const QStringList& copies);

// Removes `copy` and its journal files ("-wal", "-shm", "-journal").
// False, with the file and the system's reason in `error`, when one of
// them stays.
bool Erase(const QString& copy, QString& error);

}  // namespace DamagedCopies
