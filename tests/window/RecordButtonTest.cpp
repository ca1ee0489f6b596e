/*
 * Clicks the panel's button on a real form and looks at what comes up: the modal record window or
 * a message in its place. The click does not return until that window is closed, so ClickAndLook
 * queues a zero timer first; it fires inside the window's loop, takes the title, runs the test's
 * probe and closes the window. An empty title therefore means that no record window was met, and
 * `dialogs.messages` holds what was said instead. Tests that change a seam do so before the form
 * is made.
 */
#include "FormFixture.h"
#include "window/WindowRecord.h"
#include "support/RecordedRuns.h"

#include "recordwindow/RecordTexts.h"
#include "recordwindow/RecordWindow.h"
#include "record/RecordStore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

// "Protokoll" on the panel: the record window over the window's record file.
class RecordButton : public Form {
protected:
    // Clicks the button; `inside` runs in the window's modal loop, which it
    // must end. The window met there, if any.
    QString ClickAndLook(const std::function<void(RecordWindow&)>& inside = {})
    {
        // Uses the form a test has already made; otherwise makes it now, with the seams as they
        // stand.
        TForm1& f = form ? *form : Make();
        f.show();
        QApplication::processEvents();
        QString seen;
        QTimer::singleShot(0, &f, [&] {
            // Null when nothing modal is up or it is another kind of window; `seen` then stays
            // empty.
            if (auto* w = qobject_cast<RecordWindow*>(QApplication::activeModalWidget())) {
                seen = w->windowTitle();
                if (inside)
                    inside(*w);
                w->close();
            }
        });
        f.btnProtokoll->click();  // returns once the window is closed
        // A box took the place of the window: the timer is still waiting.
        QApplication::processEvents();
        return seen;
    }
};

TEST_F(RecordButton, OpensTheRecordWindowOverTheRecordFile)
{
    const QString file = dir.path() + "/Daten/Protokoll.sqlite";
    {
        // The scope closes the store before the form opens the same file.
        StoreReport report;
        auto store = RecordStore::Open(file.toStdString(), report);
        ASSERT_TRUE(store);
        ASSERT_TRUE(RecordedRuns::Fill(*store, 4));
    }
    seams.RecordFile = file;
    Make();
    EXPECT_EQ(form->Record().RecordFilePath(), file);
    // Not 0, so that a probe that did not run differs from an empty table.
    int rows = -1;
    const QString title = ClickAndLook([&rows](RecordWindow& w) { rows = w.Table->model()->rowCount(); });
    EXPECT_EQ(title, "Siravel 4 - Sitzungsprotokoll");
    EXPECT_EQ(rows, 4);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form->findChildren<RecordWindow*>().isEmpty());  // gone once closed
}

TEST_F(RecordButton, ByDefaultTheRecordIsTheFoldersRecordFile)
{
    Make();
    EXPECT_EQ(form->Record().RecordFilePath(), dir.path() + "/Protokoll.sqlite");
    EXPECT_EQ(ClickAndLook(), "Siravel 4 - Sitzungsprotokoll");
    EXPECT_TRUE(QFile::exists(dir.path() + "/Protokoll.sqlite"));  // an empty record is made
}

TEST_F(RecordButton, TheRunJustStoppedIsListed)
{
    TForm1& f = Make();
    f.show();
    QApplication::processEvents();
    f.btnStartStopClick();
    RunFor(f, 2000);
    // Ends the run without a key press, yet it is listed as "Esc".
    f.StopSimulation();
    int rows = -1;
    QString ended;
    ClickAndLook([&](RecordWindow& w) {
        rows = w.Table->model()->rowCount();
        if (rows > 0)
            ended = w.Table->model()->index(0, RecordTexts::Ended).data().toString();
    });
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(ended, "Esc");
}

TEST_F(RecordButton, WithoutARecordItSaysSoInstead)
{
    seams.NoRecord = true;  // --no-record
    EXPECT_EQ(ClickAndLook(), QString());
    EXPECT_EQ(dialogs.messages, QStringList({"Es wird kein Sitzungsprotokoll geführt."}));
    EXPECT_FALSE(QFile::exists(dir.path() + "/Protokoll.sqlite"));
}

TEST_F(RecordButton, ARecordThatCannotBeWrittenIsReportedAndNoWindowOpens)
{
    // The record's folder is a file: nothing can be made there, even as root.
    WriteFile("belegt", "kein Ordner");
    const QString file = dir.path() + "/belegt/Protokoll.sqlite";
    seams.RecordFile = file;
    EXPECT_EQ(ClickAndLook(), QString());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Das Protokoll " + file + " kann nicht geschrieben werden"))
        << dialogs.messages[0].toStdString();
}

TEST_F(RecordButton, ADamagedRecordIsMovedAsideAndTheWindowOpensOnAFreshOne)
{
    // 8192 bytes that do not begin with an SQLite header, so the file exists but is no database.
    const QString file = WriteFile("Protokoll.sqlite", QByteArray(8192, 'x'));
    int rows = -1;
    EXPECT_EQ(ClickAndLook([&rows](RecordWindow& w) { rows = w.Table->model()->rowCount(); }),
              "Siravel 4 - Sitzungsprotokoll");
    // An empty table, not the untouched -1: the probe ran and the window reads the new file.
    EXPECT_EQ(rows, 0);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Die Protokolldatei " + file + " war beschädigt"))
        << dialogs.messages[0].toStdString();
}

}  // namespace
