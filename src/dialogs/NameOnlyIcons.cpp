#include "dialogs/NameOnlyIcons.h"

#include <QFileInfo>
#include <QMimeDatabase>

NameOnlyIcons::NameOnlyIcons()
    : m_folder(QFileIconProvider::icon(Folder)), m_file(QFileIconProvider::icon(File)),
      m_drive(QFileIconProvider::icon(Drive))
{
    // Icons of folders that name their own (a ".directory" file in them)
    // would be read from there.
    setOptions(DontUseCustomDirectoryIcons);
}

QIcon NameOnlyIcons::icon(IconType type) const
{
    switch (type) {
    case Folder:
        return m_folder;
    case File:
        return m_file;
    case Drive:
        return m_drive;
    default:
        return QFileIconProvider::icon(type);
    }
}

QIcon NameOnlyIcons::icon(const QFileInfo& info) const
{
    if (info.isRoot())
        return m_drive;
    return info.isDir() ? m_folder : m_file;
}

QString NameOnlyIcons::type(const QFileInfo& info) const
{
    if (!info.isFile())
        return QFileIconProvider::type(info);  // folders, drives: by kind, nothing read
    static const QMimeDatabase mimes;
    const QMimeType mime = mimes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}
