#include "profiles/ProfileFolder.h"

#include <QDir>

QString ProfileFolder::Path(const QString& programFolder)
{
    return programFolder + QStringLiteral("Profile");
}

QString ProfileFolder::Ensure(const QString& programFolder)
{
    const QString path = Path(programFolder);
    if (!QDir(path).exists())
        QDir().mkpath(path);
    return path;
}
