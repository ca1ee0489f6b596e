#include "support/RecordedRuns.h"

#include "recordwindow/RecordReport.h"
#include "recordwindow/RecordTexts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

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

TEST(RecordReport, OnePageHoldsWhatFitsAndCountsTheRest)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        int runs;
        std::string profile;
        bool allShown;
    };
    const Case cases[] = {
        {0, {}, true},
        {3, {}, true},
        {250, {}, false},
        {10000, {}, false},
        // Names far too long for a column: shortened, the table still fits.
        {5, "/p/" + std::string(300, 'W') + ".json", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.runs << " runs, profile of " << c.profile.size());
        const std::vector<RunRecord> runs = Runs(c.runs, c.profile);
        const QString pdf = dir.path() + "/bericht.pdf";
        RecordReport::Layout layout;
        QString error;
        ASSERT_TRUE(RecordReport::WritePdf(pdf, Summaries(runs), "Alle Läufe", error, &layout))
            << error.toStdString();
        EXPECT_EQ(layout.RowsShown + layout.More, c.runs);
        EXPECT_EQ(layout.More == 0, c.allShown);
        if (!c.allShown) {
            EXPECT_GT(layout.RowsShown, 20);
        }
        EXPECT_GT(layout.TableWidth, 0);
        EXPECT_LE(layout.TableWidth, kPageWidth + 0.5);
        EXPECT_LE(layout.Bottom, kPageHeight + 0.5);  // "… und N weitere" included
        EXPECT_GT(layout.Bottom, kPageHeight * 0.4);
        EXPECT_GE(layout.FontPoints, 4);
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF"));
        EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1) << "one page";
    }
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
