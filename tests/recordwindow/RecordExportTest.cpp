// The files the record window writes: asked before replacing, private, in a
// folder that is there, as CSV or as a workbook.

#include "support/FakeDialogs.h"
#include "support/RecordedRuns.h"

#include "recordwindow/RecordWindow.h"
#include "record/RecordStore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

int Mode(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The home folder of the test's own, for as long as it lives.
class HomeScope {
public:
    explicit HomeScope(const QString& home) : m_old(qgetenv("HOME")) { qputenv("HOME", QFile::encodeName(home)); }
    ~HomeScope() { qputenv("HOME", m_old); }

private:
    QByteArray m_old;
};

class RecordExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // No folder remembered by an earlier test.
        QSettings("siravel4", "siravel4").remove("record/exportFolder");
        StoreReport report;
        std::unique_ptr<RecordStore> store = RecordStore::Open(dir.filePath("Protokoll.sqlite").toStdString(), report);
        ASSERT_TRUE(store);
        ASSERT_TRUE(RecordedRuns::Fill(*store, 3));
    }

    RecordWindow& Show()
    {
        window = RecordWindow::Open(dir.filePath("Protokoll.sqlite"), dialogs);
        EXPECT_TRUE(window);
        window->show();
        QApplication::processEvents();
        return *window;
    }

    QTemporaryDir dir;
    FakeDialogs dialogs;
    std::unique_ptr<RecordWindow> window;
};

// Before a file there is replaced the user is asked, with each file named
// that is there; "Nein" leaves them as they were and says nothing more.
TEST_F(RecordExport, AsksBeforeReplacingWhatIsThereAndNamesIt)
{
    RecordWindow& w = Show();
    const QString runs = dir.filePath("export.csv");
    const QString events = dir.filePath("export-ereignisse.csv");
    const QString pdf = dir.filePath("bericht.pdf");
    const QString book = dir.filePath("mappe.xlsx");
    struct Case {
        const char* name;
        QString answer;
        QStringList there;  // made before the click
        QStringList named;  // in the question, in this order
        QPushButton* button;
    };
    const Case cases[] = {
        {"nothing there", runs, {}, {}, w.ButtonExport},
        {"both CSV files", runs, {runs, events}, {runs, events}, w.ButtonExport},
        {"the events only", runs, {events}, {events}, w.ButtonExport},
        {"the report", pdf, {pdf}, {pdf}, w.ButtonReport},
        {"the workbook", book, {book}, {book}, w.ButtonExport},
    };
    for (const Case& c : cases) {
        for (bool yes : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (yes ? ", Ja" : ", Nein"));
            for (const QString& f : {runs, events, pdf, book})
                QFile::remove(f);
            for (const QString& f : c.there)
                Put(f, "vorher");
            dialogs.questions.clear();
            dialogs.messages.clear();
            dialogs.yesNoAnswer = yes;
            dialogs.saveAnswer = c.answer;
            c.button->click();
            if (c.named.isEmpty()) {
                EXPECT_TRUE(dialogs.questions.isEmpty());
            } else {
                ASSERT_EQ(dialogs.questions.size(), 1);
                const QString q = dialogs.questions[0];
                const QString expected =
                    c.named.size() == 1
                        ? "Die Datei\r\n" + c.named[0] + "\r\ngibt es schon. Soll sie ersetzt werden?"
                        : "Die Dateien\r\n" + c.named.join("\r\n") + "\r\ngibt es schon. Sollen sie ersetzt werden?";
                EXPECT_EQ(q, expected);
            }
            const bool written = yes || c.named.isEmpty();
            for (const QString& f : c.there)
                EXPECT_EQ(Bytes(f) != "vorher", written) << f.toStdString();
            EXPECT_EQ(dialogs.messages.size(), written ? 1 : 0);
            if (written && !dialogs.messages.isEmpty())
                EXPECT_TRUE(dialogs.messages[0].contains("erfolgreich")) << dialogs.messages[0].toStdString();
        }
    }
}

// The CSV files, the report and the workbook are readable by the user only
// whatever the umask; the workbook is chosen by its name's extension in the
// save dialog, which offers both kinds.
TEST_F(RecordExport, EveryFileIsPrivateAndTheWorkbookFollowsTheExtension)
{
    RecordWindow& w = Show();
    const mode_t old = ::umask(022);
    dialogs.saveAnswer = dir.filePath("läufe.csv");
    w.ButtonExport->click();
    dialogs.saveAnswer = dir.filePath("bericht.pdf");
    w.ButtonReport->click();
    dialogs.saveAnswer = dir.filePath("Läufe.XLSX");
    w.ButtonExport->click();
    ::umask(old);

    ASSERT_EQ(dialogs.saved.size(), 3u);
    EXPECT_EQ(dialogs.saved[0].filter, "CSV-Dateien (*.csv)|*.csv|Excel-Arbeitsmappe (*.xlsx)|*.xlsx");
    EXPECT_EQ(dialogs.saved[0].defaultExt, "csv");
    ASSERT_EQ(dialogs.messages.size(), 3);
    EXPECT_EQ(dialogs.messages[0], "Protokoll erfolgreich exportiert!\r\n3 Läufe in\r\n" + dir.filePath("läufe.csv") +
                                       "\r\nAlertnessereignisse in\r\n" + dir.filePath("läufe-ereignisse.csv"));
    EXPECT_EQ(dialogs.messages[2], "Protokoll erfolgreich exportiert!\r\n3 Läufe mit den Alertnessereignissen in\r\n" +
                                       dir.filePath("Läufe.XLSX"));
    EXPECT_TRUE(Bytes(dir.filePath("Läufe.XLSX")).startsWith("PK\x03\x04")) << "a zip file: the workbook";
    EXPECT_FALSE(QFile::exists(dir.filePath("Läufe.XLSX-ereignisse.csv")));
    for (const char* name : {"läufe.csv", "läufe-ereignisse.csv", "bericht.pdf", "Läufe.XLSX"})
        EXPECT_EQ(Mode(dir.filePath(QString::fromUtf8(name))), 0600) << name;
    EXPECT_TRUE(QDir(dir.path()).entryList({".siravel4-export-*"}, QDir::Hidden | QDir::Files).isEmpty());
}

// The save dialog opens in a folder that is there: the last one chosen
// (kept for the next window too) while it is there, else the documents
// folder if there is one, else the home folder.
TEST_F(RecordExport, TheSaveDialogOpensInAFolderThatIsThere)
{
    const QString home = dir.filePath("heim");
    ASSERT_TRUE(QDir().mkpath(home));
    HomeScope scope(home);
    const QString last = dir.filePath("ablage");
    ASSERT_TRUE(QDir().mkpath(last));
    dialogs.saveAnswer.reset();  // every dialog cancelled but one

    Show().ButtonExport->click();
    ASSERT_TRUE(QDir(home).mkdir("Documents"));
    window->ButtonReport->click();
    dialogs.saveAnswer = last + "/export.csv";
    window->ButtonExport->click();
    dialogs.saveAnswer.reset();
    Show().ButtonReport->click();  // a new window
    ASSERT_TRUE(QDir(last).removeRecursively());
    window->ButtonExport->click();

    QStringList asked;
    for (const FakeDialogs::FileAsk& a : dialogs.saved)
        asked << a.initialDir;
    EXPECT_EQ(asked, (QStringList{home, home + "/Documents", home + "/Documents", last, home + "/Documents"}));
}

}  // namespace
