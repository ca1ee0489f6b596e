/*
 * Runs the program with the presentation on one screen and checks the console that takes the
 * panel's place on the other. A test starts through Running(), takes the window from f.Console(),
 * and moves simulated time on with Frames(), which advances the shared `clock` and makes one game
 * loop pass per step. Input goes in through PressAt() with a chosen time stamp or through clicks
 * on the console's buttons. What a run left behind is read from the record file, after the window
 * has been destroyed.
 */
#include "TwoScreens.h"
#include "ScreenForm.h"
#include "support/FollowingClocks.h"

#include "canvas/ICanvasHost.h"
#include "console/ConsoleWindow.h"
#include "engine/StimulusEngine.h"
#include "keys/InputClock.h"
#include "keys/KeyTable.h"
#include "record/IRecordClock.h"
#include "record/RecordStore.h"
#include "widgets/TComboBox.h"
#include "widgets/TRadioGroup.h"
#include "window/TForm1.h"
#include "window/WindowRecord.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>

// The console on the operator's screen during a run shown on the viewer's.

namespace {

using TwoScreens::kScreens;

class Console : public ScreenForm {
protected:
    void SetUp() override
    {
        // The base sets up the seams first. The two clocks are put in afterwards, and before any
        // test builds its window.
        ScreenForm::SetUp();
        seams.RecordClock = &wall;
        seams.InputClock = &stamps;
        // The test of the shown state subtracts this same 50000 to get the running time, so the
        // two numbers must change together.
        clock.now = 50000;
    }
    // The window goes before the clocks it reads.
    void TearDown() override { form.reset(); }

    // The run on the second screen, the operator on the first; started.
    TForm1& Running(int alertness = 0)
    {
        // Screens are numbered from one here, so "2" is kScreens[1]. It is set before Make(), and
        // the window opens there from the start.
        seams.Screen = "2";
        TForm1& f = Make();
        f.show();
        QApplication::processEvents();
        f.RadioGroupAlertness->SetItemIndex(alertness);
        f.btnStartStop->click();
        return f;
    }

    // A key event built by hand carries no time of its own, so the stamp is set explicitly.
    // sendEvent() delivers at once: when this returns, the key has been handled.
    static void PressAt(QWidget* to, int key, int64_t at)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        press.setTimestamp(ulong(at));
        QApplication::sendEvent(to, &press);
    }

    // Goes in steps of 20 ms, with the clock moved before each pass: 100 ms is five passes, and 50
    // ms would be rounded up to three passes and 60 ms. No real time is waited for.
    void Frames(TForm1& f, int64_t ms)
    {
        for (int64_t t = 0; t < ms; t += 20) {
            clock.now += 20;
            f.GameLoopPass();
        }
    }

    // The last run in the window's record, once the window has gone.
    std::optional<RunRecord> LastRunAfterTheWindow()
    {
        // The path has to be fetched while the window exists, because the record object is reached
        // through it. References to the window or its console are dead once this method returns.
        const QString path = form->Record().RecordFilePath();
        form.reset();
        StoreReport report;
        auto store = RecordStore::Open(path.toStdString(), report);
        // A file that cannot be opened and a file without runs both give an empty result, which
        // the callers assert against before they read any field.
        if (!store)
            return std::nullopt;
        const std::vector<RunSummary> runs = store->ListRuns();
        if (runs.empty())
            return std::nullopt;
        // Takes the first entry as the last run, so with more than one run in the file this
        // depends on ListRuns() putting the newest first.
        return store->LoadRun(runs.front().Id);
    }

    // Members of this class are destroyed before those of ScreenForm, which holds `form`. Without
    // the reset in TearDown() the window would outlive both clocks.
    FollowingClock wall{clock};
    StampIsStopwatch stamps;
};

TEST_F(Console, StartShowsItOnTheOperatorsScreenInPlaceOfThePanelAndItsEndBringsThePanelBack)
{
    TForm1& f = Running();
    ConsoleWindow* c = f.Console();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(f.PanelHolder()->isVisible());
    EXPECT_EQ(c->screen()->name(), kScreens[0].name);
    EXPECT_TRUE(kScreens[0].geometry.contains(c->geometry().center()));
    EXPECT_TRUE(c->isMaximized()) << "filling the operator's screen";
    EXPECT_EQ(c->windowTitle(), "Siravel 4 - Laufende Darbietung");
    EXPECT_GE(c->Picture->width(), 480);
    EXPECT_EQ(f.geometry(), kScreens[1].geometry) << "the run on the viewer's screen";
    EXPECT_TRUE(c->StateTimer->isActive());
    EXPECT_LE(c->StateTimer->interval(), 250) << "four times a second at least";

    // No events are processed after the click: run, console, timer and panel must all have changed
    // by the time click() returns.
    c->ButtonFor(VK::Escape)->click();
    EXPECT_FALSE(f.Engine().IsRunning);
    EXPECT_FALSE(c->isVisible());
    EXPECT_FALSE(c->StateTimer->isActive());
    EXPECT_TRUE(f.PanelHolder()->isVisible());

    // Closing the console ends the run as well.
    f.btnStartStop->click();
    // `c` still comes from the first start. The end of a run hides the console without destroying
    // it, and the next start shows the same object.
    ASSERT_TRUE(c->isVisible());
    c->close();
    EXPECT_FALSE(f.Engine().IsRunning);
    EXPECT_TRUE(f.PanelHolder()->isVisible());
}

TEST_F(Console, ItHasAButtonForEveryCommandOfTheKeyOverviewAndEnd)
{
    TForm1& f = Running();
    ConsoleWindow* c = f.Console();
    ASSERT_NE(c, nullptr);
    std::vector<KeyCommand> commands;
    for (const ConsoleWindow::Button& b : c->Buttons) {
        // Looks up the command behind each button's key code instead of comparing labels, so a
        // button tied to the wrong key fails here.
        commands.push_back(KeyTable::Lookup(b.Key, true));
        EXPECT_TRUE(b.Widget->isVisible());
    }
    // Compared as a sequence: a missing, doubled or moved button fails as well. A new command on
    // the console needs its entry here, at its place in the row.
    const std::vector<KeyCommand> want = {
        KeyCommand::PreviousBackground, KeyCommand::NextBackground, KeyCommand::NextSpriteKind,
        KeyCommand::PreviousSpriteKind, KeyCommand::SwitchAlertness, KeyCommand::ToggleVerfolger,
        KeyCommand::ToggleZeit,         KeyCommand::Faster,         KeyCommand::Slower,
        KeyCommand::MoreSprites,        KeyCommand::FewerSprites,   KeyCommand::ShowCommands,
        KeyCommand::StopRun};
    EXPECT_EQ(commands, want);
    EXPECT_EQ(c->Buttons.back().Widget->text(), "Beenden (Esc)");

    // H shows the key overview, as the key does.
    dialogs.messages.clear();
    // The messages were cleared just before, so the count of one below belongs to this click
    // alone.
    c->ButtonFor(VK::H)->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("TASTATURKOMMANDOS"));
}

// The same run steered by keys on the presentation window and from the
// console, by its buttons and by keys pressed there (Space on a focused
// button is an answer, not a click), leaves the same record.
TEST_F(Console, TheRecordOfARunSteeredFromTheConsoleEqualsThatOfOneSteeredByKeys)
{
    struct Step {
        // Time to let pass before the key, counted from the step before.
        int64_t afterMs;
        int key;          // Qt's key
        uint16_t code;    // the key table's code, for the button
    };
    // The waits are multiples of 20, so Frames() meets them exactly; together they make 12000 ms,
    // or 600 passes. Escape has to stay last, since the run must be over before its record is
    // read.
    const Step script[] = {
        {300, Qt::Key_Right, VK::Right}, {200, Qt::Key_Plus, VK::OemPlus}, {100, Qt::Key_Space, VK::Space},
        {900, Qt::Key_Space, VK::Space}, {400, Qt::Key_V, VK::V},          {300, Qt::Key_M, VK::M},
        {700, Qt::Key_Space, VK::Space}, {200, Qt::Key_Up, VK::Up},        {500, Qt::Key_Z, VK::Z},
        {1500, Qt::Key_Space, VK::Space}, {300, Qt::Key_W, VK::W},         {200, Qt::Key_Minus, VK::OemMinus},
        {2500, Qt::Key_Space, VK::Space}, {100, Qt::Key_Down, VK::Down},   {100, Qt::Key_Left, VK::Left},
        {3000, Qt::Key_Space, VK::Space}, {400, Qt::Key_A, VK::A},         {300, Qt::Key_Escape, VK::Escape},
    };
    auto steer = [&](bool fromConsole) {
        // Random numbers and clock start from the same values in both passes, and before Running()
        // builds the window and starts the run. Otherwise the two records would differ without any
        // difference in steering.
        rng = StdRandom(1234);
        clock.now = 50000;
        TForm1& f = Running(1);
        ConsoleWindow* c = f.Console();
        EXPECT_NE(c, nullptr);
        // The ASSERT macros return without a value and cannot be used in a lambda that returns
        // one. The type is spelled out because both returns must agree on it.
        if (!c)
            return std::optional<RunRecord>();
        for (const Step& s : script) {
            // Example: the waits up to the first Space are 300, 200 and 100 ms, so the clock
            // stands at 50600 and the key is stamped 50593, inside the last 20 ms step.
            Frames(f, s.afterMs);
            // A button acts at the time it is clicked; Space came a little
            // before the frame that takes it, on either keyboard.
            const int64_t pressed = s.key == Qt::Key_Space ? clock.now - 7 : clock.now;
            if (!fromConsole) {
                PressAt(&f, s.key, pressed);
            } else if (s.key == Qt::Key_Space) {
                // The button for V gets the focus because a click on it would change the run, and
                // the extra change would show up in the comparison.
                QPushButton* focused = c->ButtonFor(VK::V);
                focused->setFocus();
                PressAt(focused, s.key, pressed);
                // A push button clicks when Space is released, so the press alone would not show
                // whether the console keeps the key from the button.
                QKeyEvent release(QEvent::KeyRelease, s.key, Qt::NoModifier);
                QApplication::sendEvent(focused, &release);
            } else {
                c->ButtonFor(s.code)->click();
            }
        }
        EXPECT_FALSE(f.Engine().IsRunning);
        return LastRunAfterTheWindow();
    };
    // Each pass builds its own window, and LastRunAfterTheWindow() destroys it, so nothing in the
    // first window carries over to the second.
    const std::optional<RunRecord> byKeys = steer(false);
    const std::optional<RunRecord> byConsole = steer(true);
    ASSERT_TRUE(byKeys && byConsole);
    // Keeps two nearly empty records from passing as equal. The script has eleven commands besides
    // Space and Escape, and six presses of Space, each of which must count as a hit or a false
    // alarm.
    EXPECT_GE(byKeys->Changes.size(), 10u);
    EXPECT_GE(byKeys->Summary.Alertness.Hits + byKeys->Summary.Alertness.FalseAlarms, 6);
    EXPECT_EQ(byConsole->Changes, byKeys->Changes);
    EXPECT_EQ(byConsole->AlertnessEvents, byKeys->AlertnessEvents);
    EXPECT_EQ(byConsole->Summary.Alertness, byKeys->Summary.Alertness);
    EXPECT_EQ(byConsole->Summary.MedianReactionMs, byKeys->Summary.MedianReactionMs);
    EXPECT_EQ(byConsole->Summary.DurationMs, byKeys->Summary.DurationMs);
    // The last step on the console is a click on the end button, which must be recorded as the
    // same kind of end as the Esc key.
    EXPECT_EQ(byConsole->Summary.How, RunEnd::Esc);
}

TEST_F(Console, ItShowsTheRunsStateAndTheTasksFigures)
{
    TForm1& f = Running(1);
    ConsoleWindow* c = f.Console();
    ASSERT_NE(c, nullptr);
    // A reference to the engine's own state, so the loop and the checks below see each change
    // without fetching it again.
    const TAlertnessState& a = f.Engine().AlertnessVars;
    // Waits for the first star for at most 500 passes, 10 seconds of simulated time, so a task
    // that never shows one fails at the assertion instead of hanging.
    for (int i = 0; i < 500 && !a.IsVisible; ++i)
        Frames(f, 20);
    ASSERT_TRUE(a.IsVisible);
    Frames(f, 100);
    c->ButtonFor(VK::V)->setFocus();
    // The answer is stamped 60 ms after the pass in which the loop first saw the star: 100 ms
    // later, less 40. The hit must be counted on delivery, with no further pass.
    PressAt(c->ButtonFor(VK::V), Qt::Key_Space, clock.now - 40);
    ASSERT_EQ(a.TotalHits, 1);
    c->ButtonFor(VK::OemPlus)->click();
    c->ButtonFor(VK::Z)->click();
    // Called directly, because the timer that normally refreshes the figures needs real time and a
    // running event loop.
    c->Refresh();
    const int64_t elapsed = clock.now - 50000;
    // Minutes without padding, seconds with two digits: 3400 ms reads "0:03". Part seconds are cut
    // off, not rounded.
    EXPECT_EQ(c->ValueOf("Laufzeit"), QStringLiteral("%1:%2").arg(elapsed / 60000).arg((elapsed / 1000) % 60, 2, 10,
                                                                                        QLatin1Char('0')));
    EXPECT_EQ(c->ValueOf("Restzeit"), "unbegrenzt");
    EXPECT_EQ(c->ValueOf("Sequenz"), "keine");
    EXPECT_EQ(c->ValueOf("Geschwindigkeit"), "6");
    EXPECT_EQ(c->ValueOf("Anzahl der Reize"), "40");
    EXPECT_EQ(c->ValueOf("Richtung"), "Nach Links");
    EXPECT_EQ(c->ValueOf("Bewegte Reize"), f.ComboSprite->itemText(f.ComboSprite->ItemIndex()));
    EXPECT_EQ(c->ValueOf("Zeitanzeige"), "ein");
    EXPECT_EQ(c->ValueOf("Verfolger"), "aus");
    EXPECT_EQ(c->ValueOf("Alertness"), "Stern");
    EXPECT_EQ(c->ValueOf("Treffer"), "1");
    EXPECT_EQ(c->ValueOf("Darbietungen"), "1");
    EXPECT_EQ(c->ValueOf("Fehlalarme"), "0");
    // CurrentStep counts from zero while the display counts from one, so step 0 is shown as
    // position 1.
    EXPECT_EQ(c->ValueOf("Position"), QStringLiteral("%1 / %2").arg(a.CurrentStep + 1).arg(a.MaxSteps));
    const QString reaction = c->ValueOf("Letzte Reaktion");
    EXPECT_TRUE(reaction.endsWith(" ms")) << reaction.toStdString();
    // With a single hit the median is that one reaction, so both lines must show the same text.
    EXPECT_EQ(c->ValueOf("Median der Reaktionen"), reaction);

    // The task switched off with A: the box says so alone.
    c->ButtonFor(VK::A)->click();
    c->Refresh();
    EXPECT_EQ(c->ValueOf("Alertness"), "aus");
    EXPECT_EQ(c->ValueOf("Treffer"), "");
}

TEST_F(Console, WhatIsTypedInTheNoteIsTheRunsNoteAndNoKeyOfTheRun)
{
    TForm1& f = Running();
    ConsoleWindow* c = f.Console();
    ASSERT_NE(c, nullptr);
    const bool verfolger = f.checkboxVerfolger->isChecked();
    c->EditNote->setFocus();
    for (QChar ch : QStringLiteral("V ruhig")) {
        // The editor inserts the text the event carries, so letters need no key code. The blank
        // keeps Key_Space, which anywhere else on the console is an answer.
        QKeyEvent press(QEvent::KeyPress, ch == ' ' ? Qt::Key_Space : Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(c->EditNote, &press);
    }
    EXPECT_EQ(c->EditNote->toPlainText(), "V ruhig");
    EXPECT_EQ(f.checkboxVerfolger->isChecked(), verfolger);
    EXPECT_TRUE(f.Engine().IsRunning);
    Frames(f, 100);
    c->ButtonFor(VK::Escape)->click();
    const std::optional<RunRecord> run = LastRunAfterTheWindow();
    ASSERT_TRUE(run);
    // No step here saves the note: ending the run and closing the window must be enough to bring
    // it into the record.
    EXPECT_EQ(run->Summary.Note, "V ruhig");
}

TEST_F(Console, TheLivePictureShowsTheViewersScreenTenTimesASecond)
{
    TForm1& f = Running();
    ConsoleWindow* c = f.Console();
    ASSERT_NE(c, nullptr);
    QElapsedTimer t;
    t.start();
    // Each round moves both kinds of time, the simulated clock by 20 ms and real time by at least
    // 5 ms. The 20 seconds are only a limit for a slow machine.
    while (c->PicturesShown() < 3 && t.elapsed() < 20000) {
        Frames(f, 20);
        QApplication::processEvents();
        QThread::msleep(5);
    }
    ASSERT_GE(c->PicturesShown(), 3);
    const QPixmap shown = c->Picture->pixmap();
    EXPECT_EQ(shown.width(), ConsoleWindow::kPictureWidth);
    EXPECT_GE(shown.width(), 480);
    // The height follows from the proportions of the viewer's screen: a width of 480 would give
    // 270.
    EXPECT_EQ(shown.height(), ConsoleWindow::kPictureWidth * 720 / 1280) << "the viewer's screen, 1280 x 720";
    // What the canvas shows, scaled: the same colour in the middle.
    const QImage canvas = f.CanvasHost()->Widget()->grab().toImage();
    const QColor a = canvas.pixelColor(canvas.width() / 2, canvas.height() / 2);
    const QColor b = shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2);
    // The tolerance is wide because scaling blends neighbouring pixels and the canvas is grabbed
    // later than the picture was taken.
    EXPECT_NEAR(a.red(), b.red(), 60);
    EXPECT_NEAR(a.green(), b.green(), 60);
    // Not after the run.
    c->ButtonFor(VK::Escape)->click();
    const int64_t pictures = c->PicturesShown();
    for (int i = 0; i < 20; ++i) {
        f.Redraw();
        QApplication::processEvents();
    }
    // One more is allowed for a picture already on its way when the run ended.
    EXPECT_LE(c->PicturesShown(), pictures + 1);
}

TEST_F(Console, TheOperatorsMouseOverTheConsoleShowsTheHiddenCursorAgain)
{
    TForm1& f = Running();
    ConsoleWindow* c = f.Console();
    ASSERT_NE(c, nullptr);
    Frames(f, 4000);  // no mouse moved: hidden, as during every run
    // Asserted first, because a cursor that had never been hidden would pass the check at the end.
    ASSERT_TRUE(cursor.Hidden());
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), c->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // Sent to the note field inside the console, so movement over a child widget has to count too.
    QApplication::sendEvent(c->EditNote, &move);
    EXPECT_FALSE(cursor.Hidden());
    EXPECT_TRUE(f.Engine().IsRunning);
}

TEST_F(Console, ItClosesWhenTheViewersScreenGoesAndTheRunGoesOnThere)
{
    TForm1& f = Running();
    ConsoleWindow* c = f.Console();
    ASSERT_NE(c, nullptr);
    // Only the signal is sent; Qt still lists the screen. The program must therefore act on the
    // signal and the screen it names, not on the number of screens left.
    emit qApp->screenRemoved(QGuiApplication::screens().at(1));
    QApplication::processEvents();
    EXPECT_FALSE(c->isVisible());
    EXPECT_TRUE(f.Engine().IsRunning);
    EXPECT_EQ(f.geometry(), kScreens[0].geometry);
    Frames(f, 100);
    SendKey(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.Engine().IsRunning);
    // The console must not come back at the end of the run either, as there is now just the one
    // window, with the panel on it.
    EXPECT_FALSE(c->isVisible());
    EXPECT_TRUE(f.PanelSettings->isVisible());
}

}  // namespace
