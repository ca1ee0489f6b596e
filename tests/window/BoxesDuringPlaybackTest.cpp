#include "FormFixture.h"

#include "support/NestedLoopDialogs.h"

#include "widgets/TRadioGroup.h"
#include "engine/StimulusEngine.h"
#include "window/PanelProfiles.h"
#include "profiles/SequencePlayer.h"

#include <QEventLoop>
#include <QSlider>
#include <QTimer>

namespace {

// Sequence playback with boxes that run an event loop of their own while
// they are open, and a clock that advances 20 ms every millisecond, in the
// boxes' loops as in the test's own; "bad.json" cannot be read.
class BoxesDuringPlayback : public Form {
protected:
    void SetUp() override
    {
        Form::SetUp();
        seams.Dialogs = &boxes;
        for (int speed : {2, 3})
            WriteFile(QStringLiteral("Profile/p%1.json").arg(speed),
                      QStringLiteral("{\"speed\":%1}").arg(speed).toUtf8());
        WriteFile("Profile/bad.json", "{\"speed\":9}");
        files.failReadsOf = dir.path() + "/Profile/bad.json";
        QObject::connect(&ticker, &QTimer::timeout, [this] { clock.now += 20; });
        ticker.start(1);
        // What playback did while a box was open: it must not move on.
        boxes.onMessage = [this](const QString&) { seenAtOpen = State(); };
        boxes.onClosed = [this](const QString&) { movedInsideBox = movedInsideBox || State() != seenAtOpen; };
    }
    QString Sequence(const QByteArray& json) { return WriteFile("Profile/s.seq", json); }

    // Runs the test's event loop for `ms` of real time.
    static void Spin(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    int Speed() const { return form->TrackBarSpeed->value(); }
    StimulusEngine& E() { return form->Engine(); }
    std::pair<int32_t, double> State() { return {form->Profiles().Playlist().FPlaylistIndex, E().FPlaylistTimer}; }
    qsizetype ErrorBoxes() const { return boxes.errors.size(); }

    NestedLoopDialogs boxes;
    QTimer ticker;
    std::pair<int32_t, double> seenAtOpen;
    bool movedInsideBox = false;
};

// The first entry's error opens while the sequence loads. Behind it nothing
// plays; once it is closed the next entry follows with its whole duration,
// and playback goes on.
TEST_F(BoxesDuringPlayback, AnUnreadableFirstEntryIsToldOnceAndTheNextOnePlays)
{
    TForm1& f = Make();
    f.Profiles().LoadPlaylistFromJSON(Sequence(R"({"playlist":[{"file":"bad.json","duration":20},{"file":"p3.json",)"
                                    R"("duration":5}]})"));
    EXPECT_EQ(boxes.messages, QStringList({"2 Einträge in der Sequenz geladen. Start!", files.errorText}));
    EXPECT_EQ(boxes.maxDepth, 1);
    EXPECT_FALSE(movedInsideBox);
    EXPECT_EQ(f.Profiles().Playlist().FPlaylistIndex, 0);
    EXPECT_EQ(Speed(), 5) << "nothing applied behind the box";

    clock.now += 20;
    f.GameLoopPass();
    EXPECT_EQ(f.Profiles().Playlist().FPlaylistIndex, 1);
    EXPECT_EQ(Speed(), 3);
    EXPECT_EQ(E().FPlaylistTimer, 5.0);
    Spin(100);  // 2 s on the clock
    EXPECT_EQ(Speed(), 3);
    EXPECT_GT(E().FPlaylistTimer, 2.5);
    EXPECT_TRUE(E().FPlaylistActive);
    EXPECT_EQ(boxes.messages.size(), 2);
}

// A good entry beside an unreadable one, the frame loop running on its own:
// one box at a time, one per round, the good entry shown between them, and
// no frame behind a box.
TEST_F(BoxesDuringPlayback, ErrorBoxesNeverOpenInsideEachOther)
{
    struct Case {
        const char* sequence;
        int spinMs;
    };
    const Case cases[] = {
        {R"({"playlist":[{"file":"p2.json","duration":1},{"file":"bad.json","duration":20}]})", 600},
        {R"({"playlist":[{"file":"p2.json","duration":0},{"file":"bad.json","duration":0}]})", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        boxes.messages.clear();
        boxes.errors.clear();
        boxes.maxDepth = 0;
        movedInsideBox = false;
        TForm1& f = Make();
        QStringList speedsAtErrors;
        boxes.onMessage = [&](const QString& text) {
            seenAtOpen = State();
            if (text == files.errorText)
                speedsAtErrors.append(QString::number(Speed()));
        };
        f.Profiles().LoadPlaylistFromJSON(Sequence(c.sequence));
        Spin(c.spinMs);
        f.StopSimulation();
        QApplication::processEvents();

        EXPECT_EQ(boxes.maxDepth, 1);
        EXPECT_FALSE(movedInsideBox);
        // Each box is open 20 ms; between two of them the good entry plays.
        EXPECT_GE(ErrorBoxes(), 1);
        EXPECT_LE(ErrorBoxes(), c.spinMs / boxes.openMs + 1);
        EXPECT_EQ(speedsAtErrors, QStringList(speedsAtErrors.size(), "2"));
        EXPECT_FALSE(boxes.messages.contains("Sequenz beendet: Keine der Profil-Dateien konnte gelesen werden."));
    }
}

// The presentation time that runs out while a box is open stops the run
// once the box has closed; the result box follows it instead of opening
// inside it.
TEST_F(BoxesDuringPlayback, ThePresentationTimeEndsTheRunAfterTheBoxOpen)
{
    TForm1& f = Make();
    f.RadioGroupAlertness->SetItemIndex(1);
    f.TrackBarDarbietungszeit->setValue(1);
    f.btnStartStopClick();
    ASSERT_TRUE(E().IsRunning);
    f.TimerDarbietungszeit->start(5);
    bool runningAtClose = false;
    boxes.onClosed = [&](const QString&) { runningAtClose = runningAtClose || E().IsRunning; };
    boxes.openMs = 50;
    SendKey(&f, Qt::Key_H);
    EXPECT_TRUE(runningAtClose) << "stopped behind the box";
    QApplication::processEvents();
    EXPECT_FALSE(E().IsRunning);
    ASSERT_EQ(boxes.messages.size(), 2);
    EXPECT_TRUE(boxes.messages[0].startsWith("TASTATURKOMMANDOS"));
    EXPECT_TRUE(boxes.messages[1].startsWith("Ergebnis Alertness:"));
    EXPECT_EQ(boxes.maxDepth, 1);
}

}  // namespace
