#pragma once

#include "profiles/IFileStore.h"

// Profiles and sequences on the disk. A write goes to a temporary file
// beside the target that replaces it only once complete. In a folder where
// no file may be made but the target itself may be written (a folder shared
// read-only with writable files), the target is written in place instead:
// that write is not atomic. Error texts name the file: "<path>: <the
// system's text>".
class DiskFileStore : public IFileStore {
public:
    // True for an existing regular file (or a link to one), false for a folder.
    bool FileExists(const QString& path) const override;
    QStringList FileNames(const QString& folder) const override;
    std::optional<QByteArray> ReadAll(const QString& path, QString& error) override;
    // Looks at the file's size before reading; reads at most one byte more
    // than `maxBytes`, also from a file that grows meanwhile.
    std::optional<QByteArray> ReadAll(const QString& path, QString& error, qint64 maxBytes) override;
    bool WriteAll(const QString& path, const QByteArray& bytes, QString& error) override;
};
