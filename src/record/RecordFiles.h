// The record's files on disk: made private, moved aside, told apart.
#pragma once

#include <string>

namespace RecordFiles {

// The side files SQLite keeps beside the record.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// Makes the missing folders of `folder`, each 0700 whatever the umask.
// False, with the reason, when one cannot be made.
bool MakeFolder(const std::string& folder, std::string& error);

// Makes `path` as an empty file of mode 0600 (whatever the umask) unless
// something is there already; no link is followed. True when it made it.
bool MakePrivateFile(const std::string& path);

// Takes group's and others' rights away from the record, its side files
// and the damaged copies moved aside beside it; one line on stderr when
// there were any.
void Tighten(const std::string& path);

// Renames the damaged file and its side files to a free name of the day,
// "<path>.beschaedigt-YYYY-MM-DD" ("-2", "-3" … appended when taken), mode 0600.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& error);

// True when the file at `path`, as it is now (same file, size and time of
// change), passed the whole-file check in this process already.
bool CheckedAlready(const std::string& path);
// Notes that the file at `path`, as it is now, passed the whole-file check.
void NoteChecked(const std::string& path);

// True when `candidate` names the record `path` itself or one of its side
// files, by their real paths (links and "..", a file yet to be made too).
bool IsRecordFile(const std::string& path, const std::string& candidate);

}  // namespace RecordFiles
