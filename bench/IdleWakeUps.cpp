// The program at rest with its panel shown: how often its threads wake up.
// siravel4 (found beside this benchmark) is started on cores 0 and 1 with an
// empty home, left to settle for SIRAVEL_IDLE_SETTLE seconds (default 3: its
// pictures decoded, its record opened), and then watched for
// SIRAVEL_IDLE_SECONDS (default 30) seconds: every thread's
// voluntary and involuntary context switches (from /proc/PID/task/*/status)
// are counted, a thread that sleeps and wakes again adding one each time.
// Counters: wakeups_per_s for the whole process, and one per thread that
// woke at all, named after the thread (its comm). Ends the program with
// SIGTERM. Run under an X display (xvfb-run).

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include "QtBenchmarkMain.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

struct ThreadCount {
    QString name;
    long long switches = 0;
};

// Context switches of every thread of `pid` now, by thread id.
QMap<QString, ThreadCount> Switches(qint64 pid)
{
    QMap<QString, ThreadCount> counts;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks + QLatin1Char('/') + tid + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        ThreadCount c;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                c.name = QString::fromUtf8(line.mid(5).trimmed());
            else if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                c.switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        counts.insert(tid, c);
    }
    return counts;
}

void BM_IdleWakeUps(benchmark::State& state)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/siravel4");
    const auto setting = [](const char* name, int otherwise) {
        const char* asked = std::getenv(name);
        return asked && std::atoi(asked) > 0 ? std::atoi(asked) : otherwise;
    };
    const int seconds = setting("SIRAVEL_IDLE_SECONDS", 30);
    const int settle = setting("SIRAVEL_IDLE_SETTLE", 3);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));

    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("taskset"), {QStringLiteral("-c"), QStringLiteral("0,1"), program});
        if (!process.waitForStarted(10000)) {
            state.SkipWithError("the program did not start");
            return;
        }
        // Shown, then settled.
        process.setReadChannel(QProcess::StandardError);
        QByteArray said;
        while (!said.contains("Siravel 4: screen") && process.waitForReadyRead(10000))
            said += process.readAll();
        QThread::sleep(settle);
        if (process.state() != QProcess::Running) {
            state.SkipWithError(("the program ended: " + (said + process.readAll()).toStdString()).c_str());
            return;
        }
        const qint64 pid = process.processId();
        const auto before = Switches(pid);
        const auto t0 = std::chrono::steady_clock::now();
        QThread::sleep(seconds);
        const auto after = Switches(pid);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(elapsed);

        long long total = 0;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const long long woke = it->switches - before.value(it.key()).switches;
            total += woke;
            if (woke > 0)
                state.counters[(it->name + QLatin1Char('_') + it.key()).toStdString()] = double(woke) / elapsed;
        }
        state.counters["wakeups_per_s"] = double(total) / elapsed;
        state.counters["threads"] = double(after.size());
        ::kill(pid_t(pid), SIGTERM);
        if (!process.waitForFinished(10000))
            process.kill();
    }
    state.SetLabel(std::to_string(seconds) + " s with the panel shown after " + std::to_string(settle) +
                   " s, 2 cores");
}

BENCHMARK(BM_IdleWakeUps)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
