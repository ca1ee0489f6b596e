// The record window and its report in the language chosen: every text
// shown is the translation's, dates, times and numbers follow QLocale(),
// and German stays as it always was.

#include "support/FakeDialogs.h"
#include "support/RecordedRuns.h"
#include "support/ShownTextRule.h"
#include "support/Translations.h"
#include "support/WhenShown.h"

#include "dialogs/QtDialogs.h"
#include "recordwindow/PatientMemory.h"
#include "recordwindow/RecordChart.h"
#include "recordwindow/RecordTableModel.h"
#include "recordwindow/RecordTexts.h"
#include "recordwindow/RecordWindow.h"
#include "record/RecordStore.h"

#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <system_error>

namespace {

// QLocale's default for as long as it lives.
class LocaleScope {
public:
    // m_old is initialised before this body runs, and a default-constructed QLocale is a copy of
    // the current default. So it holds the locale from before the change, which the destructor
    // puts back.
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_old); }

private:
    QLocale m_old;
};

// The details' columns are set apart by two blanks.
QStringList DetailPieces(const QString& details)
{
    QStringList pieces;
    // Each piece can then be looked up as a text of its own. "a", four blanks, "b" gives "a" and
    // "b"; the empty part between the two pairs of blanks is dropped.
    for (const QString& line : details.split('\n'))
        pieces << line.split(QStringLiteral("  "), Qt::SkipEmptyParts);
    return pieces;
}

TEST(RecordConventions, DatesTimesAndNumbersFollowTheLanguageChosen)
{
    struct Case {
        const char* locale;
        const char* date;       // of the run's start, 2027-01-02 14:05:30 +01:00
        const char* time;
        // The table rounds to whole milliseconds, 1234.5 to 1,235, while the details keep one
        // decimal. Both group the thousands, so each locale shows its own separators.
        const char* median;     // 1234.5 ms, in the table and in the details
        const char* details;
        const char* atTime;     // an event 4 s into the run
        const char* axisDays;   // the chart's time axis over a few days
        const char* firstLine;  // the details'
    };
    const Case cases[] = {
        {"de_DE", "02.01.2027", "14:05:30", "1.235 ms", "1.234,5 ms", "00:04,0", "dd.MM. HH:mm",
         "Lauf 7 am 02.01.2027 um 14:05:30 Uhr (UTC+01:00)"},
        {"en_US", "1/2/2027", "2:05:30 PM", "1,235 ms", "1,234.5 ms", "00:04.0", "M/d h:mm AP",
         "Run 7 on 1/2/2027 at 2:05:30 PM (UTC+01:00)"},
        {"en_GB", "02/01/2027", "14:05:30", "1,235 ms", "1,234.5 ms", "00:04.0", "dd/MM HH:mm",
         "Run 7 on 02/01/2027 at 14:05:30 (UTC+01:00)"},
    };
    // Only the number, the start and the median are set here. The event at 4 s, looked for in the
    // details below, is one that RecordedRuns::Make(0) brings along.
    RunRecord run = RecordedRuns::Make(0);
    run.Summary.Id = 7;
    // The start is UTC in milliseconds with the offset in seconds: 13:05:30 UTC plus 3600 s is the
    // 14:05:30 expected above.
    run.Summary.Start = {1798895130000, 3600};
    run.Summary.MedianReactionMs = 1234.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale chosen(QString::fromLatin1(c.locale));
        // The translation follows the language alone, the formats follow the whole locale. en_US
        // and en_GB thus share their words and differ in dates and times, such as 1/2/2027 against
        // 02/01/2027.
        const test::InLanguage language(chosen.language() == QLocale::German ? "de" : "en");
        ASSERT_TRUE(language.Loaded);
        const LocaleScope locale(chosen);
        EXPECT_EQ(RecordTexts::Cell(run.Summary, RecordTexts::Date), c.date);
        EXPECT_EQ(RecordTexts::Cell(run.Summary, RecordTexts::Time), c.time);
        EXPECT_EQ(RecordTexts::Cell(run.Summary, RecordTexts::MedianReaction), c.median);
        EXPECT_EQ(RecordChart::DayAndTimeFormat(), c.axisDays);
        const QString details = RecordTexts::Details(run);
        EXPECT_TRUE(details.startsWith(QString::fromUtf8(c.firstLine))) << details.toStdString();
        EXPECT_TRUE(details.contains(QString::fromUtf8(c.details))) << details.toStdString();
        // The two blanks on either side make this match a whole column, not a part of some longer
        // text.
        EXPECT_TRUE(details.contains(QStringLiteral("  %1  ").arg(c.atTime))) << details.toStdString();
    }
}

// Runs as the walk shows them: three of RecordedRuns's, one of them with a
// sequence, a patient code and a note; two damaged copies beside the record.
class RecordWindowInLanguage : public ::testing::Test {
protected:
    // The record is filled through a store of its own, which is closed when this method returns;
    // each test then opens its window on the file at `path`.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("Protokoll.sqlite");
        StoreReport report;
        std::unique_ptr<RecordStore> store = RecordStore::Open(path.toStdString(), report);
        ASSERT_TRUE(store);
        for (int i = 0; i < 3; ++i) {
            RunRecord r = RecordedRuns::Make(i);
            if (i == 1) {
                // This folder is one of those Rule() allows, and the entry's file name and the
                // patient code are allowed there by name. Data added here has to be allowed there
                // too, or it counts as an untranslated text.
                r.Summary.Settings.SequenceFile = "/home/t/Sequenzen/Woche.seq";
                r.SequenceEntries = {{0, "Montag.json", 60}};
                r.Summary.PatientCode = "K-1";
            }
            ASSERT_TRUE(store->BeginRun(r));
        }
        ASSERT_TRUE(store->SetNote(store->ListRuns().front().Id, "ruhig"));
        // The copies are known by their names, the record's path with a suffix, so empty files are
        // enough to bring up the line about damaged files and the button that deletes them.
        for (const char* copy : {".beschaedigt-2026-12-01", ".beschaedigt-2026-12-01-2"}) {
            QFile f(path + copy);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }

    // What the fixture's runs and the machine show as they are, in any language.
    test::ShownTextRule Rule(const QSet<QString>& texts) const
    {
        // `texts` are the program's own texts in the language under test. What is allowed below is
        // data, which stays the same in every language; allowing a word of the program here would
        // hide a missing translation.
        test::ShownTextRule rule(texts);
        rule.AllowDataUnder(dir.path());
        rule.AllowDataUnder(QStringLiteral("/home/t/"));
        rule.AllowDataUnder(QStringLiteral("Protokoll.sqlite.beschaedigt-"));
        for (const char* data : {"Montag.json", "Kinder.json", "Abend.json", "K-1", "Raster", "Siravel 4", "ruhig",
                                 "csv", "pdf"})
            rule.AllowData(QString::fromUtf8(data));
        // The words for a missing file come from the system library, not from the program's
        // translations. Asking for them here keeps the rule right whatever the machine's wording
        // is.
        rule.AllowData(QString::fromStdString(std::generic_category().message(ENOENT)));
        // The shared fixture's stimulus kind and background names are none
        // of the program's: a stored name it does not know shows as stored.
        // Its "Hintergrund N" names must show translated.
        for (const char* data : {"Fische", "Schmetterlinge", "Wald"})
            rule.AllowData(QString::fromUtf8(data));
        return rule;
    }

    // Everything the window shows and asks, with every action taken once:
    // its controls, the table's cells, the details, the chart, the long
    // note's line, the damaged copies' line and every box, and the texts of
    // the file dialogs it opens.
    QStringList Walk()
    {
        FakeDialogs dialogs;
        std::unique_ptr<RecordWindow> w = RecordWindow::Open(path, dialogs);
        EXPECT_TRUE(w);
        // The ASSERT macros of GoogleTest return without a value and cannot be used in a function
        // that returns a list. Hence the EXPECT and a return by hand, before the null window is
        // used.
        if (!w)
            return {};
        // Offering a memory is what makes the window show the field for the code of new runs, so
        // its texts are part of the walk. The code is one that Rule() allows, and saving does
        // nothing.
        struct Memory : IPatientMemory {
            QString Load() const override { return QStringLiteral("K-1"); }
            void Save(const QString&) override {}
        } memory;
        w->OfferNewRunPatient(memory);
        w->show();
        QApplication::processEvents();
        QStringList shown;
        // Called in four states: at first, with the note too long, with the filter set and with an
        // empty list. Every call adds to the same list, so a text shown only for a while is still
        // there to be checked at the end.
        auto look = [&] {
            shown << test::ShownTexts(w.get()) << w->DateFrom->text() << w->DateTo->text();
            const QAbstractItemModel* m = w->Table->model();
            for (int row = 0; row < m->rowCount(); ++row)
                for (int c = 0; c < m->columnCount(); ++c)
                    shown << m->index(row, c).data().toString() << m->index(row, c).data(Qt::ToolTipRole).toString();
            shown << DetailPieces(w->Details->toPlainText());
            for (QAbstractSeries* s : w->Chart->series())
                shown << s->name();
            for (QAbstractAxis* a : w->Chart->axes())
                shown << a->titleText();
        };
        look();
        // The details show the selected run, so each row is selected once to collect the texts
        // that only some runs have, such as those of the sequence.
        for (int row = 0; row < w->Model->rowCount(); ++row) {
            w->Table->selectRow(row);
            shown << DetailPieces(w->Details->toPlainText());
        }
        // A note longer than a note may be.
        w->EditNote->setPlainText(QString(RecordStore::kNoteLimit + 5, QLatin1Char('x')));
        look();

        dialogs.yesNoAnswer = true;
        // The first export finds nothing in its way, the second meets the first one's files and
        // asks before replacing them, the third writes a workbook, and the last fails because its
        // folder does not exist.
        for (const char* file : {"export.csv", "export.csv", "export.xlsx", "fehlt/export.csv"}) {
            dialogs.saveAnswer = dir.filePath(QString::fromUtf8(file));
            w->ButtonExport->click();
        }
        for (const char* file : {"bericht.pdf", "fehlt/bericht.pdf"}) {
            dialogs.saveAnswer = dir.filePath(QString::fromUtf8(file));
            w->ButtonReport->click();
        }
        // From here every question is answered with no. The texts of the questions are collected,
        // but the runs must stay for the filter steps further down.
        dialogs.yesNoAnswer = false;
        w->Table->selectRow(0);
        w->ButtonDelete->click();
        // One selected run and several selected runs are both tried, as the question may be worded
        // differently for each.
        w->Table->selectAll();
        w->ButtonDelete->click();
        w->ButtonEraseDamaged->click();
        for (const FakeDialogs::FileAsk& ask : dialogs.saved)
            shown << ask.filter << ask.fileName;

        // The filter, down to no runs at all.
        w->EditProfile->setText(QStringLiteral("Montag"));
        w->EditPatientFilter->setText(QStringLiteral("K-1"));
        w->CheckFrom->setChecked(true);
        w->CheckTo->setChecked(true);
        // Reload() brings the list up to date at once, so the walk need not wait for the filter's
        // timer.
        w->Reload();
        look();
        // No run has a profile of this name, so the list is empty and the window shows its texts
        // for no runs.
        w->EditProfile->setText(QStringLiteral("keiner"));
        w->Reload();
        look();
        shown << dialogs.messages << dialogs.questions;
        EXPECT_GE(dialogs.messages.size(), 6) << dialogs.messages.join('\n').toStdString();
        // The four are replacing the CSV files, deleting one run, deleting all selected runs and
        // deleting the damaged copies. The two errors below are the export and the report into the
        // folder "fehlt". A step added to the walk changes these numbers.
        EXPECT_EQ(dialogs.questions.size(), 4) << dialogs.questions.join('\n').toStdString();
        EXPECT_EQ(dialogs.errors.size(), 2) << dialogs.errors.join('\n').toStdString();
        return shown;
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(RecordWindowInLanguage, InEnglishEveryTextShownIsTheTranslations)
{
    const test::InLanguage english("en");
    ASSERT_TRUE(english.Loaded);
    const LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QStringList shown = Walk();
    // Each text collected must be one of the English translations or allowed data, so a text left
    // in German fails here and is listed.
    const test::ShownTextRule rule = Rule(test::ReadTranslationTexts("en").Translations);
    const QStringList failing = rule.Failing(shown);
    EXPECT_TRUE(failing.isEmpty()) << failing.join("\n|").toStdString();
    // A few of them exactly, the conventions among them.
    for (const char* text : {"Siravel 4 - Session record", "Report as PDF …", "Moving stimuli", "1/1/2026",
                             "11:00:00 AM", "3 runs", "No runs", "Delete damaged files …", "Position reached"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
}

TEST_F(RecordWindowInLanguage, InGermanTheTextsAreTodays)
{
    const test::InLanguage german("de");
    const QStringList shown = Walk();
    // The program's source texts are the German ones, so the sources in the English translation
    // file serve as the list here. A German text shown by the window but absent from that file
    // fails too.
    const test::ShownTextRule rule = Rule(test::ReadTranslationTexts("en").Sources);
    const QStringList failing = rule.Failing(shown);
    EXPECT_TRUE(failing.isEmpty()) << failing.join("\n|").toStdString();
    // The run in the question began at 13:00 and "Lauf 1" at 11:00: the first row, which the walk
    // selects for deletion, is the newest run and not the first one recorded.
    for (const char* text :
         {"Siravel 4 - Sitzungsprotokoll", "Bericht als PDF …", "Bewegte Reize", "Geschw.", "01.01.2026", "11:00:00",
          "3 Läufe", "Keine Läufe", "Beschädigte Dateien löschen …", "Erreichte Position", "Beginn des Laufs",
          "Lauf 1 am 01.01.2026 um 11:00:00 Uhr (UTC+01:00), Dauer 1:00, beendet: Esc", "Laufrichtung: Nach Links",
          "Eine Notiz hat höchstens 10.000 Zeichen; der Rest wurde nicht übernommen.",
          "CSV-Dateien (*.csv)|*.csv|Excel-Arbeitsmappe (*.xlsx)|*.xlsx", "Soll der Lauf vom 01.01.2026 um 13:00:00 Uhr mit allen seinen Daten endgültig "
                                 "gelöscht werden?\r\nDas lässt sich nicht rückgängig machen."})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
}

// The report as the window writes it, read back by poppler: its every text
// English, its dates and times after the locale.
TEST_F(RecordWindowInLanguage, TheReportInEnglish)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const test::InLanguage english("en");
    ASSERT_TRUE(english.Loaded);
    const LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
    FakeDialogs dialogs;
    std::unique_ptr<RecordWindow> w = RecordWindow::Open(path, dialogs);
    ASSERT_TRUE(w);
    // Both filters are set so that the report's heading has to name them, yet neither drops a run:
    // all three profiles contain an "o", and the runs of January 2026 lie after 12/24/2025.
    w->EditProfile->setText(QStringLiteral("o"));
    w->DateFrom->setDate(QDate(2025, 12, 24));
    w->CheckFrom->setChecked(true);
    w->Reload();
    const QString pdf = dir.filePath("report.pdf");
    dialogs.saveAnswer = pdf;
    w->ButtonReport->click();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    QProcess pdftotext;
    // With -layout the columns of a table row stay side by side on one line, and "-" sends the
    // text to standard output.
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // The year is written with four digits, as in the table's cells, so the format is spelled out
    // instead of taken from the locale's short one.
    const QString today = QLocale().toString(QDate::currentDate(), "M/d/yyyy");
    for (const char* expected :
         {"Siravel 4 – Session record", "Profile contains “o” from 12/24/2025: 3 runs", "created on ", "Page 1 of 1",
          "Date", "Moving stimuli", "False alarms", "Reaction time", "Position reached", "Start of the run",
          "1/1/2026", "11:00:00 AM", "To the left", "Note: ruhig"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains("created on " + today)) << text.toStdString();
    // These are searched for as parts of the whole text, so a German word is found even inside a
    // longer line.
    for (const char* german : {"Seite", "Datum", "Uhrzeit", "Fehlreaktionen", "Notiz", "erstellt", "Sitzungsprotokoll",
                               "Nach Links", "Profil enthält", "Beginn des Laufs"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(german))) << german;
}

// The question once through the program's real box, as the operator sees it.
TEST_F(RecordWindowInLanguage, TheRealBoxAsksInEnglish)
{
    const test::InLanguage english("en");
    ASSERT_TRUE(english.Loaded);
    const LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
    QtDialogs dialogs;
    std::unique_ptr<RecordWindow> w = RecordWindow::Open(path, dialogs);
    ASSERT_TRUE(w);
    w->show();
    w->Table->selectRow(0);
    QStringList shown;
    // This has to be in place before the click below, because the box is answered while that click
    // is still being handled. The texts are read first, as the click on No closes the box.
    WhenShown<QMessageBox> answer([&shown](QMessageBox* box) {
        shown = test::ShownTexts(box);
        box->button(QMessageBox::No)->click();
    });
    w->ButtonDelete->click();
    // Had no box appeared, `shown` would be empty and the rule would find nothing to object to;
    // this check tells the two apart.
    EXPECT_FALSE(answer.timedOut);
    const QStringList failing = Rule(test::ReadTranslationTexts("en").Translations).Failing(shown);
    EXPECT_TRUE(failing.isEmpty()) << failing.join("\n|").toStdString();
    // The real box shows a plain line feed between the two sentences, where the texts collected
    // from FakeDialogs have a carriage return before it.
    for (const char* text : {"Yes", "No", "Delete the run of 1/1/2026 at 1:00:00 PM with all its data permanently?\n"
                                           "This cannot be undone."})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << "\n" << shown.join('|').toStdString();
    EXPECT_EQ(w->ListedRuns().size(), 3u) << "nothing deleted";
}

}  // namespace
