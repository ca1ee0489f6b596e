/*
 * Replaces a target file by way of a temporary in the same folder: Open creates and locks it,
 * Write fills it, and Commit syncs it and renames it over the target. The calls must come in that
 * order, since Write and Commit fail with EBADF while m_fd is negative. A non-negative m_fd marks
 * a temporary that Discard still has to remove. RemoveStale, run at the start of Open, uses the
 * same lock to tell a live export's temporary from an abandoned one.
 */
#include "record/ExportFile.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kPrivate = 0600;

std::string FolderOf(const std::string& path)
{
    // "a.csv" gives ".", "/a.csv" gives "/" and "/x/a.csv" gives "/x". Staying in the target's
    // folder keeps the later rename within one directory.
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsTempName(std::string_view name)
{
    // The fixed parts take 17 + 4 characters, so a match needs at least 22. Testing the size first
    // also keeps the subtraction below from wrapping around.
    const size_t fixed = ExportFile::kTempPrefix.size() + ExportFile::kTempSuffix.size();
    return name.size() > fixed && name.substr(0, ExportFile::kTempPrefix.size()) == ExportFile::kTempPrefix &&
           name.substr(name.size() - ExportFile::kTempSuffix.size()) == ExportFile::kTempSuffix;
}

std::string RandomLetters(size_t n)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    // sizeof counts the terminating null, 63 in all, and the upper bound is inclusive: the last
    // index is 61, the '9'.
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string s(n, ' ');
    for (char& c : s)
        c = kLetters[pick(random)];
    return s;
}

int SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // errno is saved before close, which may overwrite it.
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder; the file itself is synced.
    return rc == EINVAL ? 0 : rc;
}

}  // namespace

ExportFile::ExportFile(std::string target) : m_target(std::move(target)), m_folder(FolderOf(m_target)) {}

ExportFile::~ExportFile()
{
    Discard();
}

void ExportFile::Discard()
{
    // After a commit or an earlier failure there is nothing to remove, so repeated calls do no
    // harm.
    if (m_fd < 0)
        return;
    ::unlink(m_temp.c_str());
    ::close(m_fd);  // lets go of the lock
    m_fd = -1;
}

bool ExportFile::Fail(std::string& error, int errnoValue)
{
    // The error number arrives as a copy, so the system calls in Discard cannot change the reason.
    m_reason = std::generic_category().message(errnoValue);
    error = m_target + ": " + m_reason;
    Discard();
    return false;
}

bool ExportFile::Open(std::string& error)
{
    RemoveStale(m_folder);
    // A new name is drawn when the old one is taken or was lost to another export's sweep.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp =
            m_folder + '/' + std::string(kTempPrefix) + RandomLetters(12) + std::string(kTempSuffix);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivate);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return Fail(error, errno);
        }
        // Set before the next step that can fail, so that Fail finds the file and removes it.
        m_fd = fd;
        m_temp = temp;
        // The umask may have taken bits away; 0600 exactly. Then held, so
        // that no other export takes it for stale.
        if (::fchmod(fd, kPrivate) != 0 || ::flock(fd, LOCK_EX) != 0)
            return Fail(error, errno);
        // Another export may have removed it between its making and the
        // lock: then a new one.
        struct stat held, named;
        if (::fstat(fd, &held) != 0)
            return Fail(error, errno);
        // The name must still lead to the locked file, by device and inode. If not, only the
        // descriptor is closed: the name may now belong to someone else.
        if (::lstat(temp.c_str(), &named) != 0 || named.st_ino != held.st_ino || named.st_dev != held.st_dev) {
            ::close(fd);
            m_fd = -1;
            continue;
        }
        return true;
    }
    return Fail(error, EEXIST);
}

std::string ExportFile::DescriptorPath() const
{
    return "/proc/self/fd/" + std::to_string(m_fd);
}

bool ExportFile::Write(std::string_view bytes, std::string& error)
{
    if (m_fd < 0)
        return Fail(error, EBADF);
    // One write may take only part of the bytes; the rest goes round again.
    while (!bytes.empty()) {
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail(error, errno);
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

bool ExportFile::Commit(std::string& error)
{
    if (m_fd < 0)
        return Fail(error, EBADF);
    // Synced before the rename, so that a crash cannot leave the target's name on contents that
    // never reached the disk.
    if (::fsync(m_fd) != 0)
        return Fail(error, errno);
    // Renamed while still locked, so that no other export removes it first.
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0)
        return Fail(error, errno);
    ::close(m_fd);
    m_fd = -1;
    if (const int rc = SyncFolder(m_folder)) {
        m_reason = std::generic_category().message(rc);
        error = m_target + ": " + m_reason;
        return false;
    }
    return true;
}

bool ExportFile::WriteWhole(const std::string& target, std::string_view bytes, std::string& error)
{
    ExportFile file(target);
    return file.Open(error) && file.Write(bytes, error) && file.Commit(error);
}

int ExportFile::RemoveStale(const std::string& folder)
{
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return 0;
    // On success the stream owns dirFd and closedir closes it; until then it stays usable for the
    // calls relative to the folder.
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTempName(entry->d_name))
            continue;
        // O_NONBLOCK keeps a FIFO with a matching name from blocking the open.
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;  // a symbolic link, or gone meanwhile
        struct stat st;
        // A lock taken means no live export writes it.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Between the open and the lock the name may have been renamed away or reused, so it
            // is removed only if it still means the locked file.
            struct stat named;
            if (::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == st.st_ino &&
                named.st_dev == st.st_dev && ::unlinkat(dirFd, entry->d_name, 0) == 0)
                ++removed;
        }
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}
