#include "profiles/ProfileFormat.h"
#include "support/ChildProgram.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The environment of a child: a fresh home, no display at all unless asked.
QProcessEnvironment ChildEnvironment(const QString& home, const char* platform)
{
    return ChildProgramEnvironment(home, platform);
}

// Waits until the child has written `line` on its standard output.
bool WaitForLine(QProcess& process, const QByteArray& line)
{
    // Output arrives in arbitrary pieces, so it is gathered until the text appears anywhere in it;
    // no line end is required. The 20 seconds start anew with each piece, and false also comes
    // back when the child ends without writing the text.
    QByteArray seen;
    while (!seen.contains(line)) {
        if (!process.waitForReadyRead(20000))
            return false;
        seen += process.readAllStandardOutput();
    }
    return true;
}

// Gives each test its own home folder, deleted with the fixture. The fatal assertion in SetUp
// keeps the test body from running when the folder could not be made.
class Program : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }
    QTemporaryDir home;
};

TEST_F(Program, AnswersItsCommandLineWithoutADisplay)
{
    const QProcessEnvironment env = ChildEnvironment(home.path(), nullptr);
    const auto help = RunProgram({"--help"}, env);
    ASSERT_TRUE(help) << "siravel4 must be built beside this test";
    EXPECT_EQ(help->exitCode, 0) << help->err.toStdString();
    for (const char* option : {"--help", "--version", "--canvas <kind>", "--screen <number|name>", "--language <de|en>"})
        EXPECT_TRUE(help->out.contains(option)) << option << "\n" << help->out.toStdString();
    EXPECT_TRUE(help->out.startsWith("Aufruf: siravel4 ")) << help->out.toStdString();
    EXPECT_TRUE(help->err.isEmpty()) << help->err.toStdString();

    const auto version = RunProgram({"--version"}, env);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->exitCode, 0);
    EXPECT_EQ(version->out, "Siravel 4 4.0\n");

    for (const QStringList& bad :
         {QStringList{"--frobnicate"}, QStringList{"--canvas=vulkan"}, QStringList{"--language=fr"}}) {
        const auto refused = RunProgram(bad, env);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->exitCode, 2) << bad.join(' ').toStdString();
        EXPECT_EQ(refused->err.count('\n'), 1) << refused->err.toStdString();
        EXPECT_TRUE(refused->err.startsWith("Siravel 4: ")) << refused->err.toStdString();
    }
    const auto unknown = RunProgram({"--language=fr"}, env);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->err, "Siravel 4: unbekannte Sprache „fr“; --language nimmt de oder en (siehe --help)\n");
}

// Without a display the program says so in one line and ends with 1, before
// Qt would abort; a platform that was named but cannot start gives its reason.
TEST_F(Program, WithoutADisplayEndsWithOneLineAndStatusOne)
{
    struct Case {
        QStringList args;
        std::vector<std::pair<const char*, const char*>> env;
        QString line;  // a whole line; with a trailing "(", the line's start
    };
    const Case cases[] = {
        {{}, {}, "Siravel 4: kein Bildschirm gefunden (DISPLAY/WAYLAND_DISPLAY nicht gesetzt)\n"},
        {{"--no-record"}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
         "Siravel 4: kein Bildschirm gefunden (DISPLAY/WAYLAND_DISPLAY nicht gesetzt)\n"},
        {{}, {{"QT_QPA_PLATFORM", "xcb"}}, "Siravel 4: kein Bildschirm gefunden (Plattform „xcb“: could not connect"},
        {{"-platform", "xcb"}, {}, "Siravel 4: kein Bildschirm gefunden (Plattform „xcb“: could not connect"},
        {{}, {{"DISPLAY", ":4711"}}, "Siravel 4: kein Bildschirm gefunden (could not connect to display :4711)\n"},
        {{}, {{"QT_QPA_PLATFORM", "nonesuch"}},
         "Siravel 4: kein Bildschirm gefunden (Plattform „nonesuch“: Could not find the Qt platform plugin"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env = ChildEnvironment(home.path(), nullptr);
        QString trace = c.args.join(' ');
        for (const auto& [name, value] : c.env) {
            env.insert(name, value);
            trace += QStringLiteral(" %1=%2").arg(name, value);
        }
        SCOPED_TRACE(trace.toStdString());
        const auto run = RunProgram(c.args, env);
        ASSERT_TRUE(run) << "did not end by itself, or crashed";
        EXPECT_EQ(run->exitCode, 1);
        EXPECT_EQ(run->err.count('\n'), 1) << run->err.toStdString();
        EXPECT_TRUE(run->err.startsWith(c.line)) << run->err.toStdString();
        EXPECT_TRUE(run->out.isEmpty()) << run->out.toStdString();
    }
}

// One program per user. A running program and a later start of it: the
// later one has the first show its window and ends with 0, saying which of
// its options it passes to nobody; help and export are not stopped by it.
class RunningProgram : public Program {
protected:
    void TearDown() override
    {
        first.kill();
        first.waitForFinished();
    }

    // Starts the first program and waits until it has made its window.
    void StartFirst(QProcessEnvironment env)
    {
        first.setProcessEnvironment(env);
        first.setReadChannel(QProcess::StandardError);
        first.start(QCoreApplication::applicationDirPath() + "/siravel4", {"--canvas=raster", "--no-record"});
        ASSERT_TRUE(WaitForErrorLine("Siravel 4: screen ")) << firstErr.toStdString();
    }

    bool WaitForErrorLine(const QByteArray& line)
    {
        while (!firstErr.contains(line)) {
            if (!first.waitForReadyRead(20000))
                return false;
            firstErr += first.readAllStandardError();
        }
        return true;
    }

    QProcess first;
    QByteArray firstErr;
};

TEST_F(RunningProgram, ALaterStartShowsTheFirstsWindowAndEnds)
{
    const QProcessEnvironment env = ChildEnvironment(home.path(), "offscreen");
    ASSERT_NO_FATAL_FAILURE(StartFirst(env));
    struct Case {
        QStringList args;
        const char* says;
    };
    const Case cases[] = {
        {{}, "Siravel 4: läuft bereits; sein Fenster wird nach vorn geholt\n"},
        {{"--screen=2"}, "Siravel 4: läuft bereits; sein Fenster wird nach vorn geholt, --screen wird nicht übernommen\n"},
        {{"--record-file", home.path() + "/b.sqlite", "--screen", "HDMI-1", "--canvas=raster"},
         "Siravel 4: läuft bereits; sein Fenster wird nach vorn geholt, --screen und --record-file werden nicht "
         "übernommen\n"},
        {{"--no-record", "--start-run"},
         "Siravel 4: läuft bereits; sein Fenster wird nach vorn geholt, --no-record wird nicht übernommen\n"},
    };
    int asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto later = RunProgram(c.args, env);
        ASSERT_TRUE(later);
        EXPECT_EQ(later->exitCode, 0);
        // Its one line of its own (Qt may warn about the missing runtime folder).
        EXPECT_TRUE(later->err.endsWith(QString::fromUtf8(c.says))) << later->err.toStdString();
        EXPECT_EQ(later->err.count("Siravel 4"), 1) << later->err.toStdString();
        EXPECT_TRUE(later->out.isEmpty()) << later->out.toStdString();
        ++asked;
        const QByteArray shown = "Siravel 4: ein weiterer Start holt das Fenster nach vorn\n";
        while (firstErr.count(shown) < asked && first.waitForReadyRead(20000))
            firstErr += first.readAllStandardError();
        EXPECT_EQ(firstErr.count(shown), asked) << firstErr.toStdString();
    }
    EXPECT_EQ(first.state(), QProcess::Running) << "the later starts ended the first";
    EXPECT_FALSE(QFile::exists(home.path() + "/b.sqlite")) << "a later start made a record";

    // Neither help nor the export asks the running program.
    const auto help = RunProgram({"--help"}, env);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->exitCode, 0);
    EXPECT_TRUE(help->out.startsWith("Aufruf: ")) << help->out.toStdString();
    const QString database = home.path() + "/none.sqlite";
    const auto exported = RunProgram({"--record-file", database, "--export-record", home.path() + "/o.csv"}, env);
    ASSERT_TRUE(exported);
    EXPECT_EQ(exported->exitCode, 1);
    EXPECT_TRUE(exported->err.contains("there is no record at " + database)) << exported->err.toStdString();

    // Another user (another home, no runtime folder) has a program of its own.
    QTemporaryDir otherHome;
    const auto other = RunProgram({"--canvas=raster", "--no-record", "--exit-after-first-frame"},
                                  ChildEnvironment(otherHome.path(), "offscreen"));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->exitCode, 0) << other->err.toStdString();
    EXPECT_TRUE(other->out.startsWith("Siravel 4: first frame shown;")) << other->err.toStdString();
}

// The lock of a killed program is taken over by the next start, in the
// runtime folder when there is one, else below the home.
TEST_F(RunningProgram, TheNextStartTakesOverTheLockOfAKilledProgram)
{
    QTemporaryDir runtime;
    for (bool withRuntime : {false, true}) {
        SCOPED_TRACE(withRuntime ? "XDG_RUNTIME_DIR" : "HOME");
        QProcessEnvironment env = ChildEnvironment(home.path(), "offscreen");
        if (withRuntime)
            env.insert("XDG_RUNTIME_DIR", runtime.path());
        firstErr.clear();
        ASSERT_NO_FATAL_FAILURE(StartFirst(env));
        const QString lock = withRuntime ? runtime.path() + "/siravel4.lock"
                                         : home.path() + "/.config/siravel4/siravel4.lock";
        EXPECT_TRUE(QFile::exists(lock)) << lock.toStdString();
        first.kill();
        first.waitForFinished();
        const auto next = RunProgram({"--canvas=raster", "--no-record", "--exit-after-first-frame"}, env);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->exitCode, 0) << next->err.toStdString();
        EXPECT_TRUE(next->out.startsWith("Siravel 4: first frame shown;")) << next->err.toStdString();
        EXPECT_FALSE(next->err.contains("läuft bereits")) << next->err.toStdString();

        // The killed program's socket is left behind; the next one listens
        // in its place.
        first.kill();
        first.waitForFinished();
        firstErr.clear();
        ASSERT_NO_FATAL_FAILURE(StartFirst(env));
        first.kill();
        first.waitForFinished();
        firstErr.clear();
        ASSERT_NO_FATAL_FAILURE(StartFirst(env));
        const auto later = RunProgram({}, env);
        ASSERT_TRUE(later);
        EXPECT_EQ(later->exitCode, 0) << later->err.toStdString() << firstErr.toStdString();
        first.kill();
        first.waitForFinished();
    }
}

namespace {

// A connection to the running program's socket at `path`, or -1; tried
// again while the program does not listen yet.
int ConnectTo(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    for (int attempt = 0; attempt < 400; ++attempt) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return fd;
        ::close(fd);
        ::usleep(50 * 1000);
    }
    return -1;
}

}  // namespace

// Callers that connect and say nothing, or half a line, or something else,
// hold up neither the program nor a later start, and are let go; the socket
// is for this user alone.
TEST_F(RunningProgram, CallersThatDoNotAskHoldNothingUp)
{
    QTemporaryDir runtime;
    QProcessEnvironment env = ChildEnvironment(home.path(), "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    ASSERT_NO_FATAL_FAILURE(StartFirst(env));
    const QString socket = runtime.path() + "/siravel4.socket";
    std::vector<int> callers;
    for (const char* says : {"", "sho", "hello\n"}) {
        const int fd = ConnectTo(socket);
        ASSERT_GE(fd, 0) << "the program does not listen";
        ASSERT_EQ(::write(fd, says, std::strlen(says)), ssize_t(std::strlen(says)));
        callers.push_back(fd);
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(socket).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u) << "others may connect";

    const auto later = RunProgram({}, env);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->exitCode, 0) << later->err.toStdString();
    EXPECT_TRUE(later->err.endsWith("sein Fenster wird nach vorn geholt\n")) << later->err.toStdString();

    // Each is let go: the program closes it (the one that said something
    // else gets an answer first), rather than keeping it for ever.
    for (const int fd : callers) {
        timeval wait{20, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char buffer[16];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
        }
        EXPECT_EQ(n, 0) << "still held open by the program";
        ::close(fd);
    }
    EXPECT_EQ(first.state(), QProcess::Running);
}

// A runtime folder so deep that a socket's path in it is too long: the
// program runs alone and says why it cannot be reached; a later start says
// so at once, with the reason.
TEST_F(RunningProgram, ASocketPathTooLongIsReported)
{
    QTemporaryDir runtime;
    QString deep = runtime.path();
    while (QFile::encodeName(deep).size() < 110)
        deep += "/abcdefghijklmnopqrstuvwxyz";
    ASSERT_TRUE(QDir().mkpath(deep));
    QProcessEnvironment env = ChildEnvironment(home.path(), "offscreen");
    env.insert("XDG_RUNTIME_DIR", deep);
    ASSERT_NO_FATAL_FAILURE(StartFirst(env));
    ASSERT_TRUE(WaitForErrorLine("the path of its socket is too long")) << firstErr.toStdString();

    const auto later = RunProgram({}, env);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->exitCode, 1);
    EXPECT_TRUE(later->err.contains("läuft bereits, antwortet aber nicht (the path of its socket is too long"))
        << later->err.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(Program, EndsWithStatusZeroOnTerminatingSignalsDuringARun)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        // A new object for each signal. Its destructor kills a child still running when a failed
        // assertion leaves the loop early.
        QProcess process;
        process.setProcessEnvironment(ChildEnvironment(home.path(), "offscreen"));
        process.start(QCoreApplication::applicationDirPath() + "/siravel4", {"--canvas=raster", "--start-run", "--no-record"});
        // A signal sent before the program handles it would end the process by the default action,
        // so the start of the run is awaited first.
        ASSERT_TRUE(WaitForLine(process, "Siravel 4: run started")) << process.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(5000)) << "still running after the signal";
        // A process killed by the signal itself would report CrashExit; NormalExit shows that it
        // caught the signal and left through its own exit path.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }
}

// Runs end in the record: closed by a signal, or "unterbrochen" when the
// program is killed; the export writes them, with no display. Ended by a
// signal, the program leaves the record closed (no log of unwritten pages
// beside it) and gives up its lock, though it ends without its teardown.
TEST_F(Program, RecordsRunsEndedBySignalOrKillAndExportsThem)
{
    const QString database = home.path() + "/Protokoll.sqlite";
    const QString csv = home.path() + "/Läufe.csv";
    const QProcessEnvironment env = ChildEnvironment(home.path(), nullptr);
    const auto none = RunProgram({"--record-file", database, "--export-record", csv}, env);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->exitCode, 1);
    EXPECT_TRUE(none->err.contains("there is no record at " + database)) << none->err.toStdString();
    EXPECT_FALSE(QFile::exists(database)) << "no database made";
    EXPECT_FALSE(QFile::exists(csv));

    for (int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal);
        QProcess process;
        process.setProcessEnvironment(ChildEnvironment(home.path(), "offscreen"));
        process.start(QCoreApplication::applicationDirPath() + "/siravel4",
                      {"--canvas=raster", "--start-run", "--record-file", database});
        ASSERT_TRUE(WaitForLine(process, "Siravel 4: run started")) << process.readAllStandardError().toStdString();
        process.waitForFinished(300);
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(5000));
        if (signal == SIGTERM) {
            EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
            for (const QString& left : {database + "-wal", database + "-shm",
                                        home.path() + "/.config/siravel4/siravel4.lock"})
                EXPECT_FALSE(QFile::exists(left)) << left.toStdString();
        }
    }

    const auto exported = RunProgram({"--record-file", database, "--export-record", csv}, env);
    ASSERT_TRUE(exported);
    EXPECT_EQ(exported->exitCode, 0) << exported->err.toStdString();
    EXPECT_EQ(exported->out, "Siravel 4: 2 runs written to " + csv + " and " + home.path() + "/Läufe-ereignisse.csv\n");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    ASSERT_EQ(lines.size(), 4) << "header, two runs, and the end of the last line";
    EXPECT_TRUE(lines[1].contains(",Programm geschlossen,")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(",unterbrochen,")) << lines[2].toStdString();
    EXPECT_TRUE(QFile::exists(home.path() + "/Läufe-ereignisse.csv"));

    // A name ending in .xlsx: one workbook, readable by its owner only.
    const QString book = home.path() + "/Läufe.xlsx";
    const auto workbook = RunProgram({"--record-file", database, "--export-record", book}, env);
    ASSERT_TRUE(workbook);
    EXPECT_EQ(workbook->exitCode, 0) << workbook->err.toStdString();
    EXPECT_EQ(workbook->out, "Siravel 4: 2 runs written to " + book + "\n");
    QFile zip(book);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    EXPECT_TRUE(zip.read(4) == "PK\x03\x04");
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(book).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A user folder that cannot be made fails both the profile folder and the
// record: one box at start names both.
TEST_F(Program, AnUnwritableHomeGivesOneBoxNamingBothProblems)
{
    QFile blocked(home.path() + "/blocked");
    ASSERT_TRUE(blocked.open(QIODevice::WriteOnly));
    blocked.write("a file where the user's folder would be");
    blocked.close();
    QProcess child;
    child.setProcessEnvironment(ChildEnvironment(home.path(), "offscreen"));
    child.start(QCoreApplication::applicationFilePath(), {"--start-up-problems", home.path()});
    ASSERT_TRUE(child.waitForFinished(20000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    const QStringList boxes = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes[0].contains("Der Ordner für Profile und Sequenzen kann nicht angelegt werden")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("blocked/siravel4/Protokoll.sqlite")) << boxes[0].toStdString();
}

// A save under way when the signal comes is finished first: the file holds
// one whole profile or the other, never a piece.
TEST_F(Program, ASignalDuringSavingLeavesAWholeProfile)
{
    const QString file = home.path() + "/p.json";
    for (int delayMs : {0, 30, 90, 200}) {
        SCOPED_TRACE(delayMs);
        QProcess child;
        child.setProcessEnvironment(ChildEnvironment(home.path(), "offscreen"));
        // applicationFilePath() is this test program; its main sees the option before GoogleTest
        // starts and goes into the saving loop.
        child.start(QCoreApplication::applicationFilePath(), {"--save-under-signal", file});
        ASSERT_TRUE(WaitForLine(child, "saving")) << child.readAllStandardError().toStdString();
        // The child saves until it is signalled, so this wait is a delay, and the four delays let
        // the signal land at different points of the loop.
        if (delayMs > 0)
            child.waitForFinished(delayMs);
        ::kill(static_cast<pid_t>(child.processId()), SIGTERM);
        ASSERT_TRUE(child.waitForFinished(5000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        // Zero also rules out status 3, with which the child ends when a save fails.
        EXPECT_EQ(child.exitCode(), 0);

        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        const std::optional<ProfileRead> read = ProfileFormat::Read(std::string_view(bytes.constData(), bytes.size()));
        ASSERT_TRUE(read) << bytes.toStdString();
        ASSERT_TRUE(read->speed);
        // 3 and 17 are the two speeds the child writes by turns; any other number would mean a
        // damaged or foreign file.
        EXPECT_TRUE(*read->speed == 3 || *read->speed == 17) << *read->speed;
    }
}

}  // namespace
