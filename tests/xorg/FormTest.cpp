#include "TwoScreenTest.h"
#include "window/FormFixture.h"
#include "support/WhenShown.h"

#include "canvas/ICanvasHost.h"
#include "console/ConsoleWindow.h"
#include "keys/KeyTable.h"
#include "window/PanelScaling.h"
#include "window/PanelWindow.h"
#include "screens/SettingsScreenMemory.h"
#include "widgets/TComboBox.h"
#include "engine/StimulusEngine.h"

#include <gtest/gtest.h>

#include <optional>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QSlider>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

namespace {

using PanelScaling::Scaled;

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The window on the server's two screens with the program's own clock,
// screen memory and placing; fakes for the dialogs and the sound.
class TwoScreenForm : public Form {
protected:
    void SetUp() override
    {
        Form::SetUp();
        ConnectTwoScreens();
        seams.Canvas = nullptr;
        seams.Stopwatch = nullptr;
        QFile::remove(SettingsFile());
    }

    // Started on `screen`, the operator's screen the same one unless
    // `operatorScreen` says otherwise.
    TForm1& Shown(const QString& screen, const QRect& covers, std::optional<QString> operatorScreen = {})
    {
        seams.Screen = screen;
        seams.OperatorScreen = operatorScreen.value_or(screen);
        TForm1& f = Make();
        f.show();
        WaitUntilCovers(f, covers);
        return f;
    }

    // Waits until the window covers `area` and the panel is scaled and
    // centred for it; or, with the operator on another screen, for that one
    // in the panel's own window.
    static void WaitUntilCovers(TForm1& f, const QRect& area)
    {
        QSize panel;
        QPoint centred;
        const auto expected = [&] {
            const QSize room = f.TwoRoles() ? PanelWindow::Room(f.OperatorScreen()->geometry()) : area.size();
            const int m = PanelScaling::ScaleMultiplier(room.width(), room.height(), 1078, 776);
            panel = QSize(Scaled(1078, m), Scaled(776, m));
            centred = f.TwoRoles() ? QPoint(0, 0)
                                   : PanelScaling::CentredPos(area.width(), area.height(), panel.width(),
                                                              panel.height());
        };
        XTools::WaitFor([&] {
            expected();
            return f.isVisible() && f.geometry() == area && f.PanelSettings->size() == panel &&
                   f.PanelSettings->pos() == centred;
        });
        expected();
        EXPECT_EQ(f.geometry(), area);
        EXPECT_EQ(f.PanelSettings->size(), panel);
        EXPECT_EQ(f.PanelSettings->pos(), centred);
    }

    static QPoint Centre(QWidget* w, const QRect& part)
    {
        return w->mapToGlobal(part.center());
    }

    // A click opens the screen chooser, a click on entry `index` chooses it.
    // A window just placed may miss a first click on a loaded machine (the
    // window manager still busy with it): the field is clicked again then.
    static void ChooseByClicks(TForm1& f, int index)
    {
        TComboBox* combo = f.ComboBildschirm;
        ASSERT_TRUE(combo->isVisible());
        const QPoint field = Centre(combo, combo->rect());
        QAbstractItemView* view = combo->view();
        bool open = false;
        for (int click = 0; click < 4 && !open; ++click) {
            ASSERT_TRUE(XTools::Click(field.x(), field.y()));
            open = XTools::WaitFor([view] { return view->isVisible(); }, 2500);
        }
        ASSERT_TRUE(open) << "the list did not open";
        const QPoint entry = Centre(view->viewport(), view->visualRect(view->model()->index(index, 0)));
        ASSERT_TRUE(XTools::Click(entry.x(), entry.y()));
    }
};

TEST_F(TwoScreenForm, AChoiceOnTheChooserCoversThatScreenAndIsUsedAtTheNextStart)
{
    TForm1& f = Shown("", kFirst);
    TComboBox* combo = f.ComboBildschirm;
    ASSERT_TRUE(combo->isVisible());
    EXPECT_TRUE(f.LabelBildschirm->isVisible());
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "1: DUMMY0 (1920 × 1080)");
    EXPECT_EQ(combo->itemText(1), "2: DUMMY1 (1280 × 720)");
    EXPECT_EQ(combo->currentIndex(), 0);

    ASSERT_NO_FATAL_FAILURE(ChooseByClicks(f, 1));
    WaitUntilCovers(f, kSecond);
    EXPECT_EQ(f.screen()->name(), "DUMMY1");
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(f.CanvasHost()->Widget()->geometry(), QRect(0, 0, 1280, 720));
    EXPECT_EQ(SettingsScreenMemory().Load(), "DUMMY1");
    form.reset();

    // The program started afterwards, with no screen asked for (the
    // operator there too, so that it has one window).
    QProcess program;
    program.start(QCoreApplication::applicationDirPath() + "/siravel4",
                  QStringList{"--no-record", "--operator-screen=2"});
    ASSERT_TRUE(program.waitForStarted());
    const QString line = "Siravel 4: screen 2: DUMMY1 (1280 × 720)";
    QString err;
    QRect window;
    // The window may be seen before the line has come through the pipe.
    XTools::WaitFor(
        [&] {
            err += QString::fromLocal8Bit(program.readAllStandardError());
            window = XTools::WindowOf(program.processId());
            return window == kSecond && err.contains(line);
        },
        20000);
    EXPECT_TRUE(err.contains(line)) << err.toStdString();
    EXPECT_EQ(window, kSecond);
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(TwoScreenForm, ARunMovesToThePrimaryScreenWhenItsScreenIsSwitchedOff)
{
    TForm1& f = Shown("2", kSecond);
    f.btnStartStop->click();
    StimulusEngine& e = f.Engine();
    ASSERT_TRUE(e.IsRunning);
    PaintCounter painted(f.CanvasHost()->Widget());
    ASSERT_TRUE(XTools::WaitFor([&] { return painted.paints > 2; })) << "no frames before";

    ASSERT_TRUE(g_xorg->SwitchOffSecond());
    const bool moved = XTools::WaitFor([&] {
        return QGuiApplication::screens().size() == 1 && f.geometry() == kFirst && f.ClientWidth() == 1920 &&
               f.ClientHeight() == 1080;
    });
    ASSERT_TRUE(moved) << "at " << f.x() << ", " << f.y() << " " << f.width() << " x " << f.height();
    EXPECT_EQ(f.screen()->name(), "DUMMY0");
    EXPECT_EQ(f.CanvasHost()->Widget()->geometry(), QRect(0, 0, 1920, 1080));
    // Frames go on there.
    EXPECT_TRUE(e.IsRunning);
    const int before = painted.paints;
    const int64_t tick = e.LastTick;
    EXPECT_TRUE(XTools::WaitFor([&] { return painted.paints > before + 2 && e.LastTick > tick; }));
    EXPECT_FALSE(f.ComboBildschirm->isVisibleTo(f.PanelSettings)) << "one screen leaves nothing to choose";

    // The panel is scaled for the screen it is on when the run ends.
    SendKey(&f, Qt::Key_Escape);
    EXPECT_FALSE(e.IsRunning);
    WaitUntilCovers(f, kFirst);
    EXPECT_FALSE(f.ComboBildschirm->isVisible());
    EXPECT_FALSE(f.LabelBildschirm->isVisible());

    // With the screen back, the chooser is back; the window stays.
    ConnectTwoScreens();
    EXPECT_TRUE(XTools::WaitFor([&] { return f.ComboBildschirm->isVisible() && f.ComboBildschirm->count() == 2; }));
    EXPECT_EQ(f.ComboBildschirm->currentIndex(), 0);
    EXPECT_EQ(f.geometry(), kFirst);
}

// A file dialog open over the window goes with it when its screen is
// switched off, and opens in the middle of the window's screen.
TEST_F(TwoScreenForm, AnOpenFileDialogMovesWithTheWindowWhenItsScreenGoes)
{
    seams.Dialogs = nullptr;
    TForm1& f = Shown("2", kSecond);
    QRect before;
    QRect after;
    QString screen;
    const WhenShown<QFileDialog> pull([&](QFileDialog* dialog) {
        XTools::WaitFor([&] { return kSecond.contains(dialog->frameGeometry().center()); }, 5000);
        before = dialog->frameGeometry();
        if (!g_xorg->SwitchOffSecond()) {
            dialog->reject();
            return;
        }
        XTools::WaitFor([&] {
            return f.geometry() == kFirst && kFirst.contains(dialog->frameGeometry().center()) &&
                   dialog->screen()->name() == "DUMMY0";
        });
        after = dialog->frameGeometry();
        screen = dialog->screen()->name();
        dialog->reject();
    });
    f.btnLoadProfile->click();
    EXPECT_FALSE(pull.timedOut);
    EXPECT_TRUE(kSecond.contains(before.center())) << before.x() << ", " << before.y();
    EXPECT_EQ(f.geometry(), kFirst);
    EXPECT_EQ(screen, "DUMMY0");
    EXPECT_LE((after.center() - kFirst.center()).manhattanLength(), 8) << after.x() << ", " << after.y();
}

TEST_F(TwoScreenForm, ANewResolutionOfItsScreenIsAResize)
{
    TForm1& f = Shown("2", kSecond);
    const QSize panel = f.PanelSettings->size();
    ASSERT_TRUE(g_xorg->SetSecondMode("1024x768"));
    const QRect smaller(1920, 0, 1024, 768);
    const bool resized = XTools::WaitFor([&] { return f.geometry() == smaller; });
    ASSERT_TRUE(resized) << "at " << f.x() << ", " << f.y() << " " << f.width() << " x " << f.height();
    // Centred again, not scaled again.
    EXPECT_EQ(f.PanelSettings->size(), panel);
    EXPECT_EQ(f.PanelSettings->pos(), PanelScaling::CentredPos(1024, 768, panel.width(), panel.height()));
    EXPECT_EQ(f.ComboBildschirm->itemText(1), "2: DUMMY1 (1024 × 768)");
    EXPECT_EQ(f.ComboBildschirm->currentIndex(), 1);

    // During a run the canvas follows.
    f.btnStartStop->click();
    ASSERT_TRUE(g_xorg->SetSecondMode("1280x720_60.00"));
    EXPECT_TRUE(XTools::WaitFor([&] { return f.ClientWidth() == 1280 && f.ClientHeight() == 720; }));
    EXPECT_TRUE(f.Engine().IsRunning);
    f.StopSimulation();
    EXPECT_EQ(f.PanelSettings->size(), panel);
}

// The run on the second screen, the operator on the first: two windows, each
// on its screen; the viewer's screen switched off during a run leaves the
// run going on the operator's screen in the one window.
TEST_F(TwoScreenForm, TheRunsScreenAndTheOperatorsEachHaveTheirWindow)
{
    TForm1& f = Shown("2", kSecond, QString());
    ASSERT_TRUE(f.TwoRoles());
    QWidget* panel = f.PanelHolder();
    ASSERT_TRUE(XTools::WaitFor([&] { return panel->isVisible() && kFirst.contains(panel->frameGeometry()); }))
        << "panel's window at " << panel->x() << ", " << panel->y();
    EXPECT_EQ(panel->screen()->name(), "DUMMY0");
    EXPECT_EQ(f.screen()->name(), "DUMMY1");

    // Start by a real click on the panel's window.
    const QPoint start = Centre(f.btnStartStop, f.btnStartStop->rect());
    StimulusEngine& e = f.Engine();
    for (int click = 0; click < 4 && !e.IsRunning; ++click) {
        ASSERT_TRUE(XTools::Click(start.x(), start.y()));
        XTools::WaitFor([&] { return e.IsRunning; }, 2500);
    }
    ASSERT_TRUE(e.IsRunning);
    EXPECT_TRUE(XTools::WaitFor([&] { return !panel->isVisible(); }));
    EXPECT_EQ(f.geometry(), kSecond);

    // The console in its place, steered by real clicks and keys.
    ConsoleWindow* console = f.Console();
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(XTools::WaitFor([&] { return console->isVisible() && console->isActiveWindow(); }));
    EXPECT_EQ(console->screen()->name(), "DUMMY0");
    QPushButton* faster = console->ButtonFor(VK::OemPlus);
    const int speed = f.TrackBarSpeed->value();
    const QPoint at = Centre(faster, faster->rect());
    for (int click = 0; click < 4 && f.TrackBarSpeed->value() == speed; ++click) {
        ASSERT_TRUE(XTools::Click(at.x(), at.y()));
        XTools::WaitFor([&] { return f.TrackBarSpeed->value() != speed; }, 2500);
    }
    EXPECT_EQ(f.TrackBarSpeed->value(), speed + 1);
    const bool verfolger = f.checkboxVerfolger->isChecked();
    ASSERT_EQ(XTools::Run("xdotool", {"key", "v"}), 0);
    EXPECT_TRUE(XTools::WaitFor([&] { return f.checkboxVerfolger->isChecked() != verfolger; }));
    // Space on the focused button is an answer of the run, not a click.
    ASSERT_EQ(XTools::Run("xdotool", {"key", "space"}), 0);
    EXPECT_TRUE(XTools::WaitFor([&] { return console->ValueOf("Laufzeit") != ""; }));
    EXPECT_EQ(f.TrackBarSpeed->value(), speed + 1);
    EXPECT_TRUE(XTools::WaitFor([&] { return console->PicturesShown() >= 3; })) << "the live picture";

    ASSERT_TRUE(g_xorg->SwitchOffSecond());
    EXPECT_TRUE(XTools::WaitFor([&] { return f.geometry() == kFirst && f.ClientWidth() == 1920; }))
        << "at " << f.x() << ", " << f.y() << " " << f.width() << " x " << f.height();
    EXPECT_TRUE(e.IsRunning);
    EXPECT_FALSE(f.TwoRoles());
    SendKey(&f, Qt::Key_Escape);
    EXPECT_FALSE(e.IsRunning);
    WaitUntilCovers(f, kFirst);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(console->isVisible()) << "closed when the viewer's screen went";
}

// Without a window manager (an X session that starts the program alone)
// nobody else moves the window: it follows its screen by itself.
class TwoScreenFormAlone : public TwoScreenForm {
protected:
    void SetUp() override
    {
        TwoScreenForm::SetUp();
        g_xorg->StopWindowManager();
    }
    void TearDown() override
    {
        form.reset();
        QString why;
        ASSERT_TRUE(g_xorg->StartWindowManager(&why)) << why.toStdString();
    }
};

TEST_F(TwoScreenFormAlone, FollowsANewResolutionAndTheLossOfItsScreen)
{
    TForm1& f = Shown("2", kSecond);
    const QSize panel = f.PanelSettings->size();
    ASSERT_TRUE(g_xorg->SetSecondMode("1024x768"));
    const QRect smaller(1920, 0, 1024, 768);
    EXPECT_TRUE(XTools::WaitFor([&] { return f.geometry() == smaller && f.ClientWidth() == 1024; }))
        << "at " << f.x() << ", " << f.y() << " " << f.width() << " x " << f.height();
    EXPECT_EQ(f.PanelSettings->size(), panel);

    f.btnStartStop->click();
    ASSERT_TRUE(g_xorg->SwitchOffSecond());
    EXPECT_TRUE(XTools::WaitFor([&] { return f.geometry() == kFirst && f.ClientWidth() == 1920; }))
        << "at " << f.x() << ", " << f.y() << " " << f.width() << " x " << f.height();
    EXPECT_EQ(f.screen()->name(), "DUMMY0");
    EXPECT_TRUE(f.Engine().IsRunning);
    f.StopSimulation();
    WaitUntilCovers(f, kFirst);

    // The screen plugged in again is a new one: chosen, it is followed too.
    ConnectTwoScreens();
    ASSERT_TRUE(XTools::WaitFor([&] { return f.ComboBildschirm->isVisible(); }));
    ASSERT_NO_FATAL_FAILURE(ChooseByClicks(f, 1));
    WaitUntilCovers(f, kSecond);
    ASSERT_TRUE(g_xorg->SetSecondMode("1024x768"));
    EXPECT_TRUE(XTools::WaitFor([&] { return f.geometry() == smaller; }))
        << "at " << f.x() << ", " << f.y() << " " << f.width() << " x " << f.height();
}

}  // namespace
