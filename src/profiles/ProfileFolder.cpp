/*
 * Walks the path from its first part down and makes each missing folder on the way. Success is
 * judged by a last look at the whole path, not by the single calls; folders that already exist
 * keep their permissions.
 */
#include "profiles/ProfileFolder.h"

#include <QFile>

#include <filesystem>
#include <system_error>

#include <cerrno>
#include <sys/stat.h>

bool ProfileFolder::Ensure(const QString& path, QString& error)
{
    const std::filesystem::path folder(QFile::encodeName(path).toStdString());
    std::error_code failure;
    if (std::filesystem::is_directory(folder, failure))
        return true;
    // The folders made here hold the record too: 0700, whatever the umask.
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (std::filesystem::is_directory(made, failure))
            continue;
        // A failed mkdir only notes its reason and the walk goes on, so a folder that another
        // process made in the meantime still counts as success.
        if (::mkdir(made.c_str(), 0700) == 0)
            ::chmod(made.c_str(), 0700);
        else
            failure.assign(errno, std::generic_category());
    }
    if (std::filesystem::is_directory(folder))
        return true;
    const std::string reason = failure ? failure.message() : std::string("not a folder");
    error = path + QStringLiteral(": ") + QString::fromLocal8Bit(reason.c_str());
    return false;
}
