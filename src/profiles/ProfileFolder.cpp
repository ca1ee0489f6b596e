/*
 * Success is judged by whether the folder is there at the end, so one that already exists or was
 * made meanwhile by another program counts.
 */
#include "profiles/ProfileFolder.h"

#include <QFile>

#include <filesystem>
#include <system_error>

bool ProfileFolder::Ensure(const QString& path, QString& error)
{
    const std::filesystem::path folder(QFile::encodeName(path).toStdString());
    std::error_code failure;
    // An existing folder, or a link to one, needs no creation.
    if (std::filesystem::is_directory(folder, failure))
        return true;
    std::filesystem::create_directories(folder, failure);
    if (std::filesystem::is_directory(folder))
        return true;
    const std::string reason = failure ? failure.message() : std::string("not a folder");
    error = path + QStringLiteral(": ") + QString::fromLocal8Bit(reason.c_str());
    return false;
}
