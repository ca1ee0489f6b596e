/*
 * Reads, lists and replaces whole files through Qt's file classes. The methods share no state:
 * each opens its own file object, whose destructor closes it on every return path. Failures come
 * back as a nullopt or false result, with the text built by ErrorText from the path and the file
 * object's last error.
 */
#include "profiles/DiskFileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString ErrorText(const QString& path, const QFileDevice& file)
{
    return path + QStringLiteral(": ") + file.errorString();
}

}  // namespace

bool DiskFileStore::FileExists(const QString& path) const
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QStringList DiskFileStore::FileNames(const QString& folder) const
{
    // QDir takes an empty path as the current directory, so without this check the program's
    // working folder would be listed.
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

std::optional<QByteArray> DiskFileStore::ReadAll(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = ErrorText(path, file);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // An empty array from readAll can mean an empty file or a failed read; only the error state
    // tells them apart. An empty file is a success.
    if (file.error() != QFileDevice::NoError) {
        error = ErrorText(path, file);
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> DiskFileStore::ReadAll(const QString& path, QString& error, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = ErrorText(path, file);
        return std::nullopt;
    }
    if (file.size() > maxBytes) {
        error = TooLargeText(path, maxBytes);
        return std::nullopt;
    }
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        error = ErrorText(path, file);
        return std::nullopt;
    }
    // The extra byte asked for shows that the file outgrew the limit after the size check: with a
    // limit of 10, 11 bytes read means too large.
    if (bytes.size() > maxBytes) {
        error = TooLargeText(path, maxBytes);
        return std::nullopt;
    }
    return bytes;
}

bool DiskFileStore::WriteAll(const QString& path, const QByteArray& bytes, QString& error)
{
    // Falls back to writing the target in place only when the folder refuses
    // the temporary file for lack of permission; a target that does not
    // exist is then not created either.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        error = ErrorText(path, file);
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        error = ErrorText(path, file);
        file.cancelWriting();
        return false;
    }
    // Only commit puts the new content in the target's place; returning without it drops the
    // temporary file.
    if (!file.commit()) {
        error = ErrorText(path, file);
        return false;
    }
    return true;
}
