/*
 * Drives the built siravel4 from outside, as a child process on the server behind g_xorg, and
 * judges it by its output, its window and its exit. A test calls Start first, which returns once
 * the program has named its screen; ExpectWindowAt then asks the X server where the window is, and
 * ExpectEndsOnSigterm finishes the process. What the program prints gathers in err and out, so a
 * text may already be there when a test begins to wait for it. Window classes and activation are
 * checked through xdotool and xprop.
 */
#include "TwoScreenTest.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <memory>

namespace {

// The program beside this test, on the test's display and in its home.
class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConnectTwoScreens();
        // A screen remembered from an earlier test would otherwise decide where a start without
        // --screen goes.
        QFile::remove(SettingsFile());
    }
    void TearDown() override
    {
        // Reached with a live process only when a test stopped early; the null check covers a test
        // that never called Start.
        if (process && process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }

    // Starts it and waits for the line naming its screen on stderr.
    void Start(const QStringList& args)
    {
        // Replacing the QProcess destroys the previous one, which kills a program still running,
        // so a test that starts several ends each first.
        process = std::make_unique<QProcess>();
        // No record: the build's own record beside the program stays the developer's.
        process->start(QCoreApplication::applicationDirPath() + "/siravel4", QStringList(args) << "--no-record");
        ASSERT_TRUE(process->waitForStarted()) << "siravel4 must be built beside this test";
        const bool named = XTools::WaitFor(
            [this] {
                // Output arrives in pieces, so it is appended: a line split over two reads is
                // still found whole.
                err += QString::fromLocal8Bit(process->readAllStandardError());
                out += QString::fromLocal8Bit(process->readAllStandardOutput());
                // The warning "Siravel 4: no screen ..." does not match this text, so it alone
                // does not end the wait. An early exit does, instead of using up the 20 seconds.
                return err.contains("Siravel 4: screen ") || process->state() == QProcess::NotRunning;
            },
            20000);
        // Both are needed: the program may print its line and then exit, or exit without printing
        // it.
        ASSERT_TRUE(named && process->state() == QProcess::Running) << err.toStdString();
    }

    // Waits until its window is at `where`.
    void ExpectWindowAt(const QRect& where)
    {
        // Lives outside the lambda so that the last rectangle seen is what a failed comparison
        // reports after the timeout.
        QRect seen;
        XTools::WaitFor(
            [&] {
                seen = XTools::WindowOf(process->processId());
                return seen == where;
            },
            10000);
        EXPECT_EQ(seen, where) << err.toStdString();
    }

    // SIGTERM ends it as closing its window does: exit code 0.
    void ExpectEndsOnSigterm()
    {
        const qint64 pid = process->processId();
        // QProcess gives 0 for a process that is not running, and kill(0, ...) would signal this
        // test's own process group.
        ASSERT_GT(pid, 0) << "ended before: " << err.toStdString();
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        ASSERT_TRUE(process->waitForFinished(10000));
        // Death by the signal itself would be CrashExit, so this shows that the program handled
        // SIGTERM; the exit code means something only then.
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(process->exitCode(), 0);
    }

    std::unique_ptr<QProcess> process;
    QString err;
    QString out;
};

TEST_F(Program, CoversTheScreenItsCommandLineNames)
{
    struct Case {
        const char* option;
        const char* says;
        QRect covers;
        bool warns;
    };
    // A screen is named by number or by output name; one that matches neither leads to the primary
    // screen with a warning.
    const Case cases[] = {
        {"--screen=2", "Siravel 4: screen 2: DUMMY1 (1280 × 720)\n", kSecond, false},
        {"--screen=DUMMY1", "Siravel 4: screen 2: DUMMY1 (1280 × 720)\n", kSecond, false},
        {"--screen=1", "Siravel 4: screen 1: DUMMY0 (1920 × 1080)\n", kFirst, false},
        {"--screen=3", "Siravel 4: screen 1: DUMMY0 (1920 × 1080)\n", kFirst, true},
        {"--screen=HDMI-9", "Siravel 4: screen 1: DUMMY0 (1920 × 1080)\n", kFirst, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // Start waits for the screen line in err; the previous case's line would satisfy it at
        // once.
        err.clear();
        ASSERT_NO_FATAL_FAILURE(Start({c.option}));
        EXPECT_TRUE(err.contains(c.says)) << err.toStdString();
        // What follows the first '=': "--screen=HDMI-9" gives "HDMI-9", which the warning quotes.
        const QString wanted = QString::fromLatin1(c.option).section('=', 1);
        const QString warning = QStringLiteral("Siravel 4: no screen '%1' (there are 1: DUMMY0 (1920 × 1080), "
                                               "2: DUMMY1 (1280 × 720)); showing on the primary screen DUMMY0\n")
                                    .arg(wanted);
        EXPECT_EQ(err.contains(warning), c.warns) << err.toStdString();
        // Counting the bare words also catches a warning printed twice or in another wording.
        EXPECT_EQ(err.count("no screen"), c.warns ? 1 : 0);
        ExpectWindowAt(c.covers);
        ExpectEndsOnSigterm();
    }
    // SetUp removed the file, so its presence would mean that one of these starts wrote it.
    EXPECT_FALSE(QFile::exists(SettingsFile())) << "the command line's choice is not kept";
}

// A task bar matches the window to the desktop entry by the entry's
// StartupWMClass: the window's class (both of its names) is that.
TEST_F(Program, ItsWindowClassIsTheDesktopEntrysStartupWMClass)
{
    QFile entry(QStringLiteral(SIRAVEL_DESKTOP_ENTRY));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text)) << entry.fileName().toStdString();
    // MultilineOption lets ^ and $ match at each line of the entry; without a match captured(1) is
    // empty and the check below fails.
    const QString startupClass = QRegularExpression("^StartupWMClass=(.*)$", QRegularExpression::MultilineOption)
                                     .match(QString::fromUtf8(entry.readAll()))
                                     .captured(1)
                                     .trimmed();
    EXPECT_FALSE(startupClass.isEmpty()) << "the desktop entry names no StartupWMClass";

    ASSERT_NO_FATAL_FAILURE(Start({}));
    QString ids, props;
    // xdotool search fails while no window matches, so it is repeated until the window is mapped
    // with its title.
    ASSERT_TRUE(XTools::WaitFor([&] {
        return XTools::Run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(process->processId()),
                                       "--name", "^Siravel 4$"},
                           &ids) == 0;
    })) << err.toStdString();
    ASSERT_EQ(XTools::Run("xprop", {"-id", ids.section('\n', 0, 0).trimmed(), "WM_CLASS"}, &props), 0);
    // arg() fills both %1 with the same text, so instance name and class name must each equal the
    // entry's value.
    EXPECT_EQ(props.trimmed().toStdString(),
              QStringLiteral("WM_CLASS(STRING) = \"%1\", \"%1\"").arg(startupClass).toStdString());
    ExpectEndsOnSigterm();
}

// The window manager's active window, as xdotool names it; empty when none.
QString ActiveWindow()
{
    QString id;
    return XTools::Run("xdotool", {"getactivewindow"}, &id) == 0 ? id.trimmed() : QString();
}

// Under a window manager, a later start of the program makes the running
// program's window the active one again, over another program's window.
TEST_F(Program, ALaterStartActivatesTheRunningProgramsWindow)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    QString ids;
    ASSERT_TRUE(XTools::WaitFor([&] {
        return XTools::Run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(process->processId()),
                                       "--name", "^Siravel 4$"},
                           &ids) == 0;
    })) << err.toStdString();
    const QString window = ids.section('\n', 0, 0).trimmed();
    // Must hold before the other window opens: the check for an active window other than this one
    // would otherwise prove nothing.
    ASSERT_TRUE(XTools::WaitFor([&] { return ActiveWindow() == window; })) << "never active at start";

    const QString log = QDir::temp().filePath("siravel4-cover.log");
    const pid_t cover = XTools::Spawn("xmessage", {"-geometry", "400x100+200+200", "Ein anderes Fenster"}, log);
    ASSERT_GT(cover, 0);
    const bool covered = XTools::WaitFor([&] {
        const QString active = ActiveWindow();
        // No active window at all, as may happen while the focus changes, does not count as
        // covered.
        return !active.isEmpty() && active != window;
    });
    EXPECT_TRUE(covered) << "the other window never became active";

    QProcess later;
    later.start(QCoreApplication::applicationDirPath() + "/siravel4", {"--screen=2"});
    // The second process has to end by itself: it leaves the screen to the one already running.
    ASSERT_TRUE(later.waitForFinished(20000));
    EXPECT_EQ(later.exitCode(), 0) << later.readAllStandardError().toStdString();
    EXPECT_TRUE(XTools::WaitFor([&] { return ActiveWindow() == window; })) << "still active: " << ActiveWindow().toStdString();
    XTools::End(cover);
    ExpectWindowAt(kFirst);  // the later start's --screen is not taken
    ExpectEndsOnSigterm();
}

TEST_F(Program, ARunGoesOnWhenItsScreenIsSwitchedOff)
{
    ASSERT_NO_FATAL_FAILURE(Start({"--screen=2", "--start-run"}));
    ASSERT_TRUE(XTools::WaitFor([this] {
        // Appended to what Start has read, since the line may have come through before Start
        // returned.
        out += QString::fromLocal8Bit(process->readAllStandardOutput());
        return out.contains("run started");
    })) << err.toStdString();
    ExpectWindowAt(kSecond);
    ASSERT_TRUE(g_xorg->SwitchOffSecond());
    ExpectWindowAt(kFirst);
    // Still running a while later, and ends as ever.
    XTools::WaitFor([] { return false; }, 1000);
    // The wait before this handles events for its full second, which lets QProcess notice an exit.
    ASSERT_EQ(process->state(), QProcess::Running) << err.toStdString();
    ExpectEndsOnSigterm();
}

}  // namespace
