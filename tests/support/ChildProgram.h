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

// The environment of a child program: a fresh home and no display but
// `platform`'s ("offscreen"; none when null), dummy sound, the C locale.
inline QProcessEnvironment ChildProgramEnvironment(const QString& home, const char* platform)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                             "XDG_RUNTIME_DIR", "QT_SCALE_FACTOR"})
        env.remove(name);
    // German, as the program speaks by default; a test for another language sets its own.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(name);
    env.insert("LANG", "C.UTF-8");
    env.insert("HOME", home);
    env.insert("SDL_AUDIODRIVER", "dummy");
    if (platform)
        env.insert("QT_QPA_PLATFORM", platform);
    return env;
}

// Waits (20 s at most each time) until the child has written `text` on its
// current read channel (both, with QProcess::MergedChannels); what was read
// is added to `seen`.
inline bool WaitForText(QProcess& process, const QByteArray& text, QByteArray& seen)
{
    while (!seen.contains(text)) {
        if (!process.waitForReadyRead(20000))
            return false;
        seen += process.readAll();
    }
    return true;
}
