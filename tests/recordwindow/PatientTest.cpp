#include "support/FakeDialogs.h"
#include "support/RecordedRuns.h"

#include "record/RecordStore.h"
#include "recordwindow/PatientMemory.h"
#include "recordwindow/RecordTableModel.h"
#include "recordwindow/RecordWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

// The patient in the record window: the code for new runs, the filter by
// code and the report of one patient.

namespace {

class MemoryStandIn : public IPatientMemory {
public:
    QString Load() const override { return code; }
    void Save(const QString& c) override
    {
        code = c;
        ++saves;
    }
    QString code;
    int saves = 0;
};

class RecordPatient : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("Protokoll.sqlite");
        StoreReport report;
        auto store = RecordStore::Open(path.toStdString(), report);
        ASSERT_TRUE(store);
        // Runs 0 .. 8; every third one of patient "K-3", run 4 of "K-30".
        for (int i = 0; i < 9; ++i) {
            RunRecord r = RecordedRuns::Make(i);
            if (i % 3 == 0)
                r.NewPatientCode = "K-3";
            // "K-30" begins with "K-3", so a filter that compared only the beginning would list
            // four runs for "K-3" instead of three.
            if (i == 4)
                r.NewPatientCode = "K-30";
            ASSERT_TRUE(store->BeginRun(r));
        }
        window = RecordWindow::Open(path, dialogs);
        ASSERT_TRUE(window);
        window->show();
        QApplication::processEvents();
    }

    // Types into the filter field and waits for the list that follows.
    void FilterBy(const QString& code)
    {
        window->EditPatientFilter->setText(code);
        QElapsedTimer t;
        t.start();
        // The timer can only fire while events are processed. After 5 s the wait ends without a
        // failure of its own, so the caller has to check isActive() itself.
        while (window->FilterTimer->isActive() && t.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
    }

    QTemporaryDir dir;
    QString path;
    FakeDialogs dialogs;
    // Declared last and so destroyed first: the window is gone before the dialogs it was opened
    // with and before the folder that holds its file.
    std::unique_ptr<RecordWindow> window;
};

TEST_F(RecordPatient, TheFilterListsTheRunsOfOneCode)
{
    // "K-3" finds runs 0, 3 and 6, with or without blanks around it. "K" finds none, as a code
    // must match whole, and an empty filter lists all nine.
    const std::pair<const char*, int> cases[] = {{"K-3", 3}, {"K-30", 1}, {" K-3 ", 3}, {"K", 0}, {"", 9}};
    for (const auto& [code, rows] : cases) {
        FilterBy(QString::fromUtf8(code));
        EXPECT_FALSE(window->FilterTimer->isActive());
        EXPECT_EQ(window->Model->rowCount(), rows) << "'" << code << "'";
    }
}

TEST_F(RecordPatient, TheReportOfOnePatientIsTitledWithTheCode)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    auto headingOf = [this](const QString& pdf) {
        // The answer must be set before the click, which asks for the file name and writes the
        // report before it returns.
        dialogs.saveAnswer = pdf;
        window->ButtonReport->click();
        QProcess p;
        p.start("pdftotext", {"-l", "1", pdf, "-"});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput()).section('\n', 0, 0).trimmed();
    };
    FilterBy("K-3");
    EXPECT_EQ(headingOf(dir.filePath("k3.pdf")), QStringLiteral("Siravel 4 – Sitzungsprotokoll – Patient K-3"));
    FilterBy("");
    EXPECT_EQ(headingOf(dir.filePath("alle.pdf")), QStringLiteral("Siravel 4 – Sitzungsprotokoll"));
}

TEST_F(RecordPatient, TheCodeForNewRunsIsShownOnlyWhenOfferedAndKeptAsTyped)
{
    EXPECT_EQ(window->EditNewRunPatient, nullptr);
    MemoryStandIn memory;
    memory.code = "A-1";
    window->OfferNewRunPatient(memory);
    ASSERT_NE(window->EditNewRunPatient, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(window->EditNewRunPatient->isVisible());
    EXPECT_EQ(window->EditNewRunPatient->text(), "A-1");
    window->EditNewRunPatient->setText("B-2");
    EXPECT_EQ(memory.code, "B-2");
    window->EditNewRunPatient->clear();
    EXPECT_EQ(memory.code, "");
}

TEST(PatientMemory, TheUsersSettingsKeepTheCodeTrimmed)
{
    SettingsPatientMemory a;
    a.Save("  X-9 ");
    // A new object does the loading, so the code must come from the stored settings and not from a
    // member of `a`.
    EXPECT_EQ(SettingsPatientMemory().Load(), "X-9");
    a.Save("");
    EXPECT_EQ(SettingsPatientMemory().Load(), "");
}

}  // namespace
