/*
 * Builds a record holding one run, takes write permission from the file and its folder, and checks
 * that the window still opens, lists the run and offers export but no editing. The one test plays
 * two parts: with the variable empty it prepares the record, with it set it only looks at the
 * window. For root, the second part runs in a child process, whose exit code and output carry the
 * result back.
 */
#include "support/FakeDialogs.h"

#include "recordwindow/RecordWindow.h"
#include "record/RecordStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

// A record the user may only read opens for reading. Since root may write
// any file, the window is tried by this program started again as "nobody"
// (setpriv), which finds the record's path in SIRAVEL_READ_ONLY_RECORD.

namespace {

constexpr char kRecordVariable[] = "SIRAVEL_READ_ONLY_RECORD";

// The window over the record named in the variable, as its reader sees it.
void ExpectAWindowForReading(const QString& path)
{
    FakeDialogs dialogs;
    const std::unique_ptr<RecordWindow> window = RecordWindow::Open(path, dialogs);
    ASSERT_TRUE(window) << dialogs.errors.join('\n').toStdString();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_EQ(window->windowTitle(), "Siravel 4 - Sitzungsprotokoll (nur lesen)");
    ASSERT_EQ(window->ListedRuns().size(), 1u);
    // With a run selected, the disabled fields and delete button below cannot be put down to an
    // empty selection.
    window->Table->selectRow(0);
    EXPECT_EQ(window->SelectedIds().size(), 1u);
    EXPECT_FALSE(window->EditNote->isEnabled());
    EXPECT_FALSE(window->EditPatientCode->isEnabled());
    EXPECT_FALSE(window->ButtonDelete->isEnabled());
    EXPECT_TRUE(window->ButtonExport->isEnabled());
}

TEST(ReadOnlyRecordWindow, ARecordTheUserMayOnlyReadIsShownForReadingWithNothingToChange)
{
    const QByteArray given = qgetenv(kRecordVariable);
    if (!given.isEmpty()) {  // the reader's side
        ExpectAWindowForReading(QString::fromUtf8(given));
        return;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Protokoll.sqlite");
    {
        // The store lives only in this block, so it is closed before the permissions change and
        // the bytes are read for comparison.
        StoreReport report;
        auto store = RecordStore::Open(path.toStdString(), report);
        ASSERT_TRUE(store);
        RunRecord run;
        run.Summary.Start = {1797844530000, 3600};
        run.Summary.How = RunEnd::Esc;
        ASSERT_TRUE(store->BeginRun(run));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    // Nothing can be created beside the record now, while read and search rights let another user
    // reach it in the otherwise private temporary folder.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    if (getuid() != 0) {
        qputenv(kRecordVariable, path.toUtf8());
        ExpectAWindowForReading(path);
        qunsetenv(kRecordVariable);
    } else {
        QProcess reader;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kRecordVariable, path);
        env.insert("HOME", "/nonexistent");
        reader.setProcessEnvironment(env);
        reader.setProcessChannelMode(QProcess::MergedChannels);
        // Root's supplementary groups would survive the change of user and group, so they are
        // cleared as well.
        reader.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",
                                 QCoreApplication::applicationFilePath(),
                                 "--gtest_filter=ReadOnlyRecordWindow.ARecordTheUserMayOnlyRead*"});
        ASSERT_TRUE(reader.waitForFinished(60000));
        const QByteArray out = reader.readAll();
        EXPECT_EQ(reader.exitCode(), 0) << out.toStdString();
        // Exit code 0 alone is not enough: a filter that matches no test also gives it.
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before) << "nothing written";
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
}

}  // namespace
