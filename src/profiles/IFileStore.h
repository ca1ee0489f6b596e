#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

// Whole-file reading and writing for profiles and sequences. Tests put a
// store here that fails on purpose.
class IFileStore {
public:
    virtual ~IFileStore() = default;
    virtual bool FileExists(const QString& path) const = 0;
    // The names of the regular files in `folder` (links to files and hidden
    // files included), in the listing order: that of QDir's entry list
    // sorted by name (QDir::Name, letter case counting). Empty when the
    // folder cannot be listed.
    virtual QStringList FileNames(const QString& folder) const = 0;
    // The whole file; nullopt on failure, with the system's text in `error`.
    virtual std::optional<QByteArray> ReadAll(const QString& path, QString& error) = 0;
    // The whole file when it holds at most `maxBytes` bytes; a longer one
    // fails with "<path>: Datei zu groß (über <maxBytes as KiB>)" in `error`
    // and, on the disk, is not read at all.
    virtual std::optional<QByteArray> ReadAll(const QString& path, QString& error, qint64 maxBytes)
    {
        std::optional<QByteArray> bytes = ReadAll(path, error);
        if (bytes && bytes->size() > maxBytes) {
            error = TooLargeText(path, maxBytes);
            return std::nullopt;
        }
        return bytes;
    }
    // Replaces the file atomically: afterwards it holds either all of `bytes`
    // or, on failure, exactly what it held before. (A store may write in
    // place where its folder allows nothing else; it says so.) False on failure, with
    // the system's text in `error`.
    virtual bool WriteAll(const QString& path, const QByteArray& bytes, QString& error) = 0;

    // The error text of a file above `maxBytes`.
    static QString TooLargeText(const QString& path, qint64 maxBytes)
    {
        return QCoreApplication::translate("IFileStore", "%1: Datei zu groß (über %2 KiB)")
            .arg(path, QString::number(maxBytes / 1024));
    }
};
