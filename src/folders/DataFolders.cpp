/*
 * Settles where the program's files lie and builds their paths. ForThisProgram finds the program's
 * folder, ForProgram picks the layout from it, and Portable or Installed stores the cleaned
 * folders. The path methods then append names to these, and Find alone checks the disk.
 */
#include "folders/DataFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString WithoutTrailingSeparator(const QString& folder)
{
    QString clean = QDir::cleanPath(folder);
    // An empty folder becomes the current one; left empty, appending "/Profile" would name a
    // folder at the root of the file system.
    return clean.isEmpty() ? QStringLiteral(".") : clean;
}

// The user's data folder by the XDG rules: $XDG_DATA_HOME when it is an
// absolute path; otherwise (unset, empty or relative, which the rules say to
// ignore) ~/.local/share.
QString UserDataHome()
{
    const QString set = qEnvironmentVariable("XDG_DATA_HOME");
    if (!set.isEmpty() && QDir::isAbsolutePath(set))
        return set;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

}  // namespace

DataFolders DataFolders::Portable(const QString& folder)
{
    DataFolders f;
    f.m_layout = Layout::Portable;
    f.m_writeFolder = WithoutTrailingSeparator(folder);
    f.m_readFolders = {f.m_writeFolder};
    return f;
}

DataFolders DataFolders::Installed(const QString& userFolder, const QString& sharedFolder)
{
    DataFolders f;
    f.m_layout = Layout::Installed;
    f.m_writeFolder = WithoutTrailingSeparator(userFolder);
    f.m_readFolders = {f.m_writeFolder, WithoutTrailingSeparator(sharedFolder)};
    return f;
}

DataFolders DataFolders::ForProgram(const QString& programFolder)
{
    const QString program = WithoutTrailingSeparator(programFolder);
    if (QFileInfo(program + QStringLiteral("/Grafik")).isDir())
        return Portable(program);
    const QString user = UserDataHome() + QStringLiteral("/siravel4");
    // Installed folds the ".." away: /usr/bin gives /usr/share/siravel4.
    return Installed(user, program + QStringLiteral("/../share/siravel4"));
}

DataFolders DataFolders::ForThisProgram()
{
    return ForProgram(ThisProgramFolder());
}

QString DataFolders::ThisProgramFolder()
{
#ifdef Q_OS_LINUX
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString target = self.canonicalFilePath();
    // Empty when the link's target no longer exists, as after the program file was deleted while
    // running.
    if (!target.isEmpty())
        return QFileInfo(target).absolutePath();
#endif
    return QDir::currentPath();
}

QString DataFolders::Find(const QString& relative) const
{
    for (const QString& folder : m_readFolders) {
        QString path = folder + QLatin1Char('/') + relative;
        // One picture put in the user's folder thus replaces the shared one of that name; a
        // directory does not count.
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

QString DataFolders::Sound(const QString& fileName) const
{
    return Find(QStringLiteral("Sound/") + fileName);
}

QString DataFolders::ProfileFolder() const
{
    return m_writeFolder + QStringLiteral("/Profile");
}

QString DataFolders::RecordFile() const
{
    return m_writeFolder + QStringLiteral("/Protokoll.sqlite");
}

QString DataFolders::Summary() const
{
    // Each arg call fills all its places in a single pass, so a "%1" inside a folder name stays as
    // it is.
    if (m_layout == Layout::Portable)
        return QStringLiteral("folders: portable; pictures %1/Grafik, sounds %1/Sound, profiles %2")
            .arg(m_writeFolder, ProfileFolder());
    return QStringLiteral("folders: installed; pictures and sounds from %1, then %2; profiles %3")
        .arg(m_readFolders.value(0), m_readFolders.value(1), ProfileFolder());
}
