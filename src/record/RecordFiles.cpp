/*
 * Keeps the record and its SQLite side files readable by their owner only, moves a damaged record
 * out of the way and tells whether a path leads to the record. The functions take paths and hold
 * no file open between calls. The state they share is one mutex-guarded set for the whole process:
 * NoteChecked puts the file's present state in, CheckedAlready looks the present state up, so a
 * file changed since then counts as unchecked. Tighten finds the copies MoveAside made by their
 * name, so both must spell ".beschaedigt-" alike.
 */
#include "record/RecordFiles.h"

#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <tuple>
#include <vector>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

using FileState = std::tuple<dev_t, ino_t, off_t, int64_t, int64_t>;  // device, inode, size, change time

// stat follows links, so the state is that of the file a link leads to. Device and inode tell a
// replaced file from the old one; size and modification time tell one written in place.
bool StateOf(const std::string& path, FileState& state)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    state = {st.st_dev, st.st_ino, st.st_size, int64_t(st.st_mtim.tv_sec), int64_t(st.st_mtim.tv_nsec)};
    return true;
}

// Never destroyed: a writer thread left behind at the program's end may
// still use it while the process's statics go.
struct Checked {
    std::mutex mutex;
    std::set<FileState> files;
};
Checked& TheChecked()
{
    static Checked* const checked = new Checked;
    return *checked;
}

}  // namespace

bool RecordFiles::MakeFolder(const std::string& folder, std::string& error)
{
    if (folder.empty())
        return true;
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return true;
    fs::path made;
    // "a/b/c" is tried as "a", "a/b", "a/b/c". Folders that are there already keep their mode.
    for (const fs::path& part : fs::path(folder)) {
        made /= part;
        if (fs::is_directory(made, ec))
            continue;
        // EEXIST is let through because someone else may have made the folder since the test
        // above.
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            error = std::strerror(errno);
            return false;
        }
        ::chmod(made.c_str(), 0700);
    }
    // Catches a last part that exists but is no folder, which EEXIST let pass.
    if (!fs::is_directory(folder, ec)) {
        error = "not a folder";
        return false;
    }
    return true;
}

bool RecordFiles::MakePrivateFile(const std::string& path)
{
    // O_EXCL makes the test and the creation one step, so a file already there is left untouched.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

void RecordFiles::Tighten(const std::string& path)
{
    std::vector<std::string> files = {path, path + kSideFiles[0], path + kSideFiles[1], path + kSideFiles[2]};
    // Damaged copies moved aside earlier, with their side files.
    const fs::path record(path);
    const std::string aside = record.filename().string() + ".beschaedigt-";
    std::error_code ec;
    for (fs::directory_iterator it(record.parent_path().empty() ? fs::path(".") : record.parent_path(), ec), end;
         !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(aside, 0) == 0)
            files.push_back(it->path().string());
    bool changed = false;
    for (const std::string& file : files) {
        struct stat st {};
        // lstat looks at a link itself, so links are skipped and their targets keep their rights;
        // missing side files drop out here too.
        if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 077) == 0)
            continue;
        // Only takes rights away: 0644 becomes 0600, 0400 would stay 0400.
        if (::chmod(file.c_str(), st.st_mode & 0700) == 0)
            changed = true;
    }
    if (changed)
        std::fprintf(stderr, "Siravel 4: the record %s could be read by other users; now only its owner can\n",
                     path.c_str());
}

bool RecordFiles::MoveAside(const std::string& path, std::string& movedTo, std::string& error)
{
    const std::string base = path + ".beschaedigt-" + Today();
    std::string target = base;
    std::error_code ec;
    // rename would silently replace an existing target, hence the search for a free name.
    // symlink_status counts a dangling link as taken as well.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)) || fs::exists(fs::symlink_status(target + "-wal", ec));
         ++n)
        target = base + "-" + std::to_string(n);
    // The main file goes first: if that fails, the side files still lie beside it and movedTo is
    // unset.
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    ::chmod(target.c_str(), 0600);
    // SQLite finds side files by the database's name plus the suffix, so they must follow to the
    // new name; an old "-wal" left behind would lie beside the next record made at `path`.
    for (const char* side : kSideFiles) {
        if (fs::exists(path + side, ec)) {
            fs::rename(path + side, target + side, ec);
            ::chmod((target + side).c_str(), 0600);
        }
    }
    movedTo = target;
    return true;
}

bool RecordFiles::CheckedAlready(const std::string& path)
{
    FileState state;
    // A file that cannot be looked at counts as unchecked.
    if (!StateOf(path, state))
        return false;
    Checked& c = TheChecked();
    std::lock_guard lock(c.mutex);
    return c.files.count(state) != 0;
}

void RecordFiles::NoteChecked(const std::string& path)
{
    FileState state;
    if (!StateOf(path, state))
        return;
    Checked& c = TheChecked();
    std::lock_guard lock(c.mutex);
    c.files.insert(state);
}

bool RecordFiles::IsRecordFile(const std::string& path, const std::string& candidate)
{
    // The real path of a file that may not exist yet: its folder's, and its name.
    const auto real = [](const fs::path& p) {
        std::error_code ec;
        // Resolves links in the part of the path that exists and tidies the rest by its text
        // alone.
        fs::path full = fs::weakly_canonical(fs::absolute(p, ec), ec);
        return ec ? fs::absolute(p, ec).lexically_normal() : full;
    };
    const fs::path wanted = real(candidate);
    const fs::path record = real(path);
    if (wanted == record)
        return true;
    // Compared by name, so a side file that does not exist yet is recognised too.
    for (const char* side : kSideFiles)
        if (wanted == fs::path(record.string() + side))
            return true;
    // The same file under another name (a hard link).
    std::error_code ec;
    for (const std::string& file : {path, path + kSideFiles[0], path + kSideFiles[1]})
        if (fs::exists(candidate, ec) && fs::equivalent(candidate, file, ec))
            return true;
    return false;
}
