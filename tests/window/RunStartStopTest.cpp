/*
 * Drives runs through the form and checks both ends of them: what a start resets and arms, and
 * what a stop paints, reports and switches off. Runs are started through the button or its
 * handler, and the outcome is read from the engine's fields, the form's timers and the fixture's
 * records of dialogs, cursor and paints. The tests that loop over a table reuse one form, so each
 * entry has to leave it idle for the next.
 */
#include "FrameProbes.h"

#include "canvas/ICanvasHost.h"
#include "widgets/TRadioGroup.h"
#include "engine/StimulusEngine.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <functional>

namespace {

// Every way the operator starts a run clears what the run before left
// behind and takes two fresh stopwatch readings, the frame clock's first.
TEST_F(TickingForm, EveryWayOfStartingResetsTheRunClocks)
{
    TForm1& f = Make();
    f.show();
    QCoreApplication::processEvents();
    // Press and release both land on the centre, because a button counts a click only when it is
    // released over itself. The release names no held button: the last argument but one is the
    // state after the event.
    auto mouseClick = [&f] {
        const QPointF at(f.btnStartStop->width() / 2, f.btnStartStop->height() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, f.btnStartStop->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, f.btnStartStop->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f.btnStartStop, &press);
        QApplication::sendEvent(f.btnStartStop, &release);
    };
    struct Way {
        const char* what;
        std::function<void()> start;
    };
    const Way ways[] = {
        {"the handler", [&f] { f.btnStartStopClick(); }},
        {"the button's click", [&f] { f.btnStartStop->click(); }},
        {"a mouse click on the button", mouseClick},
    };
    StimulusEngine& e = f.Engine();
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        // All three ways go through a button that also stops a run, so on a form still running
        // they would end it instead.
        ASSERT_FALSE(e.IsRunning);
        // Leftovers that no start would write, so a field the start forgets keeps its odd value
        // and fails below.
        e.FCursorIdleTime = 2.5;
        e.FVerfolgerRespawnTimer = 3.0;
        e.BackOffset = 321;
        e.LastTick = 5;
        e.FSessionStartTick = 6;
        ticking.now = 40000;

        w.start();

        ASSERT_TRUE(e.IsRunning);
        EXPECT_EQ(e.FCursorIdleTime, 0.0);
        EXPECT_EQ(e.FVerfolgerRespawnTimer, 0.0);
        EXPECT_EQ(e.BackOffset, 0.0);
        // Each reading moves this clock on by one: from 40000 the first gives 40001 and the second
        // 40002. Swapping the two readings, or sharing one, would fail here.
        EXPECT_EQ(e.LastTick, 40001);
        EXPECT_EQ(e.FSessionStartTick, 40002);
        EXPECT_FALSE(e.FCursorIsHidden);
        f.StopSimulation();
    }
}

// However a run ends, the canvas is repainted at once, blank, before the
// alertness result is shown.
TEST_F(Form, EveryWayOfStoppingRepaintsTheBlankCanvasBeforeTheResult)
{
    TForm1& f = Make();
    f.show();
    QCoreApplication::processEvents();
    // With the task on, a stop shows a message, and that message is the moment at which the paints
    // are counted.
    f.RadioGroupAlertness->SetItemIndex(1);
    StimulusEngine& e = f.Engine();
    QWidget* canvasWidget = f.CanvasHost()->Widget();
    PaintSpy spy(canvasWidget, e);
    struct Way {
        const char* what;
        std::function<void()> stop;
    };
    const Way ways[] = {
        {"StopSimulation", [&f] { f.StopSimulation(); }},
        {"Esc", [&f] { SendKey(&f, Qt::Key_Escape); }},
        {"the presentation timer's handler", [&f] { f.timerdarbietungbeenden(); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        f.btnStartStopClick();
        RunFor(f, 100);
        // Drops the paints of the run itself, so that the count at the message covers the stop
        // alone.
        spy.paints.clear();
        size_t paintsAtMessage = 0;
        // Starts as true so that a stop without any paint fails the check on it too.
        bool runningAtLastPaint = true;
        dialogs.messages.clear();
        dialogs.onMessage = [&](const QString&) {
            paintsAtMessage = spy.paints.size();
            if (!spy.paints.empty())
                runningAtLastPaint = spy.paints.back().running;
        };

        w.stop();

        ASSERT_FALSE(e.IsRunning);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_GE(paintsAtMessage, 1u) << "painted within the stop, before the message";
        EXPECT_FALSE(runningAtLastPaint);
        const QImage shown = canvasWidget->grab().toImage();
        EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(Qt::white));
        // The hook refers to locals of this pass and must be gone before they are.
        dialogs.onMessage = nullptr;
    }
}

TEST_F(Form, ThePresentationTimeArmsAPreciseTimerWithItsMinutes)
{
    struct Case {
        int minutes;
        int intervalMs;
    };
    // The shortest limited time and the slider's maximum: 30 * 60 * 1000 = 1800000 ms.
    const Case cases[] = {{1, 60000}, {30, 1800000}};
    TForm1& f = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        f.TrackBarDarbietungszeit->setValue(c.minutes);
        f.btnStartStopClick();
        EXPECT_TRUE(f.TimerDarbietungszeit->isActive());
        EXPECT_EQ(f.TimerDarbietungszeit->interval(), c.intervalMs);
        // Qt lets a coarse timer be off by up to 5 percent, which over 30 minutes would be 90
        // seconds.
        EXPECT_EQ(f.TimerDarbietungszeit->timerType(), Qt::PreciseTimer);
        f.StopSimulation();
        EXPECT_FALSE(f.TimerDarbietungszeit->isActive());
    }
}

// The timer itself ends the run: shortened here, the same timer fires
// through the event loop and its handler stops the run.
TEST_F(Form, WhenThePresentationTimerFiresTheRunEndsAndThePanelIsBack)
{
    TForm1& f = Make();
    f.show();
    QCoreApplication::processEvents();
    f.TrackBarDarbietungszeit->setValue(1);
    f.btnStartStopClick();
    StimulusEngine& e = f.Engine();
    // Long enough to pass the 3 s after which an idle cursor hides, so that the stop has a hidden
    // cursor to bring back.
    RunFor(f, 3500);
    ASSERT_TRUE(cursor.Hidden());
    ASSERT_TRUE(f.TimerDarbietungszeit->isActive());
    PaintSpy spy(f.CanvasHost()->Widget(), e);

    f.TimerDarbietungszeit->setInterval(5);  // restarts the running timer
    // Bounds the wait: if the timer never fires, the loop gives up after 5 s and the assertion
    // below reports it.
    QTimer guard;
    guard.setSingleShot(true);
    guard.start(5000);
    while (e.IsRunning && guard.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    ASSERT_FALSE(e.IsRunning) << "the timer did not stop the run";
    EXPECT_FALSE(f.TimerDarbietungszeit->isActive());
    EXPECT_FALSE(f.FrameLoopTimer->isActive());
    // isVisible also needs a visible window, which is why the form was shown at the start.
    EXPECT_TRUE(f.PanelSettings->isVisible());
    EXPECT_EQ(f.btnStartStop->text(), "Start");
    EXPECT_TRUE(f.btnStartStop->isEnabled());
    EXPECT_FALSE(cursor.Hidden());
    ASSERT_FALSE(spy.paints.empty());
    EXPECT_FALSE(spy.paints.back().running);
    EXPECT_TRUE(dialogs.messages.isEmpty());  // the alertness task was off
}

}  // namespace
