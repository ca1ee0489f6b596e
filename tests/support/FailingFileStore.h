#pragma once

#include "profiles/DiskFileStore.h"

#include <QFile>

// The disk, except that reads or writes fail on request with a given text,
// as a full disk or a locked file would make them fail.
class FailingFileStore : public IFileStore {
public:
    bool FileExists(const QString& path) const override { return disk.FileExists(path); }
    QStringList FileNames(const QString& folder) const override { return disk.FileNames(folder); }
    std::optional<QByteArray> ReadAll(const QString& path, QString& error) override
    {
        if (failReads || path == failReadsOf) {
            error = errorText;
            return std::nullopt;
        }
        return disk.ReadAll(path, error);
    }
    std::optional<QByteArray> ReadAll(const QString& path, QString& error, qint64 maxBytes) override
    {
        if (failReads || path == failReadsOf) {
            error = errorText;
            return std::nullopt;
        }
        return disk.ReadAll(path, error, maxBytes);
    }
    bool WriteAll(const QString& path, const QByteArray& bytes, QString& error) override
    {
        ++writes;
        if (failWrites) {
            error = errorText;
            return false;
        }
        return disk.WriteAll(path, bytes, error);
    }

    DiskFileStore disk;
    bool failReads = false;
    QString failReadsOf;  // a path whose reads fail, as all do with failReads
    bool failWrites = false;
    int writes = 0;
    QString errorText = QStringLiteral("Auf dem Datenträger ist nicht genügend Speicherplatz verfügbar.");
};
