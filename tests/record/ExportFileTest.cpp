#include "RecordSamples.h"

#include "record/ExportFile.h"
#include "record/RecordCsv.h"
#include "record/RecordStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string S(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The permission bits of `path` itself (a link not followed); -1 when absent.
int Mode(const QString& path)
{
    struct stat st;
    return ::lstat(S(path).c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QStringList Temporaries(const QString& folder)
{
    return QDir(folder).entryList({".siravel4-export-*.tmp"}, QDir::Files | QDir::Hidden | QDir::System);
}

class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_old); }

private:
    mode_t m_old;
};

// Whether the user "nobody" can read `path`; nullopt when the test cannot
// act as another user (not root, or no setpriv).
std::optional<bool> NobodyCanRead(const QString& path)
{
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (::geteuid() != 0 || setpriv.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(setpriv, {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "cat", path});
    EXPECT_TRUE(p.waitForFinished(20000));
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

using ExportFiles = StoreInFolder;

// An export of this test program's helper mode, held in the middle.
struct HeldExport {
    QProcess process;
    bool Start(const QString& target)
    {
        process.start(QCoreApplication::applicationFilePath(), {"--export-held", target});
        if (!process.waitForStarted())
            return false;
        QByteArray out;
        while (!out.contains("held") && process.waitForReadyRead(20000))
            out += process.readAllStandardOutput();
        return out.contains("held");
    }
};

// An export killed in the middle leaves its temporary file only (hidden,
// private, the target untouched); the next export into the folder removes
// it, but not the temporary of an export still under way, which goes on to
// put its file in place.
TEST_F(ExportFiles, AKilledExportLeavesOnlyAPrivateTemporaryThatTheNextExportRemoves)
{
    const QString killedTarget = dir.filePath("Läufe.csv");
    PutFile(killedTarget, "frühere Fassung\r\n");
    // One export under way, then one killed (it would have removed a
    // stale temporary of an earlier one).
    const QString liveTarget = dir.filePath("andere.csv");
    HeldExport live;
    ASSERT_TRUE(live.Start(liveTarget)) << live.process.readAllStandardError().toStdString();
    const QStringList liveTemp = Temporaries(dir.path());
    ASSERT_EQ(liveTemp.size(), 1);
    HeldExport killed;
    ASSERT_TRUE(killed.Start(killedTarget)) << killed.process.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(killed.process.processId()), SIGKILL), 0);
    ASSERT_TRUE(killed.process.waitForFinished(20000));
    ASSERT_EQ(killed.process.exitStatus(), QProcess::CrashExit);
    QStringList left = Temporaries(dir.path());
    left.removeAll(liveTemp[0]);
    ASSERT_EQ(left.size(), 1) << "the killed export's temporary is there";
    EXPECT_EQ(Mode(dir.filePath(left[0])), 0600);
    EXPECT_EQ(FileBytes(dir.filePath(left[0])), "Lauf,Patientencode\r\n1,0042\r\n");
    EXPECT_EQ(FileBytes(killedTarget), "frühere Fassung\r\n");

    ASSERT_EQ(Temporaries(dir.path()).size(), 2) << "the live export's and the killed one's";

    ASSERT_TRUE(store->BeginRun(SampleRun()));
    int64_t runs = 0;
    std::string error;
    ASSERT_TRUE(RecordCsv::Export(*store, S(killedTarget), runs, error)) << error;
    const QStringList after = Temporaries(dir.path());
    EXPECT_EQ(after, liveTemp) << "only the live export's temporary is kept";
    EXPECT_TRUE(FileBytes(killedTarget).contains("Patientencode"));

    live.process.write("go\n");
    live.process.closeWriteChannel();
    ASSERT_TRUE(live.process.waitForFinished(20000));
    EXPECT_EQ(live.process.exitCode(), 0) << live.process.readAllStandardError().toStdString();
    EXPECT_EQ(FileBytes(liveTarget), "Lauf,Patientencode\r\n1,0042\r\n2,0043\r\n");
    EXPECT_EQ(Mode(liveTarget), 0600);
    EXPECT_TRUE(Temporaries(dir.path()).isEmpty());
}

// Whatever the umask, and whatever was at the target before (nothing, a
// file others could read, a link to another file), the export ends as a
// file of its own, 0600; the linked file is not touched, nor one a link of
// the temporaries' pattern points to.
TEST_F(ExportFiles, TheFileIsPrivateWhateverTheUmaskAndWhateverWasThere)
{
    const QString victim = dir.filePath("fremd.txt");
    PutFile(victim, "fremd");
    const QString planted = dir.filePath(".siravel4-export-AAAAAAAAAAAA.tmp");
    ASSERT_TRUE(QFile::link(victim, planted));
    enum class Before { Nothing, OpenFile, Link };
    struct Case {
        mode_t umask;
        Before before;
    };
    const Case cases[] = {{022, Before::Nothing}, {0, Before::Nothing}, {077, Before::Nothing},
                          {0277, Before::Nothing}, {022, Before::OpenFile}, {0, Before::Link}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.umask << " case " << n);
        const QString target = dir.filePath(QString("export-%1.csv").arg(n++));
        if (c.before == Before::OpenFile) {
            PutFile(target, "alt");
            ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ReadGroup | QFileDevice::ReadOther));
        } else if (c.before == Before::Link) {
            ASSERT_TRUE(QFile::link(victim, target));
        }
        std::string error;
        {
            UmaskScope mask(c.umask);
            ASSERT_TRUE(ExportFile::WriteWhole(S(target), "Patientencode\r\n0042\r\n", error)) << error;
        }
        EXPECT_EQ(Mode(target), 0600);
        EXPECT_FALSE(QFileInfo(target).isSymLink());
        EXPECT_EQ(FileBytes(target), "Patientencode\r\n0042\r\n");
    }
    EXPECT_EQ(FileBytes(victim), "fremd");
    EXPECT_TRUE(QFileInfo(planted).isSymLink()) << "a link of the pattern is not ours to remove";
    EXPECT_EQ(Temporaries(dir.path()), QStringList{".siravel4-export-AAAAAAAAAAAA.tmp"});

    // Both files of the CSV export, and nobody else can read them.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                      QFileDevice::ExeOther));
    ASSERT_TRUE(store->BeginRun(SampleRun()));
    const QString runsCsv = dir.filePath("Läufe.csv");
    int64_t runs = 0;
    std::string error;
    {
        UmaskScope mask(022);
        ASSERT_TRUE(RecordCsv::Export(*store, S(runsCsv), runs, error)) << error;
    }
    for (const QString& file : {runsCsv, dir.filePath("Läufe-ereignisse.csv")}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(Mode(file), 0600);
        if (const std::optional<bool> readable = NobodyCanRead(file))
            EXPECT_FALSE(*readable);
    }
    if (!NobodyCanRead(runsCsv))
        std::printf("[  NOTE    ] not root or no setpriv: another user's reading is not tried\n");
}

// A folder that is not there, or a folder in the target's place: the error
// names the target, the target stays as it was and no temporary is left.
TEST_F(ExportFiles, AFailedExportLeavesTheTargetAsItWasAndNoTemporary)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("ordner.csv"));
    struct Case {
        QString target;
        const char* reason;
    };
    const Case cases[] = {
        {dir.filePath("fehlt/export.csv"), "No such file or directory"},
        {dir.filePath("ordner.csv"), "Is a directory"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ExportFile::WriteWhole(S(c.target), "x", error));
        EXPECT_EQ(error, S(c.target) + ": " + c.reason);
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("ordner.csv")).isDir());
    EXPECT_TRUE(Temporaries(dir.path()).isEmpty());
}

}  // namespace
