#include "support/ChildProgram.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// This test program in one of the window's modes (WindowChild.h), in a home
// and program folder of its own. As root, permission bits stop nothing: the
// child then runs as an unprivileged user, who owns the folder.
class WindowChild : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }
    void TearDown() override
    {
        if (child && child->state() != QProcess::NotRunning) {
            child->kill();
            child->waitForFinished();
        }
    }

    QString Write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = home.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }

    void Start(const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_SCALE_FACTOR"})
            env.remove(name);
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        QString program = QCoreApplication::applicationFilePath();
        QStringList all = args;
        if (::geteuid() == 0) {
            GiveAway(home.path());
            all = QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", program} + args;
            program = "setpriv";
        }
        child = std::make_unique<QProcess>();
        child->setProcessEnvironment(env);
        child->start(program, all);
        ASSERT_TRUE(child->waitForStarted()) << program.toStdString();
    }

    // Waits until the child has written `line`; everything it wrote is in `out`.
    bool WaitFor(const QString& line, int ms = 20000)
    {
        while (!out.contains(line)) {
            if (!child->waitForReadyRead(ms))
                return false;
            out += QString::fromLocal8Bit(child->readAllStandardOutput());
        }
        return true;
    }

    QTemporaryDir home;
    std::unique_ptr<QProcess> child;
    QString out;

private:
    static void GiveAway(const QString& folder)
    {
        const uid_t nobody = 65534;
        (void)::chown(QFile::encodeName(folder).constData(), nobody, nobody);
        for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (entry.isDir() && !entry.isSymLink())
                GiveAway(entry.filePath());
            else
                (void)::lchown(QFile::encodeName(entry.filePath()).constData(), nobody, nobody);
        }
    }
};

// A sequence with an entry whose profile may not be read, played by the
// window with its real boxes, each closed soon after it opens: the program
// stays up, never has two boxes open, the other entry plays, and playback
// does not end for want of a readable profile.
TEST_F(WindowChild, ASequenceWithAnUnreadableProfilePlaysTheOtherEntry)
{
    struct Case {
        const char* what;
        const char* sequence;
    };
    const Case cases[] = {
        {"unreadable first entry", R"({"playlist":[{"file":"bad.json","duration":20},{"file":"good.json","duration":5}]})"},
        {"two entries of no time", R"({"playlist":[{"file":"good.json","duration":0},{"file":"bad.json","duration":0}]})"},
    };
    const int playMs = 1500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        out.clear();
        Write("Profile/good.json", "{\"speed\":3}");
        const QString bad = Write("Profile/bad.json", "{\"speed\":9}");
        ASSERT_EQ(::chmod(QFile::encodeName(bad).constData(), 0), 0);
        const QString sequence = Write("s.seq", c.sequence);
        ASSERT_NO_FATAL_FAILURE(Start({"--play-sequence", home.path(), sequence, QString::number(playMs)}));
        ASSERT_TRUE(WaitFor("most boxes open at once: ")) << "no end:\n"
                                                          << out.toStdString()
                                                          << child->readAllStandardError().toStdString();
        ASSERT_TRUE(child->waitForFinished(20000));
        out += QString::fromLocal8Bit(child->readAllStandardOutput());
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit) << out.toStdString();
        EXPECT_EQ(child->exitCode(), 0);

        EXPECT_TRUE(out.contains("most boxes open at once: 1\n")) << out.toStdString();
        EXPECT_TRUE(out.startsWith("box: 2 Einträge in der Sequenz geladen. Start!\n")) << out.toStdString();
        EXPECT_TRUE(out.contains("box: " + bad + ": ")) << out.toStdString();
        EXPECT_TRUE(out.contains("speed: 3\n")) << out.toStdString();
        EXPECT_FALSE(out.contains("speed: 9")) << out.toStdString();
        EXPECT_FALSE(out.contains("Sequenz beendet")) << out.toStdString();
        // Each box is open 50 ms; one follows another at most.
        EXPECT_LE(out.count("box: "), playMs / 50 + 2) << out.toStdString();
    }
}

// The window's file dialog has listed the folder that holds the record
// while the record is open; another program opens and closes the record
// afterwards. The record's journal stays, and a run recorded before and
// one after are there when the program is killed.
TEST_F(WindowChild, TheRecordKeepsItsJournalWhenADialogListedItsFolder)
{
    QProcess version;
    version.start("sqlite3", {"-version"});
    if (!version.waitForFinished(10000) || version.exitCode() != 0)
        GTEST_SKIP() << "the sqlite3 program is not installed";
    const QString record = home.filePath("Protokoll.sqlite");
    ASSERT_NO_FATAL_FAILURE(Start({"--record-dialog", home.path()}));
    ASSERT_TRUE(WaitFor("listed\n")) << out.toStdString() << child->readAllStandardError().toStdString();
    ASSERT_TRUE(QFile::exists(record + "-wal"));

    QProcess other;
    other.start("sqlite3", {record, "select count(*) from runs;"});
    ASSERT_TRUE(other.waitForFinished(10000));
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    EXPECT_EQ(other.readAllStandardOutput(), "1\n");
    EXPECT_TRUE(QFile::exists(record + "-wal")) << "the journal the program writes to is gone";

    Write("go", QByteArray());
    ASSERT_TRUE(WaitFor("second run recorded\n")) << out.toStdString();
    ::kill(static_cast<pid_t>(child->processId()), SIGKILL);
    ASSERT_TRUE(child->waitForFinished(10000));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.remove("DISPLAY");
    const QString csv = home.filePath("Läufe.csv");
    const std::optional<ChildEnded> exported = RunProgram({"--record-file", record, "--export-record", csv}, env);
    ASSERT_TRUE(exported) << "siravel4 must be built beside this test";
    EXPECT_EQ(exported->exitCode, 0) << exported->err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split("\r\n").size(), 4) << "a header, two runs, the end of the last line";
}

}  // namespace
