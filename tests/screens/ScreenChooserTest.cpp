#include "ScreenForm.h"
#include "TwoScreens.h"
#include "window/FormFixture.h"

#include "window/PanelScaling.h"
#include "window/PanelWindow.h"
#include "widgets/TComboBox.h"
#include "window/TForm1.h"
#include "widgets/TPictureBox.h"
#include "engine/StimulusEngine.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

#include <optional>
#include <vector>

namespace {

using PanelScaling::Scaled;
using TwoScreens::kScreens;

// The panel's scaling on a screen of the given size.
int MultiplierFor(const QRect& screen)
{
    // 1078 by 776 is the panel's size before scaling. ExpectCovers scales the same two numbers, so
    // they have to change together.
    return PanelScaling::ScaleMultiplier(screen.width(), screen.height(), 1078, 776);
}

// Where every control of the panel is and how large its font is.
struct Layout {
    QRect panel;
    std::vector<QRect> controls;
    std::vector<int> fontSizes;

    bool operator==(const Layout&) const = default;
};

// Takes direct children only, so the inner widgets of a combo box do not count. Controls are
// compared by position in the list, which needs both windows to create them in the same order.
Layout LayoutOf(TForm1& f)
{
    Layout l{f.PanelSettings->geometry(), {}, {}};
    for (QWidget* c : f.PanelSettings->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        l.controls.push_back(c->geometry());
        l.fontSizes.push_back(c->font().pixelSize());
    }
    return l;
}

// The window on the two screens of this program, placed on them as the
// program does, on fakes for everything else.
class ScreenChoice : public ScreenForm {
protected:
    // Started on `screen` with the operator on `operatorScreen` (by default
    // the same one: one window, as with one screen).
    TForm1& Shown(const QString& screen, std::optional<QString> operatorScreen = {})
    {
        seams.Screen = screen;
        seams.OperatorScreen = operatorScreen.value_or(screen);
        TForm1& f = Make();
        f.show();
        QApplication::processEvents();
        return f;
    }

    // The operator opens the screen chooser and picks entry `index` with the
    // arrow keys and Enter.
    static void Choose(TForm1& f, int index)
    {
        TComboBox* combo = f.ComboBildschirm;
        // A failed ASSERT leaves only this function; the calling test goes on and fails at its own
        // checks.
        ASSERT_TRUE(combo->isVisible());
        combo->showPopup();
        QApplication::processEvents();
        QAbstractItemView* view = combo->view();
        ASSERT_TRUE(view->isVisible());
        // Steps from the row the list opens on. From 0 to 1 this sends one Down and the next loop
        // nothing; from 1 to 0 only the next loop runs, with one Up. On the wanted row already,
        // Enter alone is sent.
        for (int i = view->currentIndex().row(); i < index; ++i)
            SendKey(view, Qt::Key_Down);
        for (int i = view->currentIndex().row(); i > index; --i)
            SendKey(view, Qt::Key_Up);
        SendKey(view, Qt::Key_Return);
        QApplication::processEvents();
    }

    static void ExpectCovers(TForm1& f, int screen)
    {
        const QRect area = kScreens[screen].geometry;
        EXPECT_EQ(f.screen()->name(), kScreens[screen].name);
        // In desktop coordinates: the second screen's window is expected at x = 1920, while the
        // panel's position below counts from the window's own corner.
        EXPECT_EQ(f.geometry(), area);
        EXPECT_EQ(f.ClientWidth(), area.width());
        EXPECT_EQ(f.ClientHeight(), area.height());
        const int m = MultiplierFor(area);
        const QSize panel(Scaled(1078, m), Scaled(776, m));
        EXPECT_EQ(f.PanelSettings->size(), panel);
        EXPECT_EQ(f.PanelSettings->pos(),
                  PanelScaling::CentredPos(area.width(), area.height(), panel.width(), panel.height()));
        EXPECT_EQ(f.ComboBildschirm->currentIndex(), screen);
    }
};

TEST_F(ScreenChoice, StartsOnTheScreenAskedForWithThePanelScaledForIt)
{
    struct Case {
        const char* wanted;
        const char* remembered;
        int screen;
    };
    const Case cases[] = {
        {"", "", 0},            // the primary screen
        {"2", "", 1},           // by number
        {"HDMI-A-1", "DisplayPort-1", 1},  // by name, before the memory
        {"", "HDMI-A-1", 1},      // the one chosen last
        {"", "VGA-1", 0},       // chosen last, not there now
        {"3", "HDMI-A-1", 0},     // no such screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wanted '" << c.wanted << "', remembered '" << c.remembered << "'");
        memory.name = c.remembered;
        TForm1& f = Shown(c.wanted, QString::number(c.screen + 1));
        EXPECT_FALSE(f.TwoRoles());
        ExpectCovers(f, c.screen);
        EXPECT_TRUE(f.isMaximized());
        EXPECT_TRUE(f.FUIInitialized);
        EXPECT_EQ(memory.saves, 0);
        EXPECT_EQ(f.ScreenText(), c.screen == 0 ? "1: DisplayPort-1 (1920 × 1080)" : "2: HDMI-A-1 (1280 × 720)");
    }
}

TEST_F(ScreenChoice, TheChooserAndItsHeadingSitUnderTheBackgroundsScaledLikeTheRest)
{
    for (int screen : {0, 1}) {
        TForm1& f = Shown(QString::number(screen + 1));
        const int m = MultiplierFor(kScreens[screen].geometry);
        SCOPED_TRACE(testing::Message() << "M = " << m);
        EXPECT_TRUE(f.LabelBildschirm->isVisible());
        EXPECT_EQ(f.LabelBildschirm->text(), "Bildschirm");
        EXPECT_EQ(f.LabelBildschirm->pos(), QPoint(Scaled(72, m), Scaled(372, m)));
        EXPECT_EQ(f.LabelBildschirm->size(), f.LabelBildschirm->sizeHint());
        EXPECT_EQ(f.LabelBildschirm->font(), f.LabelHintergrund->font());
        EXPECT_EQ(f.ComboBildschirm->geometry(), QRect(Scaled(64, m), Scaled(400, m), Scaled(145, m), Scaled(22, m)));
        EXPECT_EQ(f.ComboBildschirm->font(), f.ComboBackground->font());
        ASSERT_EQ(f.ComboBildschirm->count(), 2);
        EXPECT_EQ(f.ComboBildschirm->itemText(0), "1: DisplayPort-1 (1920 × 1080)");
        EXPECT_EQ(f.ComboBildschirm->itemText(1), "2: HDMI-A-1 (1280 × 720)");
        // Clear of the controls around it.
        const QWidget* around[] = {f.ComboBackground, f.ImagePreview, f.LabelSprite, f.ComboSprite};
        for (const QWidget* other : around) {
            EXPECT_FALSE(f.LabelBildschirm->geometry().intersects(other->geometry()));
            EXPECT_FALSE(f.ComboBildschirm->geometry().intersects(other->geometry()));
        }
        // QRect::bottom() is y + height - 1, the last row inside, so the heading may touch the
        // field but not share a row with it.
        EXPECT_LT(f.LabelBildschirm->geometry().bottom(), f.ComboBildschirm->y());
        // The texts are wider than the field; the open list shows them whole.
        f.ComboBildschirm->showPopup();
        QApplication::processEvents();
        const QAbstractItemView* view = f.ComboBildschirm->view();
        ASSERT_TRUE(view->isVisible());
        EXPECT_GE(view->viewport()->width(), view->sizeHintForColumn(0));
        f.ComboBildschirm->hidePopup();
    }
}

TEST_F(ScreenChoice, AChoiceOfTheOperatorsScreenBringsTheOneWindowBackAsAtStart)
{
    // The panel as a window started on the first screen has it.
    const Layout startedOnFirst = LayoutOf(Shown("1"));

    // Another screen than the operator's: this window covers it, the panel
    // stays with the operator in a window of its own.
    TForm1& f = *form;
    f.TrackBarSpeed->setValue(17);  // a label with another text than at start
    Choose(f, 1);
    EXPECT_TRUE(f.TwoRoles());
    EXPECT_EQ(f.screen()->name(), kScreens[1].name);
    EXPECT_EQ(f.geometry(), kScreens[1].geometry);
    EXPECT_EQ(f.PanelSettings->window()->screen()->name(), kScreens[0].name);
    EXPECT_EQ(memory.name, "HDMI-A-1");
    EXPECT_EQ(memory.saves, 1);
    f.TrackBarSpeed->setValue(5);
    const Layout twoRoles = LayoutOf(f);
    const QSize room = PanelWindow::Room(kScreens[0].geometry);
    const int m = PanelScaling::ScaleMultiplier(room.width(), room.height(), 1078, 776);
    EXPECT_EQ(twoRoles.panel.size(), QSize(Scaled(1078, m), Scaled(776, m))) << "scaled for the operator's screen";

    // Back on the operator's screen: one window, with nothing left over from
    // the way there.
    Choose(f, 0);
    EXPECT_FALSE(f.TwoRoles());
    ExpectCovers(f, 0);
    EXPECT_EQ(LayoutOf(f), startedOnFirst);
    EXPECT_EQ(memory.name, "DisplayPort-1");

    // A run on the viewer's screen fills it.
    Choose(f, 1);
    f.btnStartStop->click();
    ASSERT_TRUE(f.Engine().IsRunning);
    EXPECT_EQ(f.CanvasHost()->Widget()->geometry(), QRect(0, 0, 1280, 720));
    EXPECT_EQ(f.ClientWidth(), 1280);
    f.StopSimulation();
    EXPECT_EQ(LayoutOf(f), twoRoles);
}

TEST_F(ScreenChoice, ChoosingTheScreenAlreadyCoveredChangesNothing)
{
    TForm1& f = Shown("2");
    const Layout before = LayoutOf(f);
    Choose(f, 1);
    ExpectCovers(f, 1);
    EXPECT_EQ(LayoutOf(f), before);
    // The memory starts empty, so the name can only come from this choice, even though picking the
    // current entry leaves the combo box's index unchanged.
    EXPECT_EQ(memory.name, "HDMI-A-1") << "kept all the same";
}

TEST_F(ScreenChoice, TabReachesTheScreenChooserAfterEveryOtherControl)
{
    TForm1& f = Shown("1");
    // QApplication::focusWidget() reports a widget only while its window is active.
    f.activateWindow();
    f.TrackBarDarbietungszeit->setFocus();
    SendKey(f.TrackBarDarbietungszeit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.btnProtokoll);
    SendKey(f.btnProtokoll, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.ComboBildschirm);
    // Qt's focus chain is a ring, so Tab on the last control leads to the first, and Backtab from
    // there leads back.
    SendKey(f.ComboBildschirm, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.ComboBackground);
    SendKey(f.ComboBackground, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), f.ComboBildschirm);
}

}  // namespace
