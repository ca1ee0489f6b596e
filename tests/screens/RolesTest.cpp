/*
 * Checks which window holds the panel and where both windows stand when viewer and operator have a
 * screen each, and how they become one window again. Shown() sets the screens and opens the
 * program; ExpectPanelWindowOn() and ExpectCovers() then describe the two-window state, and tests
 * repeat them after a run to show that it has come back. PanelHolder() is the pivot: it gives the
 * panel's own window with two roles and the main window with one. Tests of modal boxes queue a
 * timer first, which inspects and closes the box from inside its event loop.
 */
#include "ScreenForm.h"
#include "TwoScreens.h"
#include "window/FormFixture.h"

#include "engine/StimulusEngine.h"
#include "widgets/TComboBox.h"
#include "widgets/TRadioGroup.h"
#include "record/RecordStore.h"
#include "recordwindow/PatientMemory.h"
#include "recordwindow/RecordWindow.h"
#include "window/PanelScaling.h"
#include "window/PanelWindow.h"
#include "window/TForm1.h"
#include "window/WindowRecord.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

// Two roles for two screens: the panel with the operator in a window of its
// own, the run alone on the viewer's screen.

namespace {

using PanelScaling::Scaled;
using TwoScreens::kScreens;

class Roles : public ScreenForm {
protected:
    // Both screens are set before Make(), so the window is built for them. Leaving out the second
    // means no operator's screen is named.
    TForm1& Shown(const QString& viewer, const QString& operatorScreen = QString())
    {
        seams.Screen = viewer;
        seams.OperatorScreen = operatorScreen;
        TForm1& f = Make();
        f.show();
        QApplication::processEvents();
        return f;
    }

    // The panel's window: on `screen`, framed, the scaled panel centred there.
    static void ExpectPanelWindowOn(TForm1& f, int screen)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(f.TwoRoles());
        QWidget* panel = f.PanelHolder();
        ASSERT_NE(panel, &f);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(panel->isWindow());
        EXPECT_FALSE(panel->windowFlags() & Qt::FramelessWindowHint) << "framed and movable";
        EXPECT_EQ(panel->screen()->name(), kScreens[screen].name);
        const QRect area = kScreens[screen].geometry;
        // The scale is worked out from Room(), not from the whole screen as with one window,
        // because the frame and the patient's field need space as well.
        const QSize room = PanelWindow::Room(area);
        const int m = PanelScaling::ScaleMultiplier(room.width(), room.height(), 1078, 776);
        const QSize size(Scaled(1078, m), Scaled(776, m));
        EXPECT_EQ(f.PanelSettings->size(), size);
        EXPECT_LE(panel->height(), room.height()) << "the window fits on the screen with its frame";
        EXPECT_EQ(f.PanelSettings->pos(), QPoint(0, 0));
        EXPECT_EQ(panel->width(), size.width());
        EXPECT_GT(panel->height(), size.height()) << "the patient's field under the panel";
        // CentredPos() counts from the corner of the screen, so the screen's own origin is added;
        // without it a panel on the second screen would be expected on the first. The sizes used
        // leave out the window frame.
        EXPECT_EQ(panel->pos(), area.topLeft() + PanelScaling::CentredPos(area.width(), area.height(),
                                                                          panel->width(), panel->height()));
    }

    static void ExpectCovers(TForm1& f, int screen)
    {
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.screen()->name(), kScreens[screen].name);
        EXPECT_EQ(f.geometry(), kScreens[screen].geometry);
        EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    }
};

TEST_F(Roles, TheViewersScreenAnotherThanTheOperatorsGetsTheRunAndThePanelStaysWithTheOperator)
{
    struct Case {
        const char* viewer;
        const char* operatorScreen;
        int viewerIndex;
        int operatorIndex;
    };
    // The settings count screens from one and the indexes from zero: viewer "2" is index 1.
    const Case cases[] = {
        {"2", "", 1, 0},           // the operator on the primary screen
        {"1", "2", 0, 1},          // by number
        {"1", "HDMI-A-1", 0, 1},   // by name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewer << " / " << c.operatorScreen);
        TForm1& f = Shown(c.viewer, c.operatorScreen);
        ExpectCovers(f, c.viewerIndex);
        ExpectPanelWindowOn(f, c.operatorIndex);
        EXPECT_EQ(f.OperatorScreen()->name(), kScreens[c.operatorIndex].name);
        EXPECT_EQ(f.ComboBildschirm->currentIndex(), c.viewerIndex) << "the list chooses the viewer's screen";
        EXPECT_TRUE(f.ComboBildschirm->isVisible());
    }
}

TEST_F(Roles, StartShowsTheRunOnTheViewersScreenAndItsEndBringsThePanelBack)
{
    TForm1& f = Shown("2");
    QWidget* panel = f.PanelHolder();
    f.btnStartStop->click();
    ASSERT_TRUE(f.Engine().IsRunning);
    // Checked straight after the click, so the panel must be hidden before the start returns, not
    // at some later event.
    EXPECT_FALSE(panel->isVisible());
    ExpectCovers(f, 1);
    EXPECT_EQ(f.ClientWidth(), 1280);
    RunFor(f, 200);

    // Esc on the viewer's window ends the run.
    SendKey(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.Engine().IsRunning);
    ExpectPanelWindowOn(f, 0);
    EXPECT_TRUE(f.PanelSettings->isVisible());
    ExpectCovers(f, 1);

    // The end by the presentation time brings it back too.
    f.btnStartStop->click();
    // Calls the timer's handler directly instead of waiting for the presentation time to run out.
    f.timerdarbietungbeenden();
    ExpectPanelWindowOn(f, 0);

    // The panel's keys act as on the one window: Esc there ends the program,
    // both windows going.
    SendKey(f.btnStartStop, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(Roles, ClosingThePanelsWindowEndsTheProgram)
{
    TForm1& f = Shown("2");
    QWidget* panel = f.PanelHolder();
    // Closing the console ends just the run; closing this window ends the program, so the
    // frameless window on the viewer's screen has to go too.
    panel->close();
    QApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(Roles, TheAlertnessResultBoxOpensOverThePanelOnTheOperatorsScreen)
{
    seams.Dialogs = nullptr;  // the program's own boxes
    TForm1& f = Shown("2");
    f.RadioGroupAlertness->SetItemIndex(1);
    f.btnStartStop->click();
    RunFor(f, 200);
    QWidget* owner = nullptr;
    QScreen* on = nullptr;
    // Queued before the key is sent, because the box blocks SendKey() in its own event loop until
    // it is closed. The timer fires in there, notes parent and screen while the box exists, and
    // accepts it. Without a box `owner` stays null and the assertion below reports it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        owner = box->parentWidget();
        on = box->screen();
        box->accept();
    });
    SendKey(&f, Qt::Key_Escape);
    ASSERT_NE(owner, nullptr) << "a result box opened";
    EXPECT_EQ(owner, f.PanelHolder());
    EXPECT_EQ(on->name(), kScreens[0].name);
}

TEST_F(Roles, ChoosingTheOperatorsScreenOrLosingTheViewersMakesOneWindowAgain)
{
    {
        TForm1& f = Shown("2");
        ASSERT_TRUE(f.TwoRoles());
        f.ComboBildschirm->SetItemIndex(0);
        // The handler is called by hand after the index is set, so the change takes effect whether
        // or not setting it from code announces it.
        f.ComboBildschirmChange();
        QApplication::processEvents();
        EXPECT_FALSE(f.TwoRoles());
        EXPECT_EQ(f.PanelHolder(), &f);
        EXPECT_EQ(f.PanelSettings->parentWidget(), &f);
        EXPECT_TRUE(f.PanelSettings->isVisible());
        ExpectCovers(f, 0);
    }
    {
        // The viewer's screen goes while idle: one window on the operator's.
        TForm1& f = Shown("2");
        emit qApp->screenRemoved(QGuiApplication::screens().at(1));
        QApplication::processEvents();
        EXPECT_FALSE(f.TwoRoles());
        ExpectCovers(f, 0);
        EXPECT_TRUE(f.PanelSettings->isVisible());
    }
    {
        // During a run: the run goes on, on the operator's screen; its end
        // brings the panel back there, on the one window.
        TForm1& f = Shown("2");
        f.btnStartStop->click();
        emit qApp->screenRemoved(QGuiApplication::screens().at(1));
        QApplication::processEvents();
        EXPECT_TRUE(f.Engine().IsRunning);
        // The roles merge at once, in the middle of the run, and do not wait for its end.
        EXPECT_FALSE(f.TwoRoles());
        ExpectCovers(f, 0);
        RunFor(f, 100);
        SendKey(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.Engine().IsRunning);
        EXPECT_TRUE(f.PanelSettings->isVisible());
        EXPECT_EQ(f.PanelSettings->parentWidget(), &f);
        const QRect area = kScreens[0].geometry;
        // With one window the scale comes from the full screen, without the deduction Room() makes
        // for a separate panel window.
        const int m = PanelScaling::ScaleMultiplier(area.width(), area.height(), 1078, 776);
        EXPECT_EQ(f.PanelSettings->size(), QSize(Scaled(1078, m), Scaled(776, m)));
    }
}

// The windows the panel opens open over it, on the operator's screen.
TEST_F(Roles, TheRecordAndTheSequenceManagerOpenOverThePanelsWindow)
{
    TForm1& f = Shown("2");
    for (QPushButton* button : {f.btnProtokoll, f.btnCreateSequence}) {
        QWidget* parent = nullptr;
        QString on;
        bool offersCode = false;
        // The click below returns only when the dialog has closed, so the inspection is queued
        // ahead of it. The variables live in the loop body, so each button starts with empty
        // results, and a dialog that never opened fails on the null parent.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            parent = dialog->parentWidget();
            on = dialog->screen()->name();
            // For the sequence manager the cast gives null and the flag stays false; the check on
            // the code field concerns the record window.
            if (auto* record = qobject_cast<RecordWindow*>(dialog))
                offersCode = record->EditNewRunPatient != nullptr;
            dialog->reject();
        });
        button->click();
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_EQ(parent, f.PanelHolder());
        EXPECT_EQ(on, kScreens[0].name);
        EXPECT_FALSE(offersCode) << "the code for new runs is on the panel's window";
    }
}

// Keeps the code in a plain field, so a test can set what was remembered and read back what was
// saved. The last Save() wins.
class MemoryStandIn : public IPatientMemory {
public:
    QString Load() const override { return code; }
    void Save(const QString& c) override { code = c; }
    QString code;
};

TEST_F(Roles, ThePatientCodeOnThePanelsWindowIsStampedOnTheRunsStarted)
{
    MemoryStandIn memory;
    memory.code = "A-1";
    // Only the address is handed over, so `memory` must outlive the window. It is set before
    // Shown(), which lets the field open with "A-1".
    seams.PatientMemory = &memory;
    TForm1& f = Shown("2");
    auto* panel = dynamic_cast<PanelWindow*>(f.PanelHolder());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->EditPatient->isVisible());
    EXPECT_EQ(panel->LabelPatient->text(), "Patient für neue Läufe:");
    EXPECT_EQ(panel->EditPatient->text(), "A-1") << "the code kept from before";
    EXPECT_GE(panel->EditPatient->y(), f.PanelSettings->height());
    panel->EditPatient->setText("B-2");
    // Setting the text is enough: it is saved on the change, without Enter or loss of focus.
    EXPECT_EQ(memory.code, "B-2");
    f.btnStartStop->click();
    RunFor(f, 100);
    SendKey(&f, Qt::Key_Escape);
    // Taken before the window is destroyed, as the record is reached through it. The store is
    // opened only after the reset.
    const QString path = f.Record().RecordFilePath();
    form.reset();
    StoreReport report;
    auto store = RecordStore::Open(path.toStdString(), report);
    ASSERT_TRUE(store);
    const std::vector<RunSummary> runs = store->ListRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].PatientCode, "B-2");
}

TEST_F(Roles, OneScreenForBothIsTheOneWindowOfOld)
{
    TForm1& f = Shown("1");
    EXPECT_FALSE(f.TwoRoles());
    EXPECT_EQ(f.PanelHolder(), &f);
    EXPECT_EQ(f.PanelSettings->parentWidget(), &f);
    // Looks for a visible window that has the main window as its parent, as a separate panel
    // window would. Hidden windows and those with another parent do not count.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w != &f && w->isVisible() && w->isWindow() && w->parentWidget() == &f)
            << "no window of the panel's own";
}

}  // namespace
