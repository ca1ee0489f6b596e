#include "profiles/DiskFileStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class DiskFileStoreTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir.filePath(name); }

    void Put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(PathOf(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QByteArray Get(const QString& name) const
    {
        QFile f(PathOf(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QStringList Entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir dir;
    DiskFileStore store;
};

TEST_F(DiskFileStoreTest, WriteCreatesOrReplacesTheWholeFile)
{
    ASSERT_TRUE(dir.isValid());
    QString error;
    ASSERT_TRUE(store.WriteAll(PathOf("p.json"), QByteArray("a much longer first content"), error))
        << error.toStdString();
    ASSERT_TRUE(store.WriteAll(PathOf("p.json"), QByteArray("short"), error)) << error.toStdString();
    EXPECT_EQ(Get("p.json"), "short");
    EXPECT_EQ(Entries(), QStringList{"p.json"});  // no temporary file left beside it

    const std::optional<QByteArray> read = store.ReadAll(PathOf("p.json"), error);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, "short");
}

TEST_F(DiskFileStoreTest, WriteRefusedByTheFileSystemReportsAndChangesNothing)
{
    // A regular file where the folder should be: no permission bits involved,
    // so this also fails for root.
    Put("Profile", "not a folder");
    const QString target = PathOf("Profile/p.json");
    QString error;
    EXPECT_FALSE(store.WriteAll(target, QByteArray("{}"), error));
    EXPECT_TRUE(error.startsWith(target + ": ")) << error.toStdString();
    EXPECT_GT(error.size(), target.size() + 2);
    EXPECT_EQ(Get("Profile"), "not a folder");
    EXPECT_EQ(Entries(), QStringList{"Profile"});
}

// A writer that dies, or whose write fails, half-way through a large file:
// the old file stays byte for byte. The child's file size limit stops the
// write after 64 KiB, either killing it (SIGXFSZ) or failing the write.
TEST_F(DiskFileStoreTest, WriteStoppedHalfWayLeavesTheOldFile)
{
    const QByteArray old("{\"speed\":5}");
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "writer killed" : "write fails");
        Put("p.json", old);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            const rlimit limit{64 * 1024, 64 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
            QString error;
            const bool ok = store.WriteAll(PathOf("p.json"), QByteArray(4 * 1024 * 1024, 'x'), error);
            const QByteArray text = error.toUtf8();
            [[maybe_unused]] const ssize_t n = write(pipeFds[1], text.constData(), static_cast<size_t>(text.size()));
            _exit(ok ? 0 : 1);
        }
        close(pipeFds[1]);
        QByteArray reported;
        char buffer[512];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            reported.append(buffer, n);
        close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        if (killed) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 1);  // reported as a failure
            EXPECT_TRUE(QString::fromUtf8(reported).startsWith(PathOf("p.json") + ": ")) << reported.toStdString();
            EXPECT_EQ(Entries(), QStringList{"p.json"});  // the unfinished copy is removed
        }
        EXPECT_EQ(Get("p.json"), old);
    }
}

// A profile folder shared read-only whose files may be written: no temporary
// file can be made beside the target, so the target is written in place;
// where the target itself may not be written or does not exist, nothing
// changes. The writer is a child process that, under root, gives up its
// rights first, so that the permission bits count.
TEST_F(DiskFileStoreTest, FolderThatRefusesNewFilesIsWrittenInPlaceWhereTheFileAllows)
{
    ASSERT_TRUE(dir.isValid());
    const QString shared = PathOf("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    struct Case {
        const char* what;
        QFile::Permissions file;  // empty: no target file
        bool written;
    };
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                   QFile::ReadOther | QFile::WriteOther;
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const Case cases[] = {
        {"writable file", all, true},
        {"read-only file", readOnly, false},
        {"no file", {}, false},
    };
    const QFile::Permissions openFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), openFolder));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = shared + "/p.json";
        QFile::remove(target);
        ASSERT_TRUE(QFile::setPermissions(shared, openFolder));
        if (c.file) {
            Put("shared/p.json", "old");
            ASSERT_TRUE(QFile::setPermissions(target, c.file));
        }
        // Under root the folder is closed to the writer by its owner; for
        // anyone else by its bits.
        ASSERT_TRUE(QFile::setPermissions(shared, openFolder & ~QFile::WriteOwner));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(2);
            QString error;
            _exit(store.WriteAll(target, QByteArray("new"), error) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 2) << "could not give up root's rights";
        EXPECT_EQ(WEXITSTATUS(status), c.written ? 0 : 1);
        EXPECT_EQ(Get("shared/p.json"), c.written ? "new" : c.file ? "old" : "<missing>");
        EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  c.file ? QStringList{"p.json"} : QStringList{});
    }
    QFile::setPermissions(shared, openFolder);
}

TEST_F(DiskFileStoreTest, ReadingWhatIsNotAFileGivesTheSystemsError)
{
    QDir(dir.path()).mkdir("folder");
    for (const char* name : {"missing.json", "folder"}) {
        SCOPED_TRACE(name);
        QString error;
        EXPECT_FALSE(store.ReadAll(PathOf(name), error));
        EXPECT_TRUE(error.startsWith(PathOf(name) + ": ")) << error.toStdString();
        EXPECT_GT(error.size(), PathOf(name).size() + 2);
    }
}

TEST_F(DiskFileStoreTest, ListsTheFilesOfAFolderSortedByNameWithCaseCounting)
{
    for (const char* name : {"b.json", "B.json", "a.json", ".versteckt.json", "Ä.json"})
        Put(name, "{}");
    QDir(dir.path()).mkdir("ordner.json");
    ASSERT_TRUE(QFile::link(PathOf("a.json"), PathOf("link.json")));
    ASSERT_TRUE(QFile::link(PathOf("fehlt.json"), PathOf("tot.json")));  // a link to nothing
    EXPECT_EQ(store.FileNames(dir.path()),
              QStringList({".versteckt.json", "B.json", "a.json", "b.json", "link.json", "Ä.json"}));
    EXPECT_TRUE(store.FileNames(PathOf("fehlt")).isEmpty());
    EXPECT_TRUE(store.FileNames(QString()).isEmpty());
}

TEST_F(DiskFileStoreTest, OnlyRegularFilesExist)
{
    Put("p.json", "{}");
    Put("empty.json", "");
    QDir(dir.path()).mkdir("folder.json");
    EXPECT_TRUE(store.FileExists(PathOf("p.json")));
    EXPECT_TRUE(store.FileExists(PathOf("empty.json")));
    EXPECT_FALSE(store.FileExists(PathOf("folder.json")));
    EXPECT_FALSE(store.FileExists(PathOf("missing.json")));
    EXPECT_FALSE(store.FileExists(QString()));
}

// A capped read takes a file of exactly the cap and refuses one byte more,
// on the disk without reading it and in any other store after reading; the
// text names the file and the cap. A capped read of a missing file fails
// with the system's text as an uncapped one does.
TEST_F(DiskFileStoreTest, ACappedReadRefusesAFileAboveTheCap)
{
    // Any other store: reads the whole file, then judges its size.
    struct WholeFileStore : IFileStore {
        bool FileExists(const QString& path) const override { return disk.FileExists(path); }
        QStringList FileNames(const QString& folder) const override { return disk.FileNames(folder); }
        std::optional<QByteArray> ReadAll(const QString& path, QString& error) override
        {
            return disk.ReadAll(path, error);
        }
        bool WriteAll(const QString&, const QByteArray&, QString&) override { return false; }
        DiskFileStore disk;
    } whole;
    constexpr qint64 kCap = 256 * 1024;
    Put("under.json", QByteArray(kCap - 1, ' '));
    Put("at.json", QByteArray(kCap, ' '));
    Put("over.json", QByteArray(kCap + 1, ' '));
    struct Case {
        const char* name;
        bool read;
    };
    for (IFileStore* s : {static_cast<IFileStore*>(&store), static_cast<IFileStore*>(&whole)}) {
        for (const Case c : {Case{"under.json", true}, Case{"at.json", true}, Case{"over.json", false}}) {
            SCOPED_TRACE(c.name);
            QString error;
            const std::optional<QByteArray> bytes = s->ReadAll(PathOf(c.name), error, kCap);
            EXPECT_EQ(bytes.has_value(), c.read);
            if (c.read) {
                EXPECT_EQ(bytes->size(), QFileInfo(PathOf(c.name)).size());
                EXPECT_TRUE(error.isEmpty());
            } else {
                EXPECT_EQ(error, PathOf(c.name) + ": Datei zu groß (über 256 KiB)");
            }
        }
        QString missing;
        EXPECT_FALSE(s->ReadAll(PathOf("fehlt.json"), missing, kCap));
        EXPECT_TRUE(missing.startsWith(PathOf("fehlt.json") + ": ")) << missing.toStdString();
        EXPECT_FALSE(missing.contains("zu groß"));
    }
}

}  // namespace
