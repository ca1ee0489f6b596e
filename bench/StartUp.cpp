// Start-up of the program: from exec of siravel4 (found beside this
// benchmark) to its first shown frame (median_s), which it reports on
// stdout, and on to the end of the decoding of its frame pictures, which go
// on in the background (loaded_s); it then reports its peak and current
// resident memory and ends (--exit-after-first-frame). Run under an X display (xvfb-run); the canvas
// host is shown as the row's label.
//
// Rows: the picture set (0: the default set beside the program, 1: a camera
// set of 72 JPEG backgrounds of 4000 x 3000 made in a temporary folder, with
// the default stimulus folders linked in, 2: the default set installed, the
// program in usr/bin of a temporary tree with the set in usr/share/siravel4
// and an empty user folder, so every file is looked for twice) times the cores (0: all, 2: pinned
// to cores 0 and 1, as taskset -c 0,1) times the host (raster 0: the
// program's own choice, which probes OpenGL where a graphics device is
// there; 1: --canvas=raster) times the record (1: as the program records
// its runs, opening its database after the first frame; 0: --no-record).
// Each row starts the program once untimed (file cache), then times every start; the counters are medians.
//
// BM_AgainstBareWindow (below) sets the program against a bare Qt window.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "QtBenchmarkMain.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct StartResult {
    double seconds = 0;        // exec to the first-frame line
    double loadedSeconds = 0;  // exec to the line saying every picture is loaded
    double exitSeconds = 0;    // the line saying the window closes to the process's end
    double firstHwmMiB = 0;    // VmHWM at the first frame
    double hwmMiB = 0;         // VmHWM once every picture is loaded
    double rssMiB = 0;         // VmRSS then
    std::string canvas;        // "canvas raster", "canvas opengl"
    int paintedPixels = 0;     // the bare window: the size of its first paint; the program: its screen's
    std::string failure;       // empty on success
};

// Reads what is available on `fd` into `into`; false at end of file.
bool Drain(int fd, std::string& into)
{
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0)
        return false;
    into.append(buf, size_t(n));
    return true;
}

// Starts `program` with the hidden option and waits for its first frame.
// `cores` > 0 pins it to cores 0 .. cores-1 before exec; `raster` asks for
// the raster host instead of letting the program choose (which probes
// OpenGL first); `record` false starts it with --no-record. `bare` starts
// the bare window instead, which takes no options and loads no pictures.
StartResult StartOnce(const std::string& program, int cores, bool raster, bool record, const std::string& home = {},
                      bool bare = false)
{
    StartResult result;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) {
        result.failure = "pipe failed";
        return result;
    }
    // Everything the child needs is made before fork: after it only
    // async-signal-safe calls are made.
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0 &&
            (home.empty() || (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0)))
            envStore.emplace_back(*e);
    envStore.emplace_back("SDL_AUDIODRIVER=dummy");
    if (!home.empty())
        envStore.emplace_back("HOME=" + home);
    std::vector<char*> envp;
    for (std::string& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = program, arg1 = "--exit-after-first-frame", arg2 = "--canvas=raster", arg3 = "--no-record";
    std::vector<char*> argv = {arg0.data()};
    if (!bare)
        argv.push_back(arg1.data());
    if (raster && !bare)
        argv.push_back(arg2.data());
    if (!record && !bare)
        argv.push_back(arg3.data());
    argv.push_back(nullptr);
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c = 0; c < cores; ++c)
        CPU_SET(c, &set);

    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (cores > 0 && sched_setaffinity(0, sizeof set, &set) != 0)
            _exit(126);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(err[0]);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    if (pid < 0) {
        close(out[0]);
        close(err[0]);
        result.failure = "fork failed";
        return result;
    }

    std::string stdoutText, stderrText;
    // When each line was seen, by its text.
    struct Mark {
        const char* text;
        double seconds = -1;
    } marks[] = {{"first frame shown"}, {"pictures loaded"}, {"closing"}};
    const auto deadline = t0 + std::chrono::seconds(120);
    bool outOpen = true, errOpen = true;
    while ((outOpen || errOpen) && Clock::now() < deadline) {
        pollfd fds[2] = {{out[0], short(outOpen ? POLLIN : 0), 0}, {err[0], short(errOpen ? POLLIN : 0), 0}};
        if (poll(fds, 2, 1000) <= 0)
            continue;
        if (fds[0].revents)
            outOpen = Drain(out[0], stdoutText);
        if (fds[1].revents)
            errOpen = Drain(err[0], stderrText);
        for (Mark& mark : marks) {
            const size_t at = stdoutText.find(mark.text);
            if (mark.seconds < 0 && at != std::string::npos && stdoutText.find('\n', at) != std::string::npos)
                mark.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        }
    }
    if (outOpen || errOpen)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    const double ended = std::chrono::duration<double>(Clock::now() - t0).count();
    close(out[0]);
    close(err[0]);

    const QString out8 = QString::fromStdString(stdoutText), err8 = QString::fromStdString(stderrText);
    const QRegularExpression memoryLine(QStringLiteral("VmHWM (\\d+) kB, VmRSS (\\d+) kB"));
    const auto first = memoryLine.match(out8);
    const auto memory = bare ? first : memoryLine.match(out8, first.capturedEnd());
    const auto canvas = QRegularExpression(QStringLiteral("Siravel 4: (canvas \\w+)")).match(err8);
    // The bare window names the size it painted; the program's window covers
    // the screen it names.
    const auto painted = bare ? QRegularExpression(QStringLiteral("first frame shown at (\\d+) x (\\d+);")).match(out8)
                              : QRegularExpression(QStringLiteral("Siravel 4: screen .*\\((\\d+) \u00d7 (\\d+)\\)")).match(err8);
    if (painted.hasMatch())
        result.paintedPixels = painted.captured(1).toInt() * painted.captured(2).toInt();
    if (marks[0].seconds < 0 || (!bare && marks[1].seconds < 0) || marks[2].seconds < 0 || !memory.hasMatch())
        result.failure = "no first frame reported; exit status " + std::to_string(status) + "; stderr: " +
                         stderrText.substr(0, 300);
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        result.failure = "ended with status " + std::to_string(status);
    result.seconds = marks[0].seconds;
    result.loadedSeconds = bare ? marks[0].seconds : marks[1].seconds;
    result.exitSeconds = ended - marks[2].seconds;
    result.firstHwmMiB = first.captured(1).toDouble() / 1024.0;
    result.hwmMiB = memory.captured(1).toDouble() / 1024.0;
    result.rssMiB = memory.captured(2).toDouble() / 1024.0;
    result.canvas = canvas.captured(1).toStdString();
    return result;
}

QString ProgramBeside()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/siravel4");
}

// A photo-like picture: smooth colour fields with fine grain, so that it
// compresses about as a camera picture does.
QImage CameraPicture(int index)
{
    const int w = 4000, h = 3000;
    QImage img(w, h, QImage::Format_RGB32);
    uint32_t noise = 0x9e3779b9u * uint32_t(index + 1);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int grain = int(noise & 15) - 8;
            const double u = double(x) / w, v = double(y) / h;
            const int r = int(128 + 100 * std::sin(6.0 * u + index)) + grain;
            const int g = int(128 + 100 * std::sin(5.0 * v + 0.7 * index)) + grain;
            const int b = int(128 + 100 * std::sin(4.0 * (u + v) + 1.3 * index)) + grain;
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return img;
}

// The program folder with the camera set, made once: a copy of the program
// (the program folder is where the program file really lies, so a link
// would not do), the default set's stimulus folders and sounds linked in,
// and 72 generated backgrounds.
std::optional<QString> CameraFolder(std::string& failure)
{
    static QTemporaryDir dir;
    static bool made = false;
    if (made)
        return dir.path();
    const QString source = QCoreApplication::applicationDirPath();
    const QString root = dir.path();
    if (!dir.isValid() || !QFile::copy(ProgramBeside(), root + QStringLiteral("/siravel4"))) {
        failure = "could not copy the program into a temporary folder";
        return std::nullopt;
    }
    QFile::setPermissions(root + QStringLiteral("/siravel4"), QFile::permissions(ProgramBeside()));
    QDir().mkpath(root + QStringLiteral("/Grafik"));
    QFile::link(source + QStringLiteral("/Sound"), root + QStringLiteral("/Sound"));
    const QDir grafik(source + QStringLiteral("/Grafik"));
    for (const QFileInfo& entry : grafik.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName().startsWith(QStringLiteral("hgr")))
            continue;
        QFile::link(entry.absoluteFilePath(), root + QStringLiteral("/Grafik/") + entry.fileName());
    }
    std::atomic<int> next{1};
    std::atomic<bool> ok{true};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::max(1u, std::min(8u, std::thread::hardware_concurrency())); ++t)
        workers.emplace_back([&] {
            for (int i = next++; i <= 72; i = next++) {
                const QString name = root + QStringLiteral("/Grafik/hgr%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
                if (!CameraPicture(i).save(name, "JPEG", 90))
                    ok = false;
            }
        });
    for (std::thread& w : workers)
        w.join();
    if (!ok) {
        failure = "could not write the camera pictures";
        return std::nullopt;
    }
    made = true;
    return root;
}

// The default set installed, made once: usr/bin/siravel4 (a copy: the
// program looks beside its real file), usr/share/siravel4/Grafik and Sound
// linked to the default set, and an empty home.
std::optional<QString> InstalledTree(std::string& failure)
{
    static QTemporaryDir dir;
    static bool made = false;
    const QString root = dir.path();
    if (made)
        return root;
    const QString source = QCoreApplication::applicationDirPath();
    const QString program = root + QStringLiteral("/usr/bin/siravel4");
    if (!dir.isValid() || !QDir().mkpath(root + QStringLiteral("/usr/bin")) ||
        !QDir().mkpath(root + QStringLiteral("/usr/share/siravel4")) || !QDir().mkpath(root + QStringLiteral("/home")) ||
        !QFile::copy(ProgramBeside(), program) ||
        !QFile::link(source + QStringLiteral("/Grafik"), root + QStringLiteral("/usr/share/siravel4/Grafik")) ||
        !QFile::link(source + QStringLiteral("/Sound"), root + QStringLiteral("/usr/share/siravel4/Sound"))) {
        failure = "could not make the installed tree";
        return std::nullopt;
    }
    QFile::setPermissions(program, QFile::permissions(ProgramBeside()));
    made = true;
    return root;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_StartUpToFirstFrame(benchmark::State& state)
{
    const bool camera = state.range(0) == 1;
    const bool installed = state.range(0) == 2;
    const int cores = int(state.range(1));
    const bool raster = state.range(2) == 1;
    const bool record = state.range(3) == 1;
    std::string failure;
    QString folder = QCoreApplication::applicationDirPath();
    std::string home;
    if (!QFileInfo::exists(folder + QStringLiteral("/Grafik/hgr01.jpg")) && !camera) {
        state.SkipWithError("no default set beside the program (build with SIRAVEL_GENERATE_ASSETS=ON)");
        return;
    }
    if (installed) {
        const auto made = InstalledTree(failure);
        if (!made) {
            state.SkipWithError(failure.c_str());
            return;
        }
        folder = *made + QStringLiteral("/usr/bin");
        home = (*made + QStringLiteral("/home")).toStdString();
    } else if (camera) {
        const auto made = CameraFolder(failure);
        if (!made) {
            state.SkipWithError(failure.c_str());
            return;
        }
        folder = *made;
    }
    const std::string program = (folder + QStringLiteral("/siravel4")).toStdString();

    const StartResult warm = StartOnce(program, cores, raster, record, home);
    if (!warm.failure.empty()) {
        state.SkipWithError(warm.failure.c_str());
        return;
    }
    std::vector<double> seconds, loadedSeconds, hwm, rss;
    for (auto _ : state) {
        const StartResult r = StartOnce(program, cores, raster, record, home);
        if (!r.failure.empty()) {
            state.SkipWithError(r.failure.c_str());
            return;
        }
        state.SetIterationTime(r.seconds);
        seconds.push_back(r.seconds);
        loadedSeconds.push_back(r.loadedSeconds);
        hwm.push_back(r.hwmMiB);
        rss.push_back(r.rssMiB);
    }
    state.counters["median_s"] = Median(seconds);
    state.counters["loaded_s"] = Median(loadedSeconds);
    state.counters["VmHWM_MiB"] = Median(hwm);
    state.counters["VmRSS_MiB"] = Median(rss);
    state.SetLabel(std::string(camera ? "camera set, " : installed ? "default set installed, " : "default set, ") +
                   (cores > 0 ? std::to_string(cores) + " cores, " : "all cores, ") + warm.canvas +
                   (record ? "" : ", no record"));
}

BENCHMARK(BM_StartUpToFirstFrame)
    ->ArgNames({"camera", "cores", "raster", "record"})
    ->Args({0, 0, 0, 1})
    ->Args({0, 2, 0, 1})
    ->Args({0, 2, 1, 1})
    ->Args({0, 2, 1, 0})
    ->Args({1, 0, 0, 1})
    ->Args({1, 2, 0, 1})
    ->Args({1, 2, 1, 1})
    ->Args({2, 2, 1, 1})
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The program against the bare window (siravel4_bare_window, beside it):
// both pinned to two cores, started by turns (bare, program) `pairs` times
// after one untimed start of each, the program as a user starts it (its own
// choice of canvas, recording) with an empty home; both windows cover the
// screen (a bare window painting less is refused). Counters, medians of the
// timed starts: first frame (first_ms, bare_first_ms, first_ratio), the peak
// memory at the first frame (VmHWM_MiB, bare_VmHWM_MiB, VmHWM_ratio), the
// end of the pictures' decoding (loaded_ms) and the exit from the window's
// closing to the process's end (exit_ms, bare_exit_ms).
void BM_AgainstBareWindow(benchmark::State& state)
{
    const QString folder = QCoreApplication::applicationDirPath();
    const std::string program = ProgramBeside().toStdString();
    const std::string bare = (folder + QStringLiteral("/siravel4_bare_window")).toStdString();
    if (!QFileInfo::exists(folder + QStringLiteral("/Grafik/hgr01.jpg"))) {
        state.SkipWithError("no default set beside the program (build with SIRAVEL_GENERATE_ASSETS=ON)");
        return;
    }
    QTemporaryDir home;
    const int cores = 2;
    const auto start = [&](bool isBare) {
        return StartOnce(isBare ? bare : program, cores, false, true, home.path().toStdString(), isBare);
    };
    for (const bool isBare : {true, false}) {
        const StartResult warm = start(isBare);
        if (!warm.failure.empty()) {
            state.SkipWithError((std::string(isBare ? "bare window: " : "program: ") + warm.failure).c_str());
            return;
        }
    }
    struct Series {
        std::vector<double> first, hwm, loaded, exit;
        void add(const StartResult& r)
        {
            first.push_back(r.seconds * 1e3);
            hwm.push_back(r.firstHwmMiB);
            loaded.push_back(r.loadedSeconds * 1e3);
            exit.push_back(r.exitSeconds * 1e3);
        }
    } ours, theirs;
    std::string canvas;
    for (auto _ : state) {
        const StartResult b = start(true);
        const StartResult p = start(false);
        if (!b.failure.empty() || !p.failure.empty()) {
            state.SkipWithError((b.failure.empty() ? "program: " + p.failure : "bare window: " + b.failure).c_str());
            return;
        }
        // Like for like: a window that paints a corner of the screen (one
        // only asked to be maximised, without a window manager to do it)
        // would make the program look slower than it is.
        if (p.paintedPixels == 0 || b.paintedPixels < p.paintedPixels * 9 / 10) {
            state.SkipWithError(("the bare window painted " + std::to_string(b.paintedPixels) +
                                 " pixels, the program's screen has " + std::to_string(p.paintedPixels))
                                    .c_str());
            return;
        }
        state.SetIterationTime(p.seconds);
        theirs.add(b);
        ours.add(p);
        canvas = p.canvas;
    }
    const double first = Median(ours.first), bareFirst = Median(theirs.first);
    const double hwm = Median(ours.hwm), bareHwm = Median(theirs.hwm);
    state.counters["first_ms"] = first;
    state.counters["bare_first_ms"] = bareFirst;
    state.counters["first_ratio"] = bareFirst > 0 ? first / bareFirst : 0;
    state.counters["VmHWM_MiB"] = hwm;
    state.counters["bare_VmHWM_MiB"] = bareHwm;
    state.counters["VmHWM_ratio"] = bareHwm > 0 ? hwm / bareHwm : 0;
    state.counters["loaded_ms"] = Median(ours.loaded);
    state.counters["exit_ms"] = Median(ours.exit);
    state.counters["bare_exit_ms"] = Median(theirs.exit);
    state.SetLabel("2 cores, " + canvas + ", against the bare window");
}

BENCHMARK(BM_AgainstBareWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
