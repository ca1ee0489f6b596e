/*
 * Checks that a run's record survives the sudden loss of the X server. DoomedX supplies an Xvfb
 * that can be killed without touching any other display; siravel4 starts a run on it, loses it,
 * and must exit by itself. A second siravel4 then exports the same database to CSV, where the
 * run's duration and the way it ended are read.
 */
#include "XTools.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>

namespace {

// An X server of this test's own, to be killed under the program.
class DoomedX {
public:
    bool Start()
    {
        m_x.setProgram(QStringLiteral("Xvfb"));
        // With -displayfd 1 Xvfb chooses a free display number and writes it to its standard
        // output once it is ready.
        m_x.setArguments({"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        m_x.start();
        QByteArray number;
        XTools::WaitFor(
            [&] {
                number += m_x.readAllStandardOutput();
                // The newline marks the number as complete: "1" might be only the first half of
                // "12".
                return number.contains('\n') || m_x.state() == QProcess::NotRunning;
            },
            20000);
        m_display = ":" + QString::fromLatin1(number).trimmed();
        // A display of just ":" means that no number came.
        return m_x.state() == QProcess::Running && m_display.size() > 1;
    }
    void Kill()
    {
        m_x.kill();
        m_x.waitForFinished();
    }
    // Also runs after an explicit Kill, when there is no process left to end.
    ~DoomedX() { Kill(); }
    const QString& Display() const { return m_display; }

private:
    QProcess m_x;
    QString m_display;
};

// The X server goes away during a run: the program ends (Qt's exit(1)), and
// the run stays in the record with the time it had run, as interrupted.
TEST(XConnection, LostDuringARunLeavesTheRunWithItsDurationInTheRecord)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    DoomedX x;
    ASSERT_TRUE(x.Start()) << "Xvfb did not start";
    const QString database = home.filePath("Protokoll.sqlite");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x.Display());
    env.insert("HOME", home.path());
    // Home, runtime folder and configuration all lie in the temporary folder, so nothing of the
    // user's session is read or changed.
    env.insert("XDG_RUNTIME_DIR", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QCoreApplication::applicationDirPath() + "/siravel4",
                  {"--canvas=raster", "--start-run", "--record-file", database});
    QString out, err;
    const auto read = [&] {
        out += QString::fromLocal8Bit(program.readAllStandardOutput());
        err += QString::fromLocal8Bit(program.readAllStandardError());
    };
    ASSERT_TRUE(XTools::WaitFor(
        [&] {
            read();
            return out.contains("Siravel 4: run started") || program.state() == QProcess::NotRunning;
        },
        20000) && program.state() == QProcess::Running)
        << err.toStdString();
    // Well past the first checkpoint's nothing, short of the next one.
    XTools::WaitFor([] { return false; }, 2500);
    // About 2.5 seconds into the run, which the duration checked at the end has to reflect.
    x.Kill();
    ASSERT_TRUE(XTools::WaitFor([&] { return program.state() == QProcess::NotRunning; }, 10000))
        << "still running without its X server";
    // Fetches what the program wrote while dying, for the failure messages below.
    read();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(program.exitCode(), 1) << err.toStdString();

    const QString csv = home.filePath("runs.csv");
    QProcess exporter;
    // The same environment still names the dead display, so the export has to work without an X
    // server.
    exporter.setProcessEnvironment(env);
    exporter.start(QCoreApplication::applicationDirPath() + "/siravel4",
                   {"--record-file", database, "--export-record", csv});
    ASSERT_TRUE(exporter.waitForFinished(20000));
    ASSERT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // "header\r\nrun\r\n" splits into three parts, the last one empty.
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    ASSERT_EQ(lines.size(), 3) << "header, the run, and the end of its line";
    const QStringList header = lines[0].split(',');
    const QStringList run = lines[1].split(',');
    // Columns are found by title, not by position; a missing title gives -1.
    const qsizetype duration = header.indexOf("Dauer (s)"), how = header.indexOf("Beendet durch");
    ASSERT_GE(duration, 0) << lines[0].toStdString();
    ASSERT_GE(how, 0) << lines[0].toStdString();
    bool number = false;
    const double seconds = run.value(duration).toDouble(&number);
    // The limit of 2.0 leaves half a second of slack below the 2.5 waited; a missing or unreadable
    // field leaves number false.
    EXPECT_TRUE(number && seconds >= 2.0) << lines[1].toStdString() << "\n" << err.toStdString();
    EXPECT_EQ(run.value(how), "unterbrochen") << lines[1].toStdString();
}

}  // namespace
