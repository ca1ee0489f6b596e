#include "support/RecordedRuns.h"

#include "recordwindow/RecordReport.h"
#include "recordwindow/RecordTexts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

TEST(RecordTexts, TimesAreTheRunsOwnLocalTimes)
{
    struct Case {
        int64_t unixMs;
        int32_t offsetS;
        const char* date;
        const char* time;
        int secondOfDay;
    };
    const Case cases[] = {
        {1767261600000, 3600, "01.01.2026", "11:00:00", 39600},
        {1767227400000, -3600, "31.12.2025", "23:30:00", 84600},  // 00:30 UTC, an hour west
        {1767225599999, 0, "31.12.2025", "23:59:59", 86399},      // the last millisecond of a day
        {-1000, 0, "31.12.1969", "23:59:59", 86399},
    };
    for (const Case& c : cases) {
        RunSummary r;
        r.Start = {c.unixMs, c.offsetS};
        EXPECT_EQ(RecordTexts::StartDate(r), c.date) << c.unixMs;
        EXPECT_EQ(RecordTexts::StartTime(r), c.time) << c.unixMs;
        EXPECT_EQ(RecordTexts::StartSecondOfDay(r), c.secondOfDay) << c.unixMs;
    }
}

TEST(RecordTexts, DurationsAndTheAlertnessResult)
{
    const std::pair<int64_t, const char*> durations[] = {
        {0, "0:00"}, {59999, "0:59"}, {60000, "1:00"}, {3599999, "59:59"}, {3600000, "1:00:00"}, {-5, "0:00"}};
    for (const auto& [ms, text] : durations)
        EXPECT_EQ(RecordTexts::DurationText(ms), text) << ms;

    // The result counts where the task was on at the start or at the end.
    RunSummary r;
    r.Alertness.Position = 3;
    r.Alertness.MaxSteps = 12;
    EXPECT_EQ(RecordTexts::AlertnessPosition(r), "");
    EXPECT_EQ(RecordTexts::Cell(r, RecordTexts::Hits), "");
    r.Alertness.Mode = 2;  // switched on with A during the run
    EXPECT_EQ(RecordTexts::AlertnessPosition(r), "Position 3 / 12");
    EXPECT_EQ(RecordTexts::Cell(r, RecordTexts::Hits), "0");
    r.Alertness.Mode = 0;
    r.Settings.Profile.alertness_index = 1;  // switched off during the run
    EXPECT_EQ(RecordTexts::AlertnessPosition(r), "Position 3 / 12");
}

std::vector<RunRecord> Runs(int count, const std::string& profile = {})
{
    std::vector<RunRecord> runs;
    for (int i = 0; i < count; ++i) {
        runs.push_back(RecordedRuns::Make(i));
        if (!profile.empty())
            runs.back().Summary.Settings.ProfileFile = profile;
    }
    return runs;
}

std::vector<const RunSummary*> Summaries(const std::vector<RunRecord>& runs)
{
    std::vector<const RunSummary*> s;
    for (const RunRecord& r : runs)
        s.push_back(&r.Summary);
    return s;
}

// A4 across at 300 dots per inch, 15 mm margins all round.
constexpr double kPageWidth = (297.0 - 30.0) / 25.4 * 300;
constexpr double kPageHeight = (210.0 - 30.0) / 25.4 * 300;

// The text of each page of the PDF file at `path`, as poppler reads it.
QStringList PageTexts(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", path, "-"});
    EXPECT_TRUE(pdftotext.waitForFinished(60000));
    EXPECT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().toStdString();
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QChar('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A report for the patient's file holds every run of the list, oldest
// first, however the list is sorted; every page has the table's header and
// its number among all.
TEST(RecordReport, EveryRunIsPrintedOldestFirstOnAsManyPagesAsItNeeds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        int runs;
        std::string profile;
        int pages;  // 0: more than one, as many as it takes
    };
    const Case cases[] = {
        {0, {}, 1},
        {3, {}, 1},
        {36, {}, 0},
        {1000, {}, 0},
        // Names far too long for a column: shortened, the table still fits.
        {5, "/p/" + std::string(300, 'W') + ".json", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.runs << " runs, profile of " << c.profile.size());
        std::vector<RunRecord> runs = Runs(c.runs, c.profile);
        std::reverse(runs.begin(), runs.end());  // newest first, as the window lists them
        const QString pdf = dir.path() + "/bericht.pdf";
        RecordReport::Layout layout;
        QString error;
        ASSERT_TRUE(RecordReport::WritePdf(pdf, Summaries(runs), "Alle Läufe", error, &layout))
            << error.toStdString();
        if (c.pages > 0)
            EXPECT_EQ(layout.Pages, c.pages);
        else
            EXPECT_GT(layout.Pages, 1);
        EXPECT_EQ(std::accumulate(layout.RunsOnPage.begin(), layout.RunsOnPage.end(), 0), c.runs);
        ASSERT_EQ(layout.Order.size(), size_t(c.runs));
        std::vector<int64_t> oldestFirst;
        for (auto r = runs.rbegin(); r != runs.rend(); ++r)
            oldestFirst.push_back(r->Summary.Id);
        EXPECT_EQ(layout.Order, oldestFirst);
        EXPECT_GT(layout.TableWidth, 0);
        EXPECT_LE(layout.TableWidth, kPageWidth + 0.5);
        EXPECT_LE(layout.Bottom, kPageHeight + 0.5);
        EXPECT_GE(layout.FontPoints, 4);

        const QStringList pages = PageTexts(pdf);
        ASSERT_EQ(pages.size(), layout.Pages);
        for (int k = 0; k < pages.size(); ++k) {
            EXPECT_TRUE(pages[k].contains(QStringLiteral("Seite %1 von %2").arg(k + 1).arg(pages.size()))) << k;
            EXPECT_TRUE(pages[k].contains("Datum")) << "the header row on page " << k + 1;
            EXPECT_TRUE(pages[k].contains("Fehlreaktionen")) << "the header row on page " << k + 1;
        }
        if (c.runs > 1) {
            // The oldest run's time on the first page, the newest one's on the last.
            const RunSummary& oldest = runs.back().Summary;
            const RunSummary& newest = runs.front().Summary;
            const QString first = RecordTexts::StartDate(oldest) + " " + RecordTexts::StartTime(oldest);
            EXPECT_TRUE(pages.front().simplified().contains(RecordTexts::StartDate(oldest)));
            EXPECT_TRUE(pages.back().contains(RecordTexts::StartDate(newest)));
            EXPECT_FALSE(pages.front().contains("weitere")) << first.toStdString();
        }
    }
}

// Notes follow their run's row, broken into lines, over pages where long.
TEST(RecordReport, NotesArePrintedWithTheirRuns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<RunRecord> runs = Runs(4);
    runs[1].Summary.Note = "ruhig, wach – gut mitgemacht";
    // A long note of its own lines: more than a page of them.
    for (int i = 0; i < 120; ++i)
        runs[2].Summary.Note += "Zeile " + std::to_string(i) + " der langen Notiz\n";
    runs[2].Summary.Note += "Ende der langen Notiz";
    const QString pdf = dir.path() + "/bericht.pdf";
    RecordReport::Layout layout;
    QString error;
    ASSERT_TRUE(RecordReport::WritePdf(pdf, Summaries(runs), "Alle Läufe", error, &layout)) << error.toStdString();
    EXPECT_EQ(layout.NoteLines, 1 + 121);
    EXPECT_GE(layout.Pages, 2);
    const QString text = PageTexts(pdf).join('\n');
    EXPECT_TRUE(text.contains("Notiz: ruhig, wach – gut mitgemacht"));
    EXPECT_TRUE(text.contains("Notiz: Zeile 0 der langen Notiz"));
    EXPECT_TRUE(text.contains("Zeile 119 der langen Notiz"));
    EXPECT_TRUE(text.contains("Ende der langen Notiz"));
    // The short note comes after its run and before the next.
    const int at = text.indexOf("Notiz: ruhig");
    EXPECT_LT(text.indexOf(RecordTexts::StartTime(runs[1].Summary)), at);
    EXPECT_GT(text.indexOf(RecordTexts::StartTime(runs[2].Summary)), at);
}

TEST(RecordReport, AFileThatCannotBeWrittenIsReportedWithItsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    const std::vector<RunRecord> runs = Runs(2);
    EXPECT_FALSE(RecordReport::WritePdf(dir.path() + "/fehlt/b.pdf", Summaries(runs), "", error));
    EXPECT_TRUE(error.startsWith("Der Bericht konnte nicht gespeichert werden")) << error.toStdString();
    EXPECT_TRUE(error.contains(dir.path() + "/fehlt/b.pdf"));
}

}  // namespace
