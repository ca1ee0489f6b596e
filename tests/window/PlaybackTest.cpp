/*
 * Plays sequences of profiles through the main window with a clock and dialogs the tests control.
 * Loading a sequence reports its number of entries, starts a run if none is under way and applies
 * the first profile; the frame loop then moves on as each duration runs out. The tests write a
 * sequence into the profile folder, load it by the button or through Profiles(), drive frames with
 * RunFor and read from the speed slider which entry is shown. Messages that arise inside a frame
 * wait for the event loop, so tests expecting them call processEvents before looking.
 */
#include "FormFixture.h"

#include "widgets/TComboBox.h"
#include "widgets/TRadioGroup.h"
#include "engine/StimulusEngine.h"
#include "window/PanelProfiles.h"
#include "profiles/SequencePlayer.h"

#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

// Sequences of profiles that differ in their speed, so the speed tells
// which entry is shown.
class Playback : public Form {
protected:
    void SetUp() override
    {
        Form::SetUp();
        // The speeds 2, 3 and 4 all differ from the panel's start value of 5, so a reading of 5
        // means that no entry has been applied.
        for (int speed : {2, 3, 4})
            WriteFile(QStringLiteral("Profile/p%1.json").arg(speed),
                      QStringLiteral("{\"speed\":%1}").arg(speed).toUtf8());
    }
    // Each call writes the same s.seq and so replaces the sequence before it. The file lies in the
    // profile folder, beside the profiles its entries name.
    QString Sequence(const QByteArray& json) { return WriteFile("Profile/s.seq", json); }

    // Runs `passes` frame-loop passes of 20 ms from an empty message list;
    // true when a message box opened while a pass was under way.
    bool PassesShowAMessage(int passes)
    {
        // Both flags are shared with the message hook: inPass is true only while GameLoopPass
        // runs, and shownInsidePass stays true once a box has opened during a pass, whatever later
        // boxes do.
        bool inPass = false;
        bool shownInsidePass = false;
        dialogs.onMessage = [&](const QString&) { shownInsidePass = shownInsidePass || inPass; };
        dialogs.messages.clear();
        for (int i = 0; i < passes; ++i) {
            // The clock moves before the pass, so each pass sees 20 ms gone by; 60 passes make 1.2
            // s, enough to cross the end of a 1 s entry.
            clock.now += 20;
            inPass = true;
            form->GameLoopPass();
            inPass = false;
        }
        // The hook holds references to this function's locals and must be gone before they are;
        // messages that open later are still listed, but no longer judged here.
        dialogs.onMessage = nullptr;
        return shownInsidePass;
    }
    int Speed() const { return form->TrackBarSpeed->value(); }
    StimulusEngine& E() { return form->Engine(); }

    // Loads through the button, as the operator does.
    void LoadByButton(const QString& path)
    {
        // The answer must stand before the click, because the dialog is asked for and answered
        // within it.
        dialogs.openAnswer = path;
        form->btnLoadSequence->click();
    }
};

// Entry one ends at 10 s and entry two at 30 s of run time. The checks stand close to both sides
// of each change: 9.94 s and 10.02 s, then 29.92 s and 30.08 s. The slack of a few 20 ms frames
// allows for the change falling on a frame, not on the exact moment.
TEST_F(Playback, EntriesPlayForTheirDurationsAndRepeatFromTheFirst)
{
    TForm1& f = Make();
    LoadByButton(Sequence(R"({"playlist":[{"file":"p2.json","duration":10},{"file":"p3.json","duration":20}]})"));
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0].initialDir, dir.path() + "/Profile");
    EXPECT_EQ(dialogs.opened[0].filter, "Sequenz-Dateien (*.seq)|*.seq|Alle Dateien|*.*");
    EXPECT_EQ(dialogs.opened[0].title, "Automatisierte Sequenz laden");
    EXPECT_EQ(dialogs.messages, QStringList({"2 Einträge in der Sequenz geladen. Start!"}));
    ASSERT_TRUE(E().IsRunning);  // started as the Start button does
    EXPECT_TRUE(E().FPlaylistActive);
    EXPECT_EQ(Speed(), 2);

    RunFor(f, 9940);
    EXPECT_EQ(Speed(), 2);
    RunFor(f, 80);
    EXPECT_EQ(Speed(), 3);
    RunFor(f, 19900);
    EXPECT_EQ(Speed(), 3);
    RunFor(f, 160);
    EXPECT_EQ(Speed(), 2);  // and again from the first
    EXPECT_EQ(f.Profiles().Playlist().FPlaylistIndex, 0);
}

// The two middle entries ask for 5 s each, so had either been waited for, p4 would not show at
// 5.04 s. The second one names a file that exists, but only by way of a folder part, and is
// treated as missing.
TEST_F(Playback, MissingProfilesArePassedOverInTheSameFrame)
{
    TForm1& f = Make();
    f.Profiles().LoadPlaylistFromJSON(Sequence(R"({"playlist":[{"file":"p2.json","duration":5},{"file":"fehlt.json",)"
                                    R"("duration":5},{"file":"../p3.json","duration":5},{"file":"p4.json",)"
                                    R"("duration":5}]})"));
    EXPECT_EQ(Speed(), 2);
    RunFor(f, 5040);
    EXPECT_EQ(Speed(), 4);  // the missing one and the one with a folder part cost no time
    // The change comes at about 5 s, so p4 has lost at most a few frames of its own 5 s: about
    // 4.96 s are left.
    EXPECT_GT(E().FPlaylistTimer, 4.9);
    // Run time is now 10.14 s, just past p4's end, and the round begins again. Only the message of
    // the load was shown, as entries passed over are not reported while others play.
    RunFor(f, 5100);
    EXPECT_EQ(Speed(), 2);
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(Playback, AFolderPartNeverReachesAFileOutsideTheProfileFolder)
{
    // A profile beside the profile folder, and the same name inside it.
    WriteFile("outside.json", "{\"speed\":17}");
    TForm1& f = Make();
    // The last name reaches the sequence file as two backslashes, which JSON reads as one. Speed
    // 17 would show that the file outside was applied; the start value 5 shows that nothing was.
    for (const char* name : {"../outside.json", "/etc/passwd", "sub/../../outside.json", "..\\\\outside.json"}) {
        dialogs.messages.clear();
        f.Profiles().LoadPlaylistFromJSON(Sequence(QByteArray(R"({"playlist":[{"file":")") + name + R"(","duration":5}]})"));
        EXPECT_EQ(Speed(), 5) << name;
        EXPECT_EQ(dialogs.messages.size(), 2) << name;  // loaded, then none found
        // A sequence without a usable profile still starts the run, so it is stopped here to let
        // each name begin from a standing panel.
        f.StopSimulation();
    }
    // Plain names, non-ASCII ones too, work as before.
    WriteFile(QStringLiteral("Profile/Übung ä.json"), "{\"speed\":6}");
    f.Profiles().LoadPlaylistFromJSON(Sequence(R"({"playlist":[{"file":"Übung ä.json","duration":5}]})"));
    EXPECT_EQ(Speed(), 6);
}

// A profile folder copied from a system that ignores letter case.
TEST_F(Playback, ANameThatDiffersOnlyInCaseFindsTheProfile)
{
    // RUHIG.json and Ruhig.json must be two files, so this needs a file system that tells letter
    // case apart. An exact match wins, giving 8 for Ruhig.json; ruhig.json matches neither exactly
    // and must give RUHIG.json's 7, not just either of the two. The last case shows that the
    // comparison also covers letters beyond ASCII.
    WriteFile("Profile/RUHIG.json", "{\"speed\":7}");
    WriteFile("Profile/Ruhig.json", "{\"speed\":8}");
    WriteFile(QStringLiteral("Profile/Übung.json"), "{\"speed\":9}");
    TForm1& f = Make();
    struct Case {
        const char* name;
        int speed;
    };
    for (const Case& c : {Case{"Ruhig.json", 8}, Case{"ruhig.json", 7}, Case{"P3.JSON", 3}, Case{"übung.json", 9}}) {
        dialogs.messages.clear();
        f.Profiles().LoadPlaylistFromJSON(Sequence(QByteArray(R"({"playlist":[{"file":")") + c.name + R"(","duration":5}]})"));
        EXPECT_EQ(Speed(), c.speed) << c.name;
        // One message, that of the load, means that the profile was found; a name not found would
        // add the one that ends the sequence.
        EXPECT_EQ(dialogs.messages.size(), 1) << c.name;
        EXPECT_TRUE(E().FPlaylistActive);
        f.StopSimulation();
    }
}

// Three missing entries give one closing message between them, and it is a plain message, not an
// error. The search stops after one round instead of circling through the list, and a further
// minute of frames brings no second report.
TEST_F(Playback, AllMissingStartsTheRunAndSaysSoOnce)
{
    TForm1& f = Make();
    f.Profiles().LoadPlaylistFromJSON(Sequence(R"({"playlist":[{"file":"a.json"},{"file":"b.json"},{"file":"c.json"}]})"));
    EXPECT_EQ(dialogs.messages, QStringList({"3 Einträge in der Sequenz geladen. Start!",
                                             "Sequenz beendet: Keine der Profil-Dateien wurde gefunden."}));
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(E().IsRunning);
    EXPECT_FALSE(E().FPlaylistActive);
    RunFor(f, 60000);
    EXPECT_TRUE(E().IsRunning);  // the run goes on with the panel's settings
    EXPECT_EQ(dialogs.messages.size(), 2);
}

TEST_F(Playback, DurationsFollowTheIntegerRule)
{
    struct Case {
        const char* duration;
        int seconds;
    };
    // A missing duration counts as 30 s, and so do 12.5, which is no integer, and 1e400, which no
    // double can hold. Text that holds an integer is taken as that number, and 0 and -4 are kept
    // as they stand instead of falling back to 30.
    for (const Case& c : {Case{"", 30}, Case{R"(,"duration":"15")", 15}, Case{R"(,"duration":12.5)", 30},
                          Case{R"(,"duration":0)", 0}, Case{R"(,"duration":-4)", -4},
                          Case{R"(,"duration":1e400)", 30}}) {
        SCOPED_TRACE(c.duration);
        // Each case gets a new window, so neither the run nor the playlist of the case before
        // carries over.
        form.reset();
        TForm1& f = Make();
        f.Profiles().LoadPlaylistFromJSON(Sequence(QByteArray(R"({"playlist":[{"file":"p2.json")") + c.duration +
                                        R"(},{"file":"p3.json","duration":50}]})"));
        ASSERT_EQ(f.Profiles().Playlist().FPlaylist.size(), 2u);
        EXPECT_EQ(f.Profiles().Playlist().FPlaylist[0].Duration, c.seconds);
        // The timer holds the seconds left of the current entry and starts at the full duration,
        // here still untouched by any frame.
        EXPECT_EQ(E().FPlaylistTimer, c.seconds);
        // An entry of 0 s or less lasts exactly one frame.
        RunFor(f, std::max(c.seconds, 0) * 1000 - 60);
        // For 15 s the first span is 14.94 s and the second brings it to 15.02 s. For 0 and -4 the
        // first span is -60 ms, in which no frame may run, and the single frame of 20 ms that
        // follows must already bring p3.
        EXPECT_EQ(Speed(), 2);
        RunFor(f, c.seconds > 0 ? 80 : 20);
        EXPECT_EQ(Speed(), 3);
    }
}

// An element without a file, a file that is not text, an empty or absent playlist and text that is
// no JSON all come to the same: no entries, one plain message and no run. None of them counts as
// an error, unlike the wrong kinds in the next test.
TEST_F(Playback, ElementsWithoutAFileAreDroppedAndEmptySequencesStartNothing)
{
    TForm1& f = Make();
    for (const char* json : {R"({"playlist":[{"duration":40}]})", R"({"playlist":[]})", R"({"other":1})",
                             "not json at all", R"({"playlist":[{"file":[1],"duration":3}]})"}) {
        dialogs.messages.clear();
        f.Profiles().LoadPlaylistFromJSON(Sequence(json));
        EXPECT_EQ(dialogs.messages, QStringList({"Keine gültigen Einträge in der Playlist gefunden."})) << json;
        EXPECT_TRUE(dialogs.errors.isEmpty()) << json;
        EXPECT_FALSE(E().IsRunning);
        EXPECT_FALSE(E().FPlaylistActive);
    }
    // A missing sequence file: nothing at all.
    dialogs.messages.clear();
    f.Profiles().LoadPlaylistFromJSON(dir.path() + "/Profile/fehlt.seq");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Playback, ValuesOfTheWrongKindEndTheLoadKeepingTheEntriesBefore)
{
    TForm1& f = Make();
    struct Case {
        const char* json;
        size_t kept;
    };
    // An array at the top, an object as playlist and a number as element each break off the load.
    // In the third case the 7 ends the reading, so p2 and p3 stay in the list and p4 is not
    // reached: 2 kept, though nothing is played.
    for (const Case& c : {Case{R"([1,2])", 0}, Case{R"({"playlist":{"file":"p2.json"}})", 0},
                          Case{R"({"playlist":[{"file":"p2.json"},{"file":"p3.json"},7,{"file":"p4.json"}]})", 2}}) {
        dialogs.messages.clear();
        dialogs.errors.clear();
        f.Profiles().LoadPlaylistFromJSON(Sequence(c.json));
        EXPECT_EQ(dialogs.messages, QStringList({"Ungültige Typumwandlung."})) << c.json;
        // An error box is entered in both lists, so the message list alone gives the number of
        // boxes shown.
        EXPECT_EQ(dialogs.errors, dialogs.messages);
        EXPECT_EQ(f.Profiles().Playlist().FPlaylist.size(), c.kept);
        EXPECT_FALSE(E().IsRunning);
        EXPECT_FALSE(E().FPlaylistActive);
    }
}

TEST_F(Playback, TheSameProfileTwiceMakesTheStimuliAnew)
{
    TForm1& f = Make();
    f.Profiles().LoadPlaylistFromJSON(Sequence(R"({"playlist":[{"file":"p2.json","duration":1},{"file":"p2.json",)"
                                    R"("duration":1}]})"));
    // The pointer is kept for comparison only and must not be followed later, since applying the
    // next entry makes new sprites even when the profile is the same.
    const TSpriteObj* first = E().ActiveSprites.front().get();
    RunFor(f, 1040);
    EXPECT_EQ(f.Profiles().Playlist().FPlaylistIndex, 1);
    EXPECT_NE(E().ActiveSprites.front().get(), first);
}

// Escape comes in the second entry, so a reload that resumed would show speed 3. Index 0 and speed
// 2 show that the load resets the position.
TEST_F(Playback, AStopEndsPlaybackAndAReloadStartsAtTheFirstEntry)
{
    TForm1& f = Make();
    const QString seq =
        Sequence(R"({"playlist":[{"file":"p2.json","duration":2},{"file":"p3.json","duration":2}]})");
    f.Profiles().LoadPlaylistFromJSON(seq);
    RunFor(f, 2040);
    ASSERT_EQ(Speed(), 3);
    SendKey(&f, Qt::Key_Escape);
    EXPECT_FALSE(E().FPlaylistActive);
    EXPECT_EQ(Speed(), 3);  // the panel shows the last profile applied
    f.Profiles().LoadPlaylistFromJSON(seq);
    EXPECT_EQ(f.Profiles().Playlist().FPlaylistIndex, 0);
    EXPECT_EQ(Speed(), 2);
}

TEST_F(Playback, ThePresentationTimeStopsPlaybackInTheMiddleOfAnEntry)
{
    TForm1& f = Make();
    // One minute against 90 s of entries: the limit falls 15 s into the second one.
    f.TrackBarDarbietungszeit->setValue(1);
    f.Profiles().LoadPlaylistFromJSON(Sequence(R"({"playlist":[{"file":"p2.json","duration":45},{"file":"p3.json",)"
                                    R"("duration":45}]})"));
    ASSERT_TRUE(f.TimerDarbietungszeit->isActive());
    EXPECT_EQ(f.TimerDarbietungszeit->interval(), 60000);
    // RunFor moves only the test clock, while the QTimer counts real time. That is why 50 s of
    // frames cannot set it off and it has to be restarted with 1 ms.
    RunFor(f, 50000);
    EXPECT_EQ(Speed(), 3);
    // The real timer fires: shortened here, through the same timer and handler.
    f.TimerDarbietungszeit->start(1);
    // Bounds the wait to 5 s. When the guard fires it also wakes the event loop, so the test ends
    // in a failed check instead of hanging if the run does not stop.
    QTimer guard;
    guard.setSingleShot(true);
    guard.start(5000);
    while (E().IsRunning && guard.isActive())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(E().IsRunning);
    EXPECT_FALSE(E().FPlaylistActive);
    // After the stop the seconds left are frozen: another minute of frames must not count them
    // down.
    const double left = E().FPlaylistTimer;
    RunFor(f, 60000);
    EXPECT_EQ(E().FPlaylistTimer, left);
}

TEST_F(Playback, TheEndOfASequenceInsideAFrameIsReportedAfterTheFrame)
{
    TForm1& f = Make();
    f.Profiles().LoadPlaylistFromJSON(Sequence(R"({"playlist":[{"file":"p2.json","duration":1}]})"));
    ASSERT_TRUE(E().FPlaylistActive);
    // The profile goes while it is being shown, so the gap is noticed only when the entry ends at
    // 1 s and the round comes back to it, in the middle of a frame. The 60 passes cover 1.2 s.
    QFile::remove(dir.path() + "/Profile/p2.json");
    const bool shownInsidePass = PassesShowAMessage(60);
    EXPECT_FALSE(E().FPlaylistActive);
    // The helper has emptied the list, so the load's message does not count. Playback has already
    // ended, but its message is still queued and appears only once processEvents runs.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(dialogs.messages, QStringList({"Sequenz beendet: Keine der Profil-Dateien wurde gefunden."}));
    EXPECT_FALSE(shownInsidePass);
    EXPECT_TRUE(E().IsRunning);
}

TEST_F(Playback, TheLoadSaysHowManyEntriesBeforeTheRunStartsWithThePanelsChoices)
{
    // The first entry's profile asks for a presentation time of its own; the
    // run is started from the panel before that profile applies.
    WriteFile("Profile/eigen.json", "{\"speed\":9,\"showtime\":5}");
    TForm1& f = Make();
    f.TrackBarDarbietungszeit->setValue(1);
    // Starts as true, so that the check below also fails if no message is shown at all.
    bool runningAtMessage = true;
    dialogs.onMessage = [&](const QString&) { runningAtMessage = E().IsRunning; };
    f.Profiles().LoadPlaylistFromJSON(Sequence(R"({"playlist":[{"file":"eigen.json","duration":5}]})"));
    EXPECT_EQ(dialogs.messages, QStringList({"1 Einträge in der Sequenz geladen. Start!"}));
    EXPECT_FALSE(runningAtMessage);  // the operator confirms first
    ASSERT_TRUE(E().IsRunning);
    // The timer was started with the panel's 1 minute, that is 60000 ms. Applying the profile then
    // moves the slider to 5 but leaves the running timer alone.
    EXPECT_EQ(f.TimerDarbietungszeit->interval(), 60000);  // the panel's minute, not the profile's five
    EXPECT_EQ(f.TrackBarDarbietungszeit->value(), 5);
    EXPECT_EQ(E().BaseSpeedFactor, 9.0);
}

TEST_F(Playback, AReloadStartsAtTheFirstEntryWhereverThePlaybackStopped)
{
    TForm1& f = Make();
    const QString seq = Sequence(R"({"playlist":[{"file":"p2.json","duration":2},{"file":"p3.json","duration":2},)"
                                 R"({"file":"p4.json","duration":2}]})");
    // With entries of 2 s the stops fall at the very start, inside p2, inside p3 and inside p4, so
    // that every position in the list is left once.
    for (int64_t stopAfterMs : {0, 1000, 3000, 5000}) {
        SCOPED_TRACE(stopAfterMs);
        f.Profiles().LoadPlaylistFromJSON(seq);
        RunFor(f, stopAfterMs);
        SendKey(&f, Qt::Key_Escape);
        ASSERT_FALSE(E().IsRunning);
        f.Profiles().LoadPlaylistFromJSON(seq);
        EXPECT_EQ(f.Profiles().Playlist().FPlaylistIndex, 0);
        EXPECT_EQ(Speed(), 2);
        // The next turn needs a standing panel, because a load during a run keeps that run instead
        // of starting one.
        SendKey(&f, Qt::Key_Escape);
    }
}

TEST_F(Playback, ALoadDuringARunKeepsTheRunAndItsTimer)
{
    TForm1& f = Make();
    f.TrackBarDarbietungszeit->setValue(10);
    f.btnStartStopClick();
    RunFor(f, 1000);
    // Taken before the load as an upper bound: the time left may not have grown, as it would if
    // the load set the timer back to its full ten minutes.
    const int remaining = f.TimerDarbietungszeit->remainingTime();
    f.Profiles().LoadPlaylistFromJSON(Sequence(R"({"playlist":[{"file":"p3.json","duration":5}]})"));
    EXPECT_TRUE(E().IsRunning);
    EXPECT_TRUE(E().FPlaylistActive);
    EXPECT_EQ(Speed(), 3);
    EXPECT_TRUE(f.TimerDarbietungszeit->isActive());
    EXPECT_LE(f.TimerDarbietungszeit->remainingTime(), remaining);
    EXPECT_EQ(f.btnStartStop->text(), "Stop");

    // A load that finds nothing to play ends the playback under way; the run goes on.
    for (const char* json : {"not json at all", R"({"playlist":[{"file":"p2.json","duration":1},7]})"}) {
        // Each bad load needs a playback to end, so p3 is started anew every time. The second bad
        // sequence keeps p2 in the list before the 7 breaks it off; speed 3 after 2 s shows that
        // this leftover is not played.
        f.Profiles().LoadPlaylistFromJSON(Sequence(R"({"playlist":[{"file":"p3.json","duration":5}]})"));
        ASSERT_TRUE(E().FPlaylistActive);
        f.Profiles().LoadPlaylistFromJSON(Sequence(json));
        EXPECT_FALSE(E().FPlaylistActive) << json;
        RunFor(f, 2000);
        EXPECT_EQ(Speed(), 3) << json;
        EXPECT_TRUE(E().IsRunning);
    }
}

TEST_F(Playback, AFileThatCannotBeReadSaysSoOnceAndLeavesTheListEmpty)
{
    TForm1& f = Make();
    const QString seq = Sequence(R"({"playlist":[{"file":"p2.json","duration":2}]})");
    f.Profiles().LoadPlaylistFromJSON(seq);
    // Stopped first, so that a run found at the end could only come from the load that failed.
    SendKey(&f, Qt::Key_Escape);
    ASSERT_EQ(f.Profiles().Playlist().FPlaylist.size(), 1u);
    dialogs.messages.clear();

    // A name that does not exist changes nothing, not even the old list.
    f.Profiles().LoadPlaylistFromJSON(dir.path() + "/Profile/fehlt.seq");
    EXPECT_EQ(f.Profiles().Playlist().FPlaylist.size(), 1u);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Now the file exists but reading it fails. Unlike a missing name, this empties the list, so
    // the entry loaded before cannot be played by mistake.
    files.failReads = true;
    f.Profiles().LoadPlaylistFromJSON(seq);
    EXPECT_EQ(dialogs.messages, QStringList({files.errorText}));
    EXPECT_EQ(dialogs.errors, dialogs.messages);
    EXPECT_TRUE(f.Profiles().Playlist().FPlaylist.empty());
    EXPECT_FALSE(E().IsRunning);
    EXPECT_FALSE(E().FPlaylistActive);
}

TEST_F(Playback, TheAlertnessCountsRunOnAcrossEntries)
{
    TForm1& f = Make();
    f.RadioGroupAlertness->SetItemIndex(1);
    f.Profiles().LoadPlaylistFromJSON(Sequence(R"({"playlist":[{"file":"p2.json","duration":1},{"file":"p3.json",)"
                                    R"("duration":1}]})"));
    // A reference to the engine's live state, so the checks after the change of entry see the
    // current counts.
    const TAlertnessState& a = E().AlertnessVars;
    SendKey(&f, Qt::Key_Space);  // no figure yet: a false reaction
    ASSERT_EQ(a.TotalFalseAlarms, 1);
    RunFor(f, 1040);
    ASSERT_EQ(Speed(), 3);
    // p3.json names no alertness mode, and applying it leaves both the mode and the count of 1 as
    // they were.
    EXPECT_EQ(a.ActiveMode, 1);
    EXPECT_EQ(a.TotalFalseAlarms, 1);
    // Drops the load's message, so the one counted below is the result shown at the stop.
    dialogs.messages.clear();
    SendKey(&f, Qt::Key_Escape);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].endsWith("Fehlreaktionen: 1")) << dialogs.messages[0].toStdString();
}

// A profile that cannot be read during playback ends that load with the
// error's text; the box opens after the frame, never inside it.
TEST_F(Playback, AnUnreadableProfileDuringPlaybackIsReportedAfterTheFrame)
{
    TForm1& f = Make();
    f.Profiles().LoadPlaylistFromJSON(Sequence(R"({"playlist":[{"file":"p2.json","duration":1},{"file":"p3.json",)"
                                    R"("duration":1}]})"));
    ASSERT_EQ(Speed(), 2);
    // Only this one file fails to read; p2 and the sequence itself stay readable.
    files.failReadsOf = dir.path() + "/Profile/p3.json";
    const bool shownInsidePass = PassesShowAMessage(60);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(dialogs.messages, QStringList({files.errorText}));
    EXPECT_EQ(dialogs.errors, dialogs.messages);
    EXPECT_FALSE(shownInsidePass);
    EXPECT_EQ(Speed(), 2);  // nothing of the unreadable profile applied
    EXPECT_TRUE(E().IsRunning);
}

// ... and takes no time of its own: the next entry follows in the next frame.
TEST_F(Playback, AnUnreadableProfileIsFollowedByTheNextEntryInTheNextFrame)
{
    TForm1& f = Make();
    f.Profiles().LoadPlaylistFromJSON(Sequence(R"({"playlist":[{"file":"p2.json","duration":1},{"file":"p3.json",)"
                                    R"("duration":5},{"file":"p4.json","duration":2}]})"));
    files.failReadsOf = dir.path() + "/Profile/p3.json";
    // 1000 ms are 50 frames. A missing profile would be passed over in this same frame; an
    // unreadable one keeps its place at index 1 until the next.
    RunFor(f, 1000);  // p2's second is up in this frame; p3 fails in it
    ASSERT_EQ(f.Profiles().Playlist().FPlaylistIndex, 1);
    EXPECT_EQ(Speed(), 2);
    RunFor(f, 20);
    EXPECT_EQ(f.Profiles().Playlist().FPlaylistIndex, 2);
    EXPECT_EQ(Speed(), 4);
    // Exactly 2.0: the timer was set in this frame and has not yet lost any time, and p3's 5 s
    // were not waited for.
    EXPECT_EQ(E().FPlaylistTimer, 2.0);
    QApplication::processEvents();
    // The first message is the load's, so the comparison starts behind it.
    EXPECT_EQ(dialogs.messages.mid(1), QStringList({files.errorText}));
    EXPECT_EQ(dialogs.errors, dialogs.messages.mid(1));
    RunFor(f, 2040);
    EXPECT_EQ(Speed(), 2);  // and round again
}

// When no entry of a whole round can be read, playback ends with one error
// per entry and a last word, instead of an error after every frame; the run
// goes on without the sequence. One entry that reads keeps it going.
TEST_F(Playback, ARoundOfUnreadableProfilesEndsThePlaybackOnce)
{
    TForm1& f = Make();
    f.Profiles().LoadPlaylistFromJSON(Sequence(R"({"playlist":[{"file":"p2.json","duration":1},{"file":"fehlt.json",)"
                                    R"("duration":1},{"file":"p3.json","duration":1}]})"));
    ASSERT_EQ(Speed(), 2);
    files.failReads = true;
    // At 1 s fehlt.json is passed over without an error and p3 fails; one frame later p2 fails,
    // which completes the round. The nine frames left over would bring further errors if playback
    // went on.
    RunFor(f, 1000 + 20 * 10);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.errors, QStringList({files.errorText, files.errorText}));  // p3, then p2
    EXPECT_EQ(dialogs.messages.back(), "Sequenz beendet: Keine der Profil-Dateien konnte gelesen werden.");
    EXPECT_FALSE(E().FPlaylistActive);
    EXPECT_TRUE(E().IsRunning);
    const int boxes = dialogs.messages.size();
    RunFor(f, 3000);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.messages.size(), boxes);
}

}  // namespace
