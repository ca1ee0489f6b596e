/*
 * Starts real child processes, signals them or lets them export, and judges them by exit status,
 * printed text and the bytes left on disk. StartRecordedRun brings the program to a running
 * recorded run, Count looks into the record from outside, and Bytes takes snapshots to compare
 * after a step. The record tests share one temporary folder between several processes, so each
 * stage works on what the one before left behind. In the export test the permissions change and
 * the record is later overwritten, so its stages cannot be reordered.
 */
#include "support/ChildProgram.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

// The program and its record, through real processes: a signal while
// another process holds the record's lock, and the export that only reads.

namespace {

QString Program()
{
    return QCoreApplication::applicationDirPath() + "/siravel4";
}

// Gives the first column of the first row, or -1 when the file, the table or the row cannot be
// read. A caller that polls can so tell "not there yet" from a count of 0.
int64_t Count(const QString& database, const char* sql)
{
    sqlite3* db = nullptr;
    int64_t n = -1;
    // Read-only without the create flag: a file that does not exist yet is an error here, not a
    // new empty database made ahead of the program.
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    // Needed after a failed open too, because SQLite usually hands out a handle even then.
    sqlite3_close(db);
    return n;
}

// Starts the program with a run recorded into `database`, its output
// merged into `seen`; true once the run has started.
bool StartRecordedRun(QProcess& program, const QString& home, const QString& database, QByteArray& seen)
{
    // With the channels merged, one read finds a message whether it went to standard output or
    // standard error.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setProcessEnvironment(ChildProgramEnvironment(home, "offscreen"));
    program.start(Program(), {"--canvas=raster", "--start-run", "--record-file", database});
    return WaitForText(program, "Siravel 4: run started", seen);
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(RecordProcess, ASignalWhileAnotherProcessHoldsTheLockEndsTheProgramAndTheLossIsToldThenAndAtTheNextStart)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString database = home.path() + "/Protokoll.sqlite";
    QProcess first;
    QByteArray seen;
    ASSERT_TRUE(StartRecordedRun(first, home.path(), database, seen)) << seen.toStdString();
    // Its run's row is there; then this process takes the write lock and keeps it.
    for (int i = 0; i < 400 && Count(database, "SELECT count(*) FROM runs") != 1; ++i)
        first.waitForFinished(25);
    // The loop gives up after 400 waits of 25 ms, about 10 seconds, so the count is asked once
    // more to decide.
    ASSERT_EQ(Count(database, "SELECT count(*) FROM runs"), 1);
    sqlite3* lock = nullptr;
    ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &lock), SQLITE_OK);
    // The program may be writing at this moment; the lock is then waited for, up to 5 seconds,
    // instead of failing at once as busy.
    sqlite3_busy_timeout(lock, 5000);
    // IMMEDIATE takes the write lock now, without changing anything. A plain BEGIN would leave the
    // program free to write.
    ASSERT_EQ(sqlite3_exec(lock, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ::kill(pid_t(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(10000)) << "still running after the signal";
    // A process killed by SIGTERM's default action would count as CrashExit, so this shows that
    // the signal was handled.
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    seen += first.readAll();
    EXPECT_TRUE(seen.contains("could not be written to the record " + database.toUtf8())) << seen.toStdString();
    // Frees the lock before the second start, which uses the same record.
    sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(lock);

    QProcess next;
    QByteArray told;
    ASSERT_TRUE(StartRecordedRun(next, home.path(), database, told)) << told.toStdString();
    EXPECT_TRUE(WaitForText(next, "Nicht gespeichert: Lauf ab ", told)) << told.toStdString();
    ::kill(pid_t(next.processId()), SIGTERM);
    ASSERT_TRUE(next.waitForFinished(10000));
    // Looked at only after the second process has ended, so it can no longer be changing the file.
    EXPECT_FALSE(QFile::exists(database + "-ungespeichert")) << "told once";
}

// Whatever the main thread does after a signal, the process ends, with status 0.
TEST(RecordProcess, ASignalEndsAProcessWhoseMainThreadNeverFinishes)
{
    QProcess stuck;
    // The child is this test executable itself, started with a switch, not the program.
    stuck.start(QCoreApplication::applicationFilePath(), {"--stuck-after-signal"});
    QByteArray seen;
    // Waits for the child's word before signalling; a signal during its startup could meet the
    // default action and kill it.
    ASSERT_TRUE(WaitForText(stuck, "waiting", seen));
    ::kill(pid_t(stuck.processId()), SIGTERM);
    ASSERT_TRUE(stuck.waitForFinished(10000)) << "still running";
    EXPECT_EQ(stuck.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(stuck.exitCode(), 0);
    EXPECT_TRUE(stuck.readAllStandardError().contains("after the signal without finishing"));
}

TEST(RecordProcess, TheExportOnlyReadsTheRecord)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString database = home.path() + "/Protokoll.sqlite";
    const QProcessEnvironment env = ChildProgramEnvironment(home.path(), nullptr);
    {
        QProcess run;
        QByteArray seen;
        ASSERT_TRUE(StartRecordedRun(run, home.path(), database, seen)) << seen.toStdString();
        ::kill(pid_t(run.processId()), SIGTERM);
        ASSERT_TRUE(run.waitForFinished(10000));
    }
    // The reference for the later comparisons, taken once the writing process has ended.
    const QByteArray record = Bytes(database);

    // Paths that name the record or its side files are refused, the record untouched.
    ASSERT_TRUE(QDir(home.path()).mkdir("sub"));
    // Both links reach the record under an unrelated name, so comparing path texts alone would let
    // them through.
    ASSERT_EQ(::symlink(database.toUtf8().constData(), (home.path() + "/link.csv").toUtf8().constData()), 0);
    ASSERT_EQ(::link(database.toUtf8().constData(), (home.path() + "/hard.csv").toUtf8().constData()), 0);
    // The path through "sub/.." names a side file in a roundabout way; "sub" has to exist for the
    // system to resolve it.
    for (const QString& target : {database, database + "-wal", home.path() + "/sub/../Protokoll.sqlite-shm",
                                  home.path() + "/link.csv", home.path() + "/hard.csv"}) {
        SCOPED_TRACE(target.toStdString());
        const auto refused = RunProgram({"--record-file", database, "--export-record", target}, env);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->exitCode, 1);
        EXPECT_TRUE(refused->err.contains("is the record itself")) << refused->err.toStdString();
        EXPECT_EQ(Bytes(database), record);
    }

    // A record that can only be read exports, as a user that may only read it.
    const bool root = getuid() == 0;
    // The CSV gets a folder of its own because the record's folder is about to lose its write
    // permission.
    const QString csv = home.path() + "/out/runs.csv";
    ASSERT_TRUE(QDir(home.path()).mkdir("out"));
    ASSERT_EQ(::chmod(home.path().toUtf8().constData(), 0755), 0);
    ASSERT_EQ(::chmod(database.toUtf8().constData(), 0444), 0);
    // Permission bits do not hold root back, so under root the export runs as user 65534, who must
    // own the output folder to write there.
    if (root) {
        ASSERT_EQ(::chown((home.path() + "/out").toUtf8().constData(), 65534, 65534), 0);
    }
    // Others can still enter and list the folder, but no entry can be added. "out" was made before
    // this and keeps its own permissions, so the CSV can be created.
    ASSERT_EQ(::chmod(home.path().toUtf8().constData(), 0555), 0);  // no shared-memory file can be made there
    QProcess reader;
    reader.setProcessEnvironment(env);
    if (root)
        reader.start("setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", Program(),
                                            "--record-file", database, "--export-record", csv});
    else
        reader.start(Program(), {"--record-file", database, "--export-record", csv});
    ASSERT_TRUE(reader.waitForFinished(20000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    // The only run in this record was ended by SIGTERM, and its export must contain this text.
    EXPECT_TRUE(Bytes(csv).contains("Programm geschlossen")) << Bytes(csv).toStdString();
    EXPECT_EQ(Bytes(database), record);
    // The later steps create files in this folder and rewrite the record, and the temporary folder
    // has to be removable at the end.
    ASSERT_EQ(::chmod(home.path().toUtf8().constData(), 0755), 0);
    ASSERT_EQ(::chmod(database.toUtf8().constData(), 0600), 0);

    // A damaged record: exit 1, and it stays where it is.
    QByteArray broken = record;
    // An SQLite file begins with a 100-byte header; all of it is overwritten while the file's
    // length and the rest stay the same.
    for (int i = 0; i < 100; ++i)
        broken[i] = 'x';
    {
        // The inner block closes the file, so the bytes are written out before the program opens
        // it.
        QFile f(database);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(broken);
    }
    const auto damaged = RunProgram({"--record-file", database, "--export-record", home.path() + "/d.csv"}, env);
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->exitCode, 1);
    EXPECT_TRUE(damaged->err.contains("damaged")) << damaged->err.toStdString();
    EXPECT_EQ(Bytes(database), broken);
    // No file with this word in its name may appear, neither a renamed record nor a copy.
    EXPECT_EQ(QDir(home.path()).entryList({"*beschaedigt*"}, QDir::Files), QStringList());

    // Another program's database: exit 1, said so, and left as it is.
    const QString foreign = home.path() + "/other.sqlite";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(foreign.toUtf8().constData(), &db), SQLITE_OK);
        // A sound SQLite file with a foreign table: it can be told from a record only by its
        // content, not by damage.
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const QByteArray other = Bytes(foreign);
    const auto notOurs = RunProgram({"--record-file", foreign, "--export-record", home.path() + "/f.csv"}, env);
    ASSERT_TRUE(notOurs);
    EXPECT_EQ(notOurs->exitCode, 1);
    EXPECT_TRUE(notOurs->err.contains("is not a record of this program")) << notOurs->err.toStdString();
    EXPECT_EQ(Bytes(foreign), other);
    // The refusal must leave no output file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(home.path() + "/f.csv"));
}

}  // namespace
