/*
 * Drives runs frame by frame on a fake stopwatch and compares what lands in the database with what
 * the test saw on the form. `clock.now` is the one source of time: RunUntil() moves it 20 ms per
 * game loop pass, the wall clock follows it and key stamps are given in it, so recorded times can
 * be worked out exactly. The form records into its own database or through a writer that a test
 * puts into the seams; the file is then reopened with RecordStore, once the form is gone or the
 * writer flushed. The last test checks the conversion of input stamps alone.
 */
#include "FormFixture.h"
#include "window/WindowRecord.h"
#include "support/FollowingClocks.h"
#include "support/LatchedRunStore.h"

#include "keys/InputClock.h"
#include "widgets/TComboBox.h"
#include "widgets/TRadioGroup.h"
#include "engine/StimulusEngine.h"
#include "record/IRecordClock.h"
#include "record/RecordStore.h"
#include "record/RecordWriter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSlider>
#include <QThread>

namespace {

class Recorded : public Form {
protected:
    void SetUp() override
    {
        Form::SetUp();
        seams.RecordClock = &wall;
        seams.InputClock = &stamps;
        // A start other than zero: a time stored without subtracting the run's start would be off
        // by at least this much.
        clock.now = 50000;
    }
    // The form goes first, while `wall` and `stamps` still exist: as members of this class they
    // die before the base's `form`, which reaches them through the seams.
    void TearDown() override { form.reset(); }

    // A key pressed at stopwatch time `at`, as the platform delivers it.
    void PressAt(int key, int64_t at)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        press.setTimestamp(ulong(at));
        QApplication::sendEvent(form.get(), &press);
    }
    // Frame passes of 20 ms until `done` (at most `ms`); true when it came.
    bool RunUntil(const std::function<bool()>& done, int64_t ms = 10000)
    {
        // `done` is asked before each pass, so a condition that already holds takes no time. With
        // a `done` that returns false this just lets time go by: 100 ms are five passes.
        for (int64_t t = 0; t < ms && !done(); t += 20) {
            clock.now += 20;
            form->GameLoopPass();
        }
        return done();
    }
    // The runs in the window's database, oldest first, once the window has gone.
    std::vector<RunRecord> RunsAfterTheWindow()
    {
        // Taken before the form goes, as its record goes with it.
        const QString path = form->Record().RecordFilePath();
        form.reset();
        StoreReport report;
        auto store = RecordStore::Open(path.toStdString(), report);
        std::vector<RunRecord> runs;
        // A database that cannot be opened counts as one without runs.
        if (!store)
            return runs;
        std::vector<RunSummary> list = store->ListRuns();
        // ListRuns() gives the newest first, hence the walk from the back.
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            runs.push_back(*store->LoadRun(it->Id));
        return runs;
    }

    FollowingClock wall{clock};
    StampIsStopwatch stamps;
};

TEST_F(Recorded, AnAlertnessRunHasTheResultBoxsFiguresAndExactReactionTimes)
{
    TForm1& f = Make();
    f.RadioGroupAlertness->SetItemIndex(1);  // the star
    f.btnStartStopClick();
    const int64_t start = clock.now;
    const TAlertnessState& a = f.Engine().AlertnessVars;
    const auto shown = [&a] { return a.IsVisible; };
    const auto gone = [&a] { return !a.IsVisible; };

    ASSERT_TRUE(RunUntil(shown));
    const int64_t first = clock.now;  // the frame that showed it
    RunUntil([] { return false; }, 100);
    // Handled when the clock is at first + 100, but recorded with 87: the reaction is counted from
    // the key's stamp, not from when the form got to it.
    PressAt(Qt::Key_Space, first + 87);
    ASSERT_EQ(a.TotalHits, 1);

    // The hit has taken the star away, so this waits for the next one.
    ASSERT_TRUE(RunUntil(shown));
    const int64_t second = clock.now;
    // The clock still stands at `second`; the 452 ms come from the stamp alone.
    PressAt(Qt::Key_Space, second + 452);  // the key came before this frame
    ASSERT_EQ(a.TotalHits, 2);

    ASSERT_TRUE(RunUntil(shown));
    const int64_t third = clock.now;
    ASSERT_TRUE(RunUntil(gone));
    ASSERT_EQ(a.TotalMisses, 1);
    RunUntil([] { return false; }, 200);
    const int64_t falseAlarm = clock.now - 7;
    PressAt(Qt::Key_Space, falseAlarm);
    ASSERT_EQ(a.TotalFalseAlarms, 1);
    RunUntil([] { return false; }, 100);
    const int64_t stop = clock.now;
    PressAt(Qt::Key_Escape, stop);
    ASSERT_EQ(dialogs.messages.size(), 1);
    const QString box = dialogs.messages[0];
    // Read now, as RunsAfterTheWindow() destroys the form and leaves `f` and `a` dangling.
    const int speed = f.TrackBarSpeed->value();
    const QString kind = f.ComboSprite->itemText(f.ComboSprite->ItemIndex());

    const std::vector<RunRecord> runs = RunsAfterTheWindow();
    ASSERT_EQ(runs.size(), 1u);
    const RunSummary& s = runs[0].Summary;
    EXPECT_EQ(QString::fromStdString(s.Alertness.Text), box);
    EXPECT_TRUE(box.contains(QStringLiteral("Erreichte Position: %1 / %2").arg(s.Alertness.Position).arg(s.Alertness.MaxSteps)));
    EXPECT_TRUE(box.contains(QStringLiteral("Reaktionen: %1").arg(s.Alertness.Hits)));
    EXPECT_TRUE(box.contains(QStringLiteral("Ausgelassen: %1").arg(s.Alertness.Misses)));
    EXPECT_TRUE(box.contains(QStringLiteral("Fehlreaktionen: %1").arg(s.Alertness.FalseAlarms)));
    EXPECT_EQ(s.Alertness.Hits, 2);
    EXPECT_EQ(s.Alertness.Misses, 1);
    EXPECT_EQ(s.Alertness.FalseAlarms, 1);
    EXPECT_EQ(s.Alertness.Position, 3);
    EXPECT_EQ(s.Alertness.Mode, 1);
    // Hits and the miss carry the time at which the star was shown, not that of the key or of its
    // going; the false alarm carries the key's. The reaction is -1 where there is none.
    const std::vector<AlertnessEvent> want = {
        {AlertnessEventKind::Hit, first - start, 1, 87},
        {AlertnessEventKind::Hit, second - start, 2, 452},
        {AlertnessEventKind::Miss, third - start, 3, -1},
        {AlertnessEventKind::FalseAlarm, falseAlarm - start, 0, -1},
    };
    EXPECT_EQ(runs[0].AlertnessEvents, want);
    // The median of 87 and 452, (87 + 452) / 2; the miss and the false alarm do not count.
    EXPECT_EQ(s.MedianReactionMs, 269.5);

    EXPECT_EQ(s.How, RunEnd::Esc);
    EXPECT_EQ(s.Start, (WallTime{FollowingClock::kEpochMs + start, 3600}));
    EXPECT_EQ(s.End, (WallTime{FollowingClock::kEpochMs + stop, 3600}));
    EXPECT_EQ(s.DurationMs, stop - start);
    EXPECT_EQ(s.Settings.Profile.alertness_index, 1);
    EXPECT_EQ(s.Settings.Profile.speed, speed);
    EXPECT_EQ(QString::fromStdString(s.Settings.SpriteKindName), kind);
    // The passes are all 20 ms apart, so the count is the duration over 20, and median and maximum
    // are both 20.
    EXPECT_EQ(s.Frames.Frames, (stop - start) / 20);
    EXPECT_EQ(s.Frames.MedianMs, 20);
    EXPECT_EQ(s.Frames.MaxMs, 20);
    EXPECT_EQ(s.Frames.CanvasHost, "Raster");
    EXPECT_EQ(s.Frames.CanvasWidth, 1920);
    EXPECT_EQ(s.Frames.CanvasHeight, 1080);
}

TEST_F(Recorded, KeysThatChangeTheRunAreRecordedAtTheirTimes)
{
    TForm1& f = Make();
    // One below the top: the first Plus has room to raise the speed, and the second, further down,
    // changes nothing.
    f.TrackBarSpeed->setValue(f.TrackBarSpeed->maximum() - 1);
    f.btnStartStopClick();
    const int64_t start = clock.now;
    struct Press {
        int key;
        ChangeKind what;
        std::function<int32_t()> value;
    };
    const Press presses[] = {
        {Qt::Key_Right, ChangeKind::Background, [&f] { return f.ComboBackground->ItemIndex(); }},
        {Qt::Key_Down, ChangeKind::SpriteKind, [&f] { return f.ComboSprite->ItemIndex(); }},
        {Qt::Key_Plus, ChangeKind::Speed, [&f] { return f.TrackBarSpeed->value(); }},
        {Qt::Key_M, ChangeKind::Number, [&f] { return f.TrackBarNumberOfSprites->value(); }},
        {Qt::Key_V, ChangeKind::Verfolger, [&f] { return f.checkboxVerfolger->isChecked(); }},
        {Qt::Key_Z, ChangeKind::TimeOverlay, [&f] { return f.checkboxZeit->isChecked(); }},
        {Qt::Key_A, ChangeKind::Alertness, [&f] { return f.RadioGroupAlertness->ItemIndex(); }},
        {Qt::Key_Left, ChangeKind::Background, [&f] { return f.ComboBackground->ItemIndex(); }},
    };
    std::vector<RunChange> want;
    for (const Press& p : presses) {
        RunUntil([] { return false; }, 500);
        // The key is stamped 3 ms before it is handled, and the stamp is what counts: the first
        // change lies at 500 - 3 = 497 ms, the second at 997.
        const int64_t at = clock.now - 3;
        PressAt(p.key, at);
        std::string name;
        if (p.what == ChangeKind::Background)
            name = f.ComboBackground->itemText(f.ComboBackground->ItemIndex()).toStdString();
        if (p.what == ChangeKind::SpriteKind)
            name = f.ComboSprite->itemText(f.ComboSprite->ItemIndex()).toStdString();
        want.push_back({at - start, p.what, p.value(), name});
    }
    // Keys that change nothing leave nothing: the speed at its top, help, a
    // letter of no command.
    dialogs.onMessage = [](const QString&) {};
    for (int key : {Qt::Key_Plus, Qt::Key_H, Qt::Key_Q})
        PressAt(key, clock.now);
    PressAt(Qt::Key_Escape, clock.now);
    // With no run, keys change nothing that is recorded.
    f.TrackBarSpeed->setValue(1);

    const std::vector<RunRecord> runs = RunsAfterTheWindow();
    ASSERT_EQ(runs.size(), 1u);
    // Compared as a whole, so an extra entry from the idle keys or from the speed set after the
    // run would show.
    EXPECT_EQ(runs[0].Changes, want);
    EXPECT_EQ(runs[0].Changes[0].Value, 1) << "the background chooser moved on from the first";
}

TEST_F(Recorded, ASequenceRunRecordsEachEntryAndIsCheckpointedEveryTenSeconds)
{
    for (int speed : {2, 3})
        WriteFile(QStringLiteral("Profile/p%1.json").arg(speed), QStringLiteral("{\"speed\":%1}").arg(speed).toUtf8());
    // Played as p2 for 4 s, p3 for 7 s and p2 again at about 11 s; the missing file is passed over
    // without its 9 s. The checkpoint at 10 s thus falls between the second and the third entry.
    const QString sequence =
        WriteFile("Profile/Montag, früh.seq",
                  R"({"playlist":[{"file":"p2.json","duration":4},{"file":"missing.json","duration":9},)"
                  R"({"file":"p3.json","duration":7}]})");
    const QString profile = WriteFile("Profile/start.json", "{\"count\":12}");
    RecordWriter writer(RecordWriter::DatabaseAt(dir.filePath("Protokoll.sqlite").toStdString()), nullptr);
    seams.Record = &writer;
    TForm1& f = Make();
    dialogs.openAnswer = profile;
    f.btnLoadProfile->click();
    dialogs.openAnswer = sequence;
    f.btnLoadSequence->click();
    // Loading the sequence starts the run; no start click is needed.
    ASSERT_TRUE(f.Engine().IsRunning);
    const int64_t start = clock.now;

    std::vector<SequenceEntryPlayed> want = {{0, "p2.json", 4}};
    int speed = f.TrackBarSpeed->value();
    while (clock.now - start < 12500) {
        // One pass at a time, so that clock.now is the very frame in which the speed, and with it
        // the entry, changed.
        RunUntil([] { return false; }, 20);
        if (f.TrackBarSpeed->value() != speed) {
            speed = f.TrackBarSpeed->value();
            want.push_back({clock.now - start, speed == 2 ? "p2.json" : "p3.json", speed == 2 ? 4 : 7});
        }
    }
    ASSERT_EQ(want.size(), 3u);  // p2, p3, p2 again
    // The checkpoint at 10 s is in the file while the run goes on.
    writer.Flush();
    {
        StoreReport report;
        auto store = RecordStore::Open(dir.filePath("Protokoll.sqlite").toStdString(), report);
        ASSERT_TRUE(store);
        const std::vector<RunSummary> runs = store->ListRuns();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].How, RunEnd::Open);
        EXPECT_GE(runs[0].DurationMs, 10000);
        EXPECT_LT(runs[0].DurationMs, 10100);
        const std::vector<SequenceEntryPlayed> before(want.begin(), want.begin() + 2);
        EXPECT_EQ(store->LoadRun(runs[0].Id)->SequenceEntries, before) << "the third came after the checkpoint";
    }
    f.timerdarbietungbeenden();
    // Writing goes on behind the run, so the end is sure to be in the file only after this.
    writer.Flush();

    StoreReport report;
    auto store = RecordStore::Open(dir.filePath("Protokoll.sqlite").toStdString(), report);
    ASSERT_TRUE(store);
    const std::optional<RunRecord> run = store->LoadRun(store->ListRuns().at(0).Id);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->SequenceEntries, want);
    EXPECT_EQ(run->Summary.How, RunEnd::PresentationTime);
    EXPECT_EQ(QString::fromStdString(run->Summary.Settings.SequenceFile), sequence);
    EXPECT_EQ(QString::fromStdString(run->Summary.Settings.ProfileFile), profile);
    EXPECT_EQ(run->Summary.Settings.Profile.count, 12) << "the settings at the start";
    EXPECT_TRUE(run->Changes.empty()) << "entries are not key changes";
    // The form still refers to `writer`, a local that is gone before TearDown() runs.
    form.reset();
}

TEST_F(Recorded, EveryWayARunEndsIsRecorded)
{
    TForm1& f = Make();
    struct Way {
        RunEnd how;
        std::function<void()> stop;
    };
    // Closing comes last because it destroys the form. The third way, a second click on the start
    // button, is recorded as Esc too.
    const Way ways[] = {
        {RunEnd::Esc, [this] { PressAt(Qt::Key_Escape, clock.now); }},
        {RunEnd::PresentationTime, [&f] { f.timerdarbietungbeenden(); }},
        {RunEnd::Esc, [&f] { f.btnStartStopClick(); }},
        {RunEnd::Closed, [this] { form.reset(); }},
    };
    const QString path = f.Record().RecordFilePath();
    for (const Way& w : ways) {
        form->btnStartStopClick();
        RunUntil([] { return false; }, 200);
        w.stop();
    }
    StoreReport report;
    auto store = RecordStore::Open(path.toStdString(), report);
    ASSERT_TRUE(store);
    std::vector<RunSummary> runs = store->ListRuns();
    ASSERT_EQ(runs.size(), std::size(ways));
    std::reverse(runs.begin(), runs.end());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].How, ways[i].how) << i;
        EXPECT_EQ(runs[i].DurationMs, 200) << i;
    }
}

TEST_F(Recorded, NoFrameWaitsForASlowDisk)
{
    LatchedRunStore store;
    // Holds the writer's first write until store.Open() below.
    store.closed = true;
    // Declared after `store`, so it is destroyed first, while the store it writes to still exists.
    RecordWriter writer(store.Opener(), nullptr);
    seams.Record = &writer;
    TForm1& f = Make();
    f.btnStartStopClick();
    ASSERT_TRUE(store.WaitUntilHeld());  // the run's row is being made, and stuck
    int passes = 0;
    for (; passes < 1750; ++passes) {  // 35 s: three checkpoints, all waiting behind the first
        clock.now += 20;
        f.GameLoopPass();
    }
    PressAt(Qt::Key_Escape, clock.now);
    EXPECT_FALSE(f.Engine().IsRunning);
    {
        // Another thread changes these fields, hence the mutex; the block gives it back before the
        // writer has to go on.
        std::lock_guard lock(store.mutex);
        EXPECT_EQ(store.held, 1) << "the first write is still held, the frames ran all the same";
        EXPECT_TRUE(store.begun.empty());
        EXPECT_FALSE(store.timedOut);
    }
    store.Open();
    writer.Flush();
    std::lock_guard lock(store.mutex);
    ASSERT_EQ(store.begun.size(), 1u);
    ASSERT_EQ(store.saved.size(), 1u) << "of the snapshots that waited, only the last one is written";
    EXPECT_EQ(store.saved[0].second.Summary.How, RunEnd::Esc);
    // The last snapshot counts all 1750 passes, so leaving out the ones before it loses nothing.
    EXPECT_EQ(store.saved[0].second.Summary.Frames.Frames, passes);
    form.reset();
}

TEST_F(Recorded, TroubleWithTheDatabaseIsToldOnceAndRunsGoOn)
{
    struct Case {
        const char* what;
        std::function<QString(const QString& folder)> prepare;  // the database path
        const char* says;
        bool recorded;
    };
    const Case cases[] = {
        {"a damaged file",
         [this](const QString& folder) { return WriteFile(folder + "/Protokoll.sqlite", QByteArray(4000, '#')); },
         "beschädigt", true},
        {"a folder that cannot be made",
         [this](const QString& folder) {
             WriteFile(folder + "/blocker", "x");
             return dir.filePath(folder + "/blocker/Protokoll.sqlite");
         },
         "nicht geschrieben", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's name serves as its folder, so the cases share no files.
        seams.RecordFile = c.prepare(c.what);
        dialogs.messages.clear();
        dialogs.errors.clear();
        TForm1& f = Make();
        f.btnStartStopClick();  // the first run opens the database, at once
        f.Record().FlushRecord();        // opened, and the report on its way
        RunUntil([] { return false; }, 100);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << "not during the run";
        PressAt(Qt::Key_Escape, clock.now);
        QCoreApplication::processEvents();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].contains(c.says)) << dialogs.messages[0].toStdString();
        EXPECT_TRUE(dialogs.messages[0].contains(seams.RecordFile)) << dialogs.messages[0].toStdString();
        // The fake dialogs note an error in both lists; equal lists mean that the one message was
        // an error.
        EXPECT_EQ(dialogs.errors, dialogs.messages) << "an error box";
        for (int run = 0; run < 2; ++run) {
            f.btnStartStopClick();
            RunUntil([] { return false; }, 100);
            ASSERT_TRUE(f.Engine().IsRunning);
            PressAt(Qt::Key_Escape, clock.now);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(dialogs.messages.size(), 1) << "told once";
        // One run above and two in the loop. The damaged file gives way to a new one that takes
        // all three; where no file can be made, the database does not open and the list is empty.
        EXPECT_EQ(RunsAfterTheWindow().size(), c.recorded ? 3u : 0u);
    }
}

TEST_F(Recorded, ShowingTheWindowOpensTheDatabaseAfterTheFirstPaint)
{
    TForm1& f = Make();
    const QString path = f.Record().RecordFilePath();
    EXPECT_EQ(path, dir.filePath("Protokoll.sqlite"));
    QCoreApplication::processEvents();
    f.Record().FlushRecord();  // waits for an opening under way
    EXPECT_FALSE(QFileInfo::exists(path)) << "nothing before the window is shown";
    f.show();
    // Waits up to about 10 s, 2000 times 5 ms, since the file appears some time after the window
    // is shown.
    for (int i = 0; i < 2000 && !QFileInfo::exists(path); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_TRUE(QFileInfo::exists(path));

    // NoRecord wins over a named file: the path is empty and a run leaves nothing behind.
    seams.NoRecord = true;
    seams.RecordFile = dir.filePath("none.sqlite");
    form.reset();
    TForm1& off = Make();
    EXPECT_TRUE(off.Record().RecordFilePath().isEmpty());
    off.show();
    off.btnStartStopClick();
    RunUntil([] { return false; }, 100);
    off.StopSimulation();
    // Gone first, so that anything still to be written would be on disk before the check.
    form.reset();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("none.sqlite")));
}

TEST(InputClock, StampsBecomeStopwatchTimesByTheLeastDelayedEvent)
{
    FakeStopwatch stopwatch;
    InputClock input(stopwatch);
    struct Event {
        int64_t now;       // the stopwatch when the event is handled
        uint64_t stamp;    // its time stamp
        int64_t want;
    };
    // One InputClock takes the rows in turn, so their order matters. The figures follow from an
    // offset, stamp minus stopwatch: 905000 - 5000 = 900000, so 905090 becomes 5090. 907003 would
    // give 7003, later than now, so the offset grows to 900003 and 907400 becomes 7397. After the
    // restart it is 1200 - 9000 = -7800, and 1240 becomes 9040.
    const Event events[] = {
        {1000, 0, 1000},            // no stamp: now
        {5000, 905000, 5000},       // the first: taken as undelayed
        {5100, 905090, 5090},       // 10 ms late
        {6000, 905990, 5990},
        {7000, 907003, 7000},       // less delayed than the first: the offset moves by 3 ms
        {7500, 907400, 7397},       // ... and later events follow it
        {9000, 1200, 9000},         // the input clock started over
        {9050, 1240, 9040},
    };
    for (const Event& e : events) {
        stopwatch.now = e.now;
        EXPECT_EQ(input.StopwatchTimeOf(e.stamp), e.want) << e.now;
    }
}

}  // namespace
