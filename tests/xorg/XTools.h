#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <sys/types.h>

// Helpers for tests on an X server of their own.
namespace XTools {

// Runs `program` with `args` to its end, its standard output into `out`
// when given (standard error is dropped); the exit code, or -1 when it could
// not be started or did not exit normally.
int Run(const QString& program, const QStringList& args, QString* out = nullptr);

// Starts `program` with `args` in the background, its output into
// `logFile`; its process id, or -1.
pid_t Spawn(const QString& program, const QStringList& args, const QString& logFile);

// Ends a process started by Spawn: SIGTERM, then SIGKILL after `graceMs`.
// True when it ended within the grace time.
bool End(pid_t pid, int graceMs = 5000);

// True while the process started by Spawn has not ended.
bool Alive(pid_t pid);

// Handles the application's events until `done` holds or `ms` have passed.
bool WaitFor(const std::function<bool()>& done, int ms = 10000);

// Where the visible top-level window of the process `pid` is, in pixels of
// the root window of $DISPLAY; empty when it has none.
QRect WindowOf(qint64 pid);

// A click of the first mouse button at (x, y) of the root window.
bool Click(int x, int y);

}  // namespace XTools
