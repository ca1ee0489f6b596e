/*
 * Starts and ends processes with posix_spawn, polls conditions while Qt's events are handled, and
 * finds and clicks windows through xdotool and xwininfo. Run collects its child's output and waits
 * for its end; Spawn leaves the child running, for Alive to ask after and End to stop. No list of
 * processes is kept here: the caller holds the pid.
 */
#include "XTools.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace XTools {

namespace {

// argv for posix_spawn; the strings outlive the call.
struct Argv {
    Argv(const QString& program, const QStringList& args)
    {
        strings.push_back(program.toLocal8Bit());
        for (const QString& a : args)
            strings.push_back(a.toLocal8Bit());
        // Pointers are taken only when the list of strings is complete, so they stay valid as long
        // as this object.
        for (QByteArray& s : strings)
            pointers.push_back(s.data());
        pointers.push_back(nullptr);
    }
    std::vector<QByteArray> strings;
    std::vector<char*> pointers;
};

// Waits for the child and reaps it. An interrupted wait is repeated; a child ended by a signal has
// no exit code and gives -1.
int ExitCodeOf(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int Run(const QString& program, const QStringList& args, QString* out)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Argv argv(program, args);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv.pointers[0], &actions, nullptr, argv.pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds this write end, read never reports end of file and the loop below
    // would hang.
    close(pipeFds[1]);
    QByteArray output;
    char buffer[4096];
    // Output is drained before the exit is waited for: a child that fills the pipe would block and
    // never end.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        output.append(buffer, n);
    }
    close(pipeFds[0]);
    if (spawned != 0)
        return -1;
    if (out)
        *out = QString::fromLocal8Bit(output);
    return ExitCodeOf(pid);
}

pid_t Spawn(const QString& program, const QStringList& args, const QString& logFile)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray log = logFile.toLocal8Bit();
    // Appending keeps the earlier text when a program is started again with the same log. Standard
    // output comes first because the next action copies it to standard error.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    Argv argv(program, args);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv.pointers[0], &actions, nullptr, argv.pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

bool Alive(pid_t pid)
{
    // A result of 0 means still running. A child that has ended is reaped by this very call.
    return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0;
}

bool End(pid_t pid, int graceMs)
{
    // Spawn gives -1 on failure, and kill with -1 would signal every process this user may signal.
    if (pid <= 0)
        return true;
    kill(pid, SIGTERM);
    for (int waited = 0; waited < graceMs; waited += 10) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return true;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    // Reaps the killed child, which would otherwise remain a zombie.
    waitpid(pid, nullptr, 0);
    return false;
}

bool WaitFor(const std::function<bool()>& done, int ms)
{
    for (int waited = 0;; waited += 10) {
        QCoreApplication::processEvents();
        if (done())
            return true;
        // Tested after the condition, so that is tried at least once. Only the sleeps are counted:
        // 1000 ms allows 101 tries, at 0, 10 and so on to 1000.
        if (waited >= ms)
            return false;
        QThread::msleep(10);
    }
}

QRect WindowOf(qint64 pid)
{
    if (pid <= 0)
        return {};
    QString ids;
    if (Run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "^Siravel 4$"}, &ids) !=
        0)
        return {};
    // xdotool prints one id per line; the first is taken.
    const QString id = ids.section('\n', 0, 0).trimmed();
    QString info;
    if (id.isEmpty() || Run("xwininfo", {"-id", id}, &info) != 0)
        return {};
    // The number may be negative, for a window left of or above the root's origin. A label not
    // found gives 0.
    auto value = [&info](const char* label) {
        const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QRegularExpression::escape(label)));
        return re.match(info).captured(1).toInt();
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
}

bool Click(int x, int y)
{
    // With --sync the pointer has arrived before the button is pressed.
    return Run("xdotool", {"mousemove", "--sync", QString::number(x), QString::number(y), "click", "1"}) == 0;
}

}  // namespace XTools
