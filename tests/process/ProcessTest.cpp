#include "profiles/ProfileFormat.h"
#include "support/ChildProgram.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>
#include <optional>

namespace {

// The environment of a child: a fresh home, no display at all unless asked.
QProcessEnvironment ChildEnvironment(const QString& home, const char* platform)
{
    return ChildProgramEnvironment(home, platform);
}

// Waits until the child has written `line` on its standard output.
bool WaitForLine(QProcess& process, const QByteArray& line)
{
    QByteArray seen;
    while (!seen.contains(line)) {
        if (!process.waitForReadyRead(20000))
            return false;
        seen += process.readAllStandardOutput();
    }
    return true;
}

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
    for (const char* option : {"--help", "--version", "--canvas <kind>", "--screen <number|name>"})
        EXPECT_TRUE(help->out.contains(option)) << option << "\n" << help->out.toStdString();
    EXPECT_TRUE(help->out.startsWith("Usage: siravel4 ")) << help->out.toStdString();
    EXPECT_TRUE(help->err.isEmpty()) << help->err.toStdString();

    const auto version = RunProgram({"--version"}, env);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->exitCode, 0);
    EXPECT_EQ(version->out, "Siravel 4 4.0\n");

    for (const QStringList& bad : {QStringList{"--frobnicate"}, QStringList{"--canvas=vulkan"}}) {
        const auto refused = RunProgram(bad, env);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->exitCode, 2) << bad.join(' ').toStdString();
        EXPECT_EQ(refused->err.count('\n'), 1) << refused->err.toStdString();
        EXPECT_TRUE(refused->err.startsWith("Siravel 4: ")) << refused->err.toStdString();
    }
}

TEST_F(Program, EndsWithStatusZeroOnTerminatingSignalsDuringARun)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        QProcess process;
        process.setProcessEnvironment(ChildEnvironment(home.path(), "offscreen"));
        process.start(QCoreApplication::applicationDirPath() + "/siravel4", {"--canvas=raster", "--start-run", "--no-record"});
        ASSERT_TRUE(WaitForLine(process, "Siravel 4: run started")) << process.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(5000)) << "still running after the signal";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }
}

// Runs end in the record: closed by a signal, or "unterbrochen" when the
// program is killed; the export writes them, with no display.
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

// A save under way when the signal comes is finished first: the file holds
// one whole profile or the other, never a piece.
TEST_F(Program, ASignalDuringSavingLeavesAWholeProfile)
{
    const QString file = home.path() + "/p.json";
    for (int delayMs : {0, 30, 90, 200}) {
        SCOPED_TRACE(delayMs);
        QProcess child;
        child.setProcessEnvironment(ChildEnvironment(home.path(), "offscreen"));
        child.start(QCoreApplication::applicationFilePath(), {"--save-under-signal", file});
        ASSERT_TRUE(WaitForLine(child, "saving")) << child.readAllStandardError().toStdString();
        if (delayMs > 0)
            child.waitForFinished(delayMs);
        ::kill(static_cast<pid_t>(child.processId()), SIGTERM);
        ASSERT_TRUE(child.waitForFinished(5000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);

        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        const std::optional<ProfileRead> read = ProfileFormat::Read(std::string_view(bytes.constData(), bytes.size()));
        ASSERT_TRUE(read) << bytes.toStdString();
        ASSERT_TRUE(read->speed);
        EXPECT_TRUE(*read->speed == 3 || *read->speed == 17) << *read->speed;
    }
}

}  // namespace
