// Writes the default picture and sound set into a program folder:
//
//   siravel_assetgen [--jobs N] [--only PREFIX]... <program-folder>
//   siravel_assetgen --contact-sheet <out.png> <program-folder>
//
// The first form draws every file (or only those whose relative path starts
// with one of the PREFIXes), then checks that the whole set is there; it
// exits with 1 when anything is missing. The second form writes an overview
// picture of a set already made.
#include "AssetPlan.h"
#include "ContactSheet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: siravel_assetgen [--jobs N] [--only PREFIX]... <program-folder>\n"
                 "       siravel_assetgen --contact-sheet <out.png> <program-folder>\n");
    return 2;
}

// Runs every job once: jobs that need the main thread here, the others on
// `threads` workers (and here once the main-thread jobs are done). Returns
// one line per failed job.
QStringList runJobs(const std::vector<assetgen::Job>& jobs, const QDir& root, int threads)
{
    std::vector<const assetgen::Job*> pool, mainOnly;
    for (const assetgen::Job& j : jobs)
        (j.mainThread ? mainOnly : pool).push_back(&j);

    QStringList failures;
    std::mutex failuresLock;
    auto runOne = [&](const assetgen::Job& j) {
        const QString err = j.run(root.filePath(j.relPath));
        if (!err.isEmpty()) {
            std::lock_guard<std::mutex> lock(failuresLock);
            failures << QStringLiteral("%1: %2").arg(j.relPath, err);
        }
    };
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < pool.size(); i = next++)
            runOne(*pool[i]);
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back(work);
    for (const assetgen::Job* j : mainOnly)
        runOne(*j);
    work();
    for (std::thread& t : workers)
        t.join();
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts are needed for the letters and digits; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments();
    args.removeFirst();
    QString sheet;
    QStringList only;
    int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    QString rootArg;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--contact-sheet") && i + 1 < args.size())
            sheet = args[++i];
        else if (a == QLatin1String("--only") && i + 1 < args.size())
            only << args[++i];
        else if (a == QLatin1String("--jobs") && i + 1 < args.size())
            threads = std::max(1, args[++i].toInt());
        else if (a.startsWith(QLatin1String("--")) || !rootArg.isEmpty())
            return usage();
        else
            rootArg = a;
    }
    if (rootArg.isEmpty())
        return usage();
    const QDir root(QFileInfo(rootArg).absoluteFilePath());

    if (!sheet.isEmpty()) {
        const QString err = assetgen::writeContactSheet(root.path(), sheet);
        if (!err.isEmpty()) {
            std::fprintf(stderr, "siravel_assetgen: %s\n", qPrintable(err));
            return 1;
        }
        return 0;
    }

    const std::vector<assetgen::Job> jobs = assetgen::buildJobs(only);
    if (jobs.empty()) {
        std::fprintf(stderr, "siravel_assetgen: nothing matches\n");
        return 2;
    }
    for (const assetgen::Job& j : jobs) {
        const QString dir = QFileInfo(root.filePath(j.relPath)).path();
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "siravel_assetgen: cannot create %s\n", qPrintable(dir));
            return 1;
        }
    }

    QElapsedTimer timer;
    timer.start();
    QStringList problems = runJobs(jobs, root, threads - 1);
    problems << assetgen::checkComplete(root.path(), jobs);
    for (const QString& p : problems)
        std::fprintf(stderr, "siravel_assetgen: %s\n", qPrintable(p));
    if (!problems.isEmpty())
        return 1;
    std::printf("siravel_assetgen: wrote %zu files into %s in %.1f s\n", jobs.size(), qPrintable(root.path()),
                timer.elapsed() / 1000.0);
    return 0;
}
