// A file an export writes (CSV, PDF, workbook): in place whole or not at all, and private.
#pragma once

#include <string>
#include <string_view>

// The bytes go to a temporary file of its own beside the target, made
// exclusively (O_CREAT | O_EXCL | O_NOFOLLOW: nothing already there, a
// symbolic link among them, is ever written through), mode 0600 whatever
// the umask, and locked (flock) while it is written. Commit syncs it to the
// disk, renames it over the target (a symbolic link at the target is
// replaced, not followed) and syncs the folder. An export that is killed
// leaves only its temporary file, hidden and private; the next export into
// that folder removes every temporary of this pattern that no live export
// holds locked. The finished file is 0600 as well.
//
// Temporary names: ".siravel4-export-" + 12 letters or digits + ".tmp".
class ExportFile {
public:
    static constexpr std::string_view kTempPrefix = ".siravel4-export-";
    static constexpr std::string_view kTempSuffix = ".tmp";

    // `target`: the file to replace (UTF-8 path); nothing is opened yet.
    explicit ExportFile(std::string target);
    // Removes the temporary file unless it was committed.
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    // Removes stale temporaries in the target's folder, then makes the
    // temporary file. False with `error` ("<target>: <reason>") when the
    // folder cannot take it.
    bool Open(std::string& error);
    // The open temporary file's descriptor; -1 before Open or after Commit.
    int Descriptor() const { return m_fd; }
    // The temporary file for a library that writes to a name only:
    // "/proc/self/fd/N", which reaches this very file whatever is done to
    // names in the folder meanwhile.
    std::string DescriptorPath() const;
    const std::string& TempPath() const { return m_temp; }

    // The reason of the last failure alone, "No such file or directory".
    const std::string& Reason() const { return m_reason; }

    bool Write(std::string_view bytes, std::string& error);
    // Puts the file in place. On failure the temporary is removed and the
    // target left as it was.
    bool Commit(std::string& error);

    // Open, Write and Commit in one.
    static bool WriteWhole(const std::string& target, std::string_view bytes, std::string& error);

    // Removes the temporaries of this pattern in `folder` that no export
    // holds (regular files of this user only); the number removed.
    static int RemoveStale(const std::string& folder);

private:
    bool Fail(std::string& error, int errnoValue);
    void Discard();

    std::string m_target;
    std::string m_folder;
    std::string m_temp;
    std::string m_reason;
    int m_fd = -1;
};
