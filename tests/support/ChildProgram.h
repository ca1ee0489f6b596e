#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// What a child process left when it ended by itself.
struct ChildEnded {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program built beside the test (`siravel4`) with `args` in `env`
// to its end; nullopt when it did not end by itself within 20 s or crashed.
inline std::optional<ChildEnded> RunProgram(const QStringList& args, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationDirPath() + "/siravel4", args);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    return ChildEnded{process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
                      QString::fromLocal8Bit(process.readAllStandardError())};
}
