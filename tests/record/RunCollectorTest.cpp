/*
 * Checks how a run is measured and collected before it is stored. Frame times go into interval
 * statistics. Figures, hits, misses, changes and sequence entries go into a collector, which turns
 * stopwatch times into times within the run and gives the whole out as a record, at any moment by
 * snapshot or finally by ending the run. A figure is dated by the next finished frame, so the
 * order of the calls matters as much as their times. The last test covers the texts and the median
 * made from such records.
 */
#include "record/FrameIntervals.h"
#include "record/RunCollector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FrameIntervals, CountsMedianPercentileLargestAndLongIntervals)
{
    struct Case {
        const char* what;
        std::vector<int64_t> intervalsUs;
        FrameStats want;  // canvas fields unused
    };
    // Ranks are rounded up: of four intervals the median is the 2nd and the 99th percentile the
    // 4th. Both are cut to a step, 16667 us to 16.66 ms, while the largest stays exact at 16.675.
    // The limits are strict and use exact values: of 50000, 50001, 100000 and 100001 us, three are
    // over 50 ms and one is over 100 ms.
    const Case cases[] = {
        {"one frame has no interval", {}, {1, 0, 0, 0, 0, 0, "", 0, 0}},
        {"steady", {20000, 20000, 20000}, {4, 20, 20, 20, 0, 0, "", 0, 0}},
        {"median by nearest rank, even count", {1000, 2000, 3000, 4000}, {5, 2, 4, 4, 0, 0, "", 0, 0}},
        {"to 10 us below", {16667, 16667, 16675}, {4, 16.66, 16.67, 16.675, 0, 0, "", 0, 0}},
        {"50 ms is not over 50 ms", {50000, 50001, 100000, 100001}, {5, 50, 100, 100.001, 3, 1, "", 0, 0}},
        {"coarser beyond 200 ms", {1000, 250000, 900123}, {4, 250, 900, 900.123, 2, 2, "", 0, 0}},
        {"beyond 10 s the largest stands for them", {12000000, 15000000}, {3, 15000, 15000, 15000, 2, 2, "", 0, 0}},
    };
    // One object serves all cases, so clearing must also forget the last frame, or the next case
    // would begin with an interval too many.
    FrameIntervals frames;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frames.Clear();
        // Starts away from zero: a first frame wrongly measured from 0 would show up as an
        // interval of 5 s.
        int64_t t = 5000000;
        frames.Frame(t);
        for (int64_t us : c.intervalsUs)
            frames.Frame(t += us);
        const FrameStats got = frames.Stats();
        EXPECT_EQ(got.Frames, c.want.Frames);
        EXPECT_DOUBLE_EQ(got.MedianMs, c.want.MedianMs);
        EXPECT_DOUBLE_EQ(got.P99Ms, c.want.P99Ms);
        EXPECT_DOUBLE_EQ(got.MaxMs, c.want.MaxMs);
        EXPECT_EQ(got.Over50Ms, c.want.Over50Ms);
        EXPECT_EQ(got.Over100Ms, c.want.Over100Ms);
    }
}

TEST(FrameIntervals, ThePercentileSeesTheSlowestHundredth)
{
    // Of 1000 intervals the percentile is the 990th in order of size. With 989 fast ones it falls
    // on the first slow one, 30 ms; with 990 fast ones it is still 2 ms. One interval decides.
    FrameIntervals frames;
    int64_t t = 0;
    frames.Frame(t);
    for (int i = 0; i < 1000; ++i)
        frames.Frame(t += i < 989 ? 2000 : 30000);  // 11 of 1000 slow
    EXPECT_DOUBLE_EQ(frames.Stats().P99Ms, 30);
    frames.Clear();
    frames.Frame(t = 0);
    for (int i = 0; i < 1000; ++i)
        frames.Frame(t += i < 990 ? 2000 : 30000);  // 10 of 1000: the 990th is still fast
    EXPECT_DOUBLE_EQ(frames.Stats().P99Ms, 2);
    EXPECT_DOUBLE_EQ(frames.Stats().MaxMs, 30);
}

class Collector : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.BackgroundName = "Wald";
        c.Begin(settings, {1000000, 3600}, kStart);
    }
    // Not zero, so that a time recorded without subtracting the start would be wrong by 40 s.
    static constexpr int64_t kStart = 40000;  // the stopwatch at the start
    RunSettings settings;
    RunCollector c;
    AlertnessResult result;
};

TEST_F(Collector, FiguresGetTheTimeOfTheFrameThatShowedThemAndHitsTheirReaction)
{
    c.FrameDone(kStart + 16, 16000);
    // Carries no time: the figure counts as shown when the next frame is done, here at 1005. The
    // hit at 1317 then took 1317 - 1005 = 312 ms, and the frame at 1021 changes nothing.
    c.FigureShown(1);
    c.FrameDone(kStart + 1005, 1005000);  // the frame that showed it
    c.FrameDone(kStart + 1021, 1021000);
    c.Hit(kStart + 1317);
    c.FalseAlarm(kStart + 2000);
    c.FigureShown(2);
    c.FrameDone(kStart + 4100, 4100000);
    // The miss is dated by its figure, 4100, not by the moment it was noticed.
    c.Miss();
    c.FigureShown(2);
    // With no frame done yet, the figure gets the time of the hit itself and a reaction of 0. The
    // frame at 7010 must not date it again.
    c.Hit(kStart + 7000);  // before its frame was done: shown then all the same
    c.FrameDone(kStart + 7010, 7010000);
    c.FigureShown(3);  // switched off by key A while shown, then a new one
    c.FrameDone(kStart + 8000, 8000000);
    // A new figure while the last has had neither hit nor miss closes that one as unanswered, at
    // its own time of 8000.
    c.FigureShown(3);
    c.FrameDone(kStart + 9000, 9000000);
    c.FalseAlarm(kStart + 9100);
    c.Hit(kStart + 9250);  // a hit after a false alarm answers the figure shown

    const RunRecord r = c.Snapshot(RunEnd::Open, {1010000, 3600}, kStart + 10000, result);
    // Events stand in the order of their own times. The last hit belongs to the figure of 9000 and
    // so comes before the false alarm of 9100, although it happened after it. Where there is no
    // reaction the value is -1, and a false alarm has position 0.
    const std::vector<AlertnessEvent> want = {
        {AlertnessEventKind::Hit, 1005, 1, 312},     {AlertnessEventKind::FalseAlarm, 2000, 0, -1},
        {AlertnessEventKind::Miss, 4100, 2, -1},     {AlertnessEventKind::Hit, 7000, 2, 0},
        {AlertnessEventKind::Unanswered, 8000, 3, -1}, {AlertnessEventKind::Hit, 9000, 3, 250},
        {AlertnessEventKind::FalseAlarm, 9100, 0, -1},
    };
    EXPECT_EQ(r.AlertnessEvents, want);
    // The middle one of the reactions 0, 250 and 312.
    EXPECT_EQ(r.Summary.MedianReactionMs, 250);
    EXPECT_EQ(r.Summary.DurationMs, 10000);
    EXPECT_EQ(r.Summary.Frames.Frames, 7);
    EXPECT_EQ(r.Summary.Settings.BackgroundName, "Wald");
}

TEST_F(Collector, ChangesAndEntriesInTimeIntoTheRunAndNothingOutsideARun)
{
    c.Change(kStart + 1500, ChangeKind::Speed, 6);
    c.SequenceEntry(kStart + 0, "a.json", 30);
    // Set after the run has begun, and still part of its settings at the end.
    c.SetSequenceFile("x.seq");
    c.Change(kStart + 2500, ChangeKind::Background, 4, "Meer");
    c.SetCanvas("Raster", 1920, 1080);
    result.Hits = 3;
    // The alertness figures are not collected but handed in with this call, so the 3 hits set just
    // before must appear in the record.
    const RunRecord end = c.End(RunEnd::PresentationTime, {1062000, 3600}, kStart + 62000, result);
    EXPECT_EQ(end.Changes, (std::vector<RunChange>{{1500, ChangeKind::Speed, 6, ""},
                                                   {2500, ChangeKind::Background, 4, "Meer"}}));
    EXPECT_EQ(end.SequenceEntries, (std::vector<SequenceEntryPlayed>{{0, "a.json", 30}}));
    EXPECT_EQ(end.Summary.Settings.SequenceFile, "x.seq");
    EXPECT_EQ(end.Summary.How, RunEnd::PresentationTime);
    EXPECT_EQ(end.Summary.End, (WallTime{1062000, 3600}));
    EXPECT_EQ(end.Summary.Alertness.Hits, 3);
    EXPECT_EQ(end.Summary.Frames.CanvasHost, "Raster");
    EXPECT_EQ(end.Summary.Frames.CanvasWidth, 1920);

    EXPECT_FALSE(c.Active());
    // These calls fall between two runs. They must be ignored, and the next run must hold neither
    // them nor anything of the one before.
    c.Change(kStart + 70000, ChangeKind::Speed, 7);
    c.FigureShown(1);
    c.FalseAlarm(kStart + 70000);
    c.Begin(settings, {2000000, 3600}, kStart + 80000);
    const RunRecord next = c.Snapshot(RunEnd::Open, {2000000, 3600}, kStart + 80000, result);
    EXPECT_TRUE(next.Changes.empty());
    EXPECT_TRUE(next.SequenceEntries.empty());
    EXPECT_TRUE(next.AlertnessEvents.empty());
    EXPECT_EQ(next.Summary.Frames.Frames, 0);
}

TEST(RunRecordTexts, LocalTimesMediansAndNames)
{
    struct Time {
        WallTime t;
        const char* want;
    };
    // Milliseconds are dropped downwards, so -1 ms is the last second of 1969 and not 1970. The
    // offset is in seconds and may be negative with a part of an hour: -9000 s is -02:30, which
    // makes 09:15:30 UTC into 06:45:30.
    const Time times[] = {
        {{1797844530000, 3600}, "2026-12-21T10:15:30+01:00"},
        {{1797844530999, -9000}, "2026-12-21T06:45:30-02:30"},
        {{0, 0}, "1970-01-01T00:00:00+00:00"},
        {{-1, 0}, "1969-12-31T23:59:59+00:00"},
        {{951782400000, 0}, "2000-02-29T00:00:00+00:00"},
    };
    for (const Time& t : times)
        EXPECT_EQ(FormatLocalTime(t.t), t.want);
    // 23:30 UTC on the 20th is already 00:30 on the 21st at an offset of one hour.
    EXPECT_EQ(LocalDate({1797805800000 + 3600000, 3600}), "2026-12-21");

    using K = AlertnessEventKind;
    // Without a hit there is no median, which is not the same as 0, a reaction that can really
    // occur.
    EXPECT_EQ(MedianReactionMs({}), std::nullopt);
    EXPECT_EQ(MedianReactionMs({{K::Miss, 0, 1, -1}, {K::FalseAlarm, 0, 0, -1}}), std::nullopt);
    // With an even number of hits the two middle ones are averaged, (300 + 500) / 2 = 400, unlike
    // the frame intervals, which take a rank. Misses do not count, and the hits need not come
    // sorted.
    EXPECT_EQ(MedianReactionMs({{K::Hit, 0, 1, 500}, {K::Miss, 0, 1, -1}, {K::Hit, 0, 1, 300}}), 400);
    EXPECT_EQ(MedianReactionMs({{K::Hit, 0, 1, 500}, {K::Hit, 0, 1, 301}, {K::Hit, 0, 1, 900}}), 500);
}

}  // namespace
