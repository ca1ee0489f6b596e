#include "CaptionFit.h"
#include "FormFixture.h"

#include "window/Logo.h"
#include "window/PanelScaling.h"
#include "widgets/TComboBox.h"
#include "window/TForm1.h"
#include "widgets/TPictureBox.h"
#include "widgets/TRadioGroup.h"

#include "support/Translations.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>

#include <string>
#include <vector>

namespace {

using PanelScaling::Scaled;

// A control of the panel and where it was designed, in pixels at 96 DPI.
struct Placed {
    const char* name;
    QWidget* widget;
    QRect design;
};

// Every control of the panel but the labels, whose size follows their text.
std::vector<Placed> SizedControls(TForm1& f)
{
    return {
        {"ImagePreview", f.ImagePreview, {16, 512, 305, 217}},
        {"spritepreview", f.spritepreview, {336, 512, 153, 137}},
        {"Image1", f.Image1, {752, 48, 257, 161}},
        {"ComboBackground", f.ComboBackground, {64, 310, 145, 22}},
        {"ComboSprite", f.ComboSprite, {336, 310, 145, 23}},
        {"RadioGroupDirection", f.RadioGroupDirection, {512, 280, 241, 105}},
        {"TrackBarSpeed", f.TrackBarSpeed, {776, 288, 273, 45}},
        {"btnStartStop", f.btnStartStop, {928, 576, 121, 73}},
        {"btn_Exit", f.btn_Exit, {928, 671, 121, 41}},
        {"RadioGroupSameSpeed", f.RadioGroupSameSpeed, {512, 408, 241, 105}},
        {"TrackBarNumberOfSprites", f.TrackBarNumberOfSprites, {781, 357, 273, 45}},
        {"RadioGroupAlertness", f.RadioGroupAlertness, {530, 549, 199, 105}},
        {"Panel1", f.Panel1, {64, 48, 601, 161}},
        {"btnSaveProfile", f.btnSaveProfile, {933, 464, 121, 25}},
        {"btnLoadProfile", f.btnLoadProfile, {792, 464, 118, 25}},
        {"btnLoadSequence", f.btnLoadSequence, {933, 512, 121, 25}},
        {"btnCreateSequence", f.btnCreateSequence, {792, 512, 118, 25}},
        {"ButtonKommandos", f.ButtonKommandos, {792, 576, 116, 33}},
        {"checkboxVerfolger", f.checkboxVerfolger, {522, 660, 119, 17}},
        {"checkboxZeit", f.checkboxZeit, {522, 695, 159, 17}},
        {"TrackBarDarbietungszeit", f.TrackBarDarbietungszeit, {781, 421, 273, 45}},
        {"btnProtokoll", f.btnProtokoll, {792, 675, 116, 33}},
    };
}

std::vector<Placed> Labels(TForm1& f)
{
    return {
        {"LabelSpeed", f.LabelSpeed, {788, 267, 60, 15}},
        {"LabelNumberOfSprites", f.LabelNumberOfSprites, {792, 336, 90, 15}},
        {"Label1", f.Label1, {914, 738, 135, 15}},
        {"LabelHintergrund", f.LabelHintergrund, {72, 280, 71, 15}},
        {"LabelSprite", f.LabelSprite, {336, 280, 75, 15}},
        {"LabelDarbietungszeit", f.LabelDarbietungszeit, {792, 401, 82, 15}},
    };
}

QRect ScaledRect(const QRect& r, int m)
{
    return {Scaled(r.x(), m), Scaled(r.y(), m), Scaled(r.width(), m), Scaled(r.height(), m)};
}

// The client height whose first resize scales the panel by m/100; the
// window is twice as wide as high, so the height decides.
int ClientHeightFor(int m)
{
    for (int h = 1; h < 20000; ++h)
        if (PanelScaling::ScaleMultiplier(2 * h, h, 1078, 776) == m)
            return h;
    return 0;
}

class PanelLayout : public Form {
protected:
    // A window on a client area of w x h, shown and resized as at start-up.
    TForm1& Shown(int w, int h)
    {
        canvas.width = w;
        canvas.height = h;
        TForm1& f = Make();
        f.show();
        f.activateWindow();
        QApplication::processEvents();
        f.FormResize();
        return f;
    }
};

TEST_F(PanelLayout, EveryControlScalesExactlyWithThePanel)
{
    for (int m : {50, 88, 95, 113, 132, 176, 250, 264, 332}) {
        const int h = ClientHeightFor(m);
        ASSERT_GT(h, 0) << m;
        TForm1& f = Shown(2 * h, h);
        SCOPED_TRACE(testing::Message() << "M = " << m);
        ASSERT_TRUE(f.FUIInitialized);
        EXPECT_EQ(f.PanelSettings->size(), QSize(Scaled(1078, m), Scaled(776, m)));
        for (const Placed& c : SizedControls(f))
            EXPECT_EQ(c.widget->geometry(), ScaledRect(c.design, m)) << c.name;
        for (const Placed& c : Labels(f)) {
            EXPECT_EQ(c.widget->pos(), ScaledRect(c.design, m).topLeft()) << c.name;
            EXPECT_EQ(c.widget->size(), c.widget->sizeHint()) << c.name;
        }
        // The buttons of a group share its inside, one row each.
        for (TRadioGroup* g : {f.RadioGroupDirection, f.RadioGroupSameSpeed, f.RadioGroupAlertness}) {
            for (int i = 0; i < g->Count(); ++i)
                EXPECT_TRUE(g->rect().contains(g->Button(i)->geometry())) << g->title().toStdString() << " " << i;
        }
    }
}

TEST_F(PanelLayout, ACheckBoxTogglesOnAClickAnywhereInItsPlace)
{
    TForm1& f = Shown(2 * ClientHeightFor(176), ClientHeightFor(176));
    for (QCheckBox* box : {f.checkboxVerfolger, f.checkboxZeit}) {
        const QRect r = box->rect();
        for (const QPoint p : {r.topLeft(), r.center(), r.topRight(), r.bottomRight(), r.bottomLeft()}) {
            const bool before = box->isChecked();
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, p, box->mapToGlobal(p), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(box, &event);
            }
            EXPECT_NE(box->isChecked(), before) << box->text().toStdString() << " at " << p.x() << ", " << p.y();
        }
    }
}

struct ClientSize {
    int w, h;
};

TEST_F(PanelLayout, EveryCaptionFitsItsControl)
{
    for (const char* language : {"de", "en"}) {
        const test::InLanguage in(QString::fromLatin1(language));
        ASSERT_TRUE(in.Loaded) << language;
        for (const ClientSize c : {ClientSize{1920, 1080}, {1280, 1024}, {1078, 776}, {3840, 2160}}) {
            TForm1& f = Shown(c.w, c.h);
            SCOPED_TRACE(testing::Message() << language << ", " << c.w << " x " << c.h);
            ASSERT_TRUE(f.FUIInitialized);
            EXPECT_EQ(test::CaptionMisfits(f).join(QLatin1Char('\n')).toStdString(), "");
        }
    }
}

// The logo is drawn while the other controls are made: the made window shows it.
TEST_F(PanelLayout, TheLogoBoxShowsTheLogoOnceTheWindowIsMade)
{
    TForm1& f = Make();
    EXPECT_EQ(f.Image1->Picture(), MakeLogoPicture(257, 161));
}

// This program's platform has one screen: nothing to choose, the panel as designed.
TEST_F(PanelLayout, OneScreenShowsNoScreenChooser)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    TForm1& f = Shown(1920, 1080);
    EXPECT_FALSE(f.LabelBildschirm->isVisible());
    EXPECT_FALSE(f.ComboBildschirm->isVisible());
    f.btnStartStopClick();
    f.StopSimulation();
    EXPECT_FALSE(f.ComboBildschirm->isVisible()) << "shown again with the panel";
}

TEST_F(PanelLayout, TabCyclesThroughTheDesignedControlsOnly)
{
    TForm1& f = Shown(1920, 1080);
    // The control a focused widget belongs to: a radio button stands for its
    // group, an edit field for its drop-down.
    auto control = [&f](QWidget* w) {
        while (w && w->parentWidget() != f.PanelSettings)
            w = w->parentWidget();
        return w;
    };
    const std::vector<QWidget*> order = {
        f.ComboBackground,     f.ComboSprite,         f.RadioGroupDirection, f.TrackBarSpeed,
        f.btnStartStop,        f.btn_Exit,            f.RadioGroupSameSpeed, f.TrackBarNumberOfSprites,
        f.RadioGroupAlertness, f.btnSaveProfile,      f.btnLoadProfile,      f.btnLoadSequence,
        f.btnCreateSequence,   f.ButtonKommandos,     f.checkboxVerfolger,   f.checkboxZeit,
        f.TrackBarDarbietungszeit, f.btnProtokoll,
    };
    f.ComboBackground->setFocus();
    // Two rounds forward: from the last control straight back to the first.
    for (int step = 0; step <= 2 * static_cast<int>(order.size()); ++step) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "step " << step;
        ASSERT_EQ(control(focus), order[static_cast<size_t>(step) % order.size()])
            << "step " << step << ": focus on " << focus->metaObject()->className();
        SendKey(focus, Qt::Key_Tab);
    }
    // Backwards from the first control to the last.
    f.ComboBackground->setFocus();
    SendKey(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(control(QApplication::focusWidget()), f.btnProtokoll);

    // The window itself still takes the focus by program, as it does when a
    // run starts, so that its key handler keeps receiving keys.
    f.setFocus();
    EXPECT_EQ(QApplication::focusWidget(), &f);
    f.ComboSprite->setFocus();
    f.btnStartStopClick();
    EXPECT_EQ(QApplication::focusWidget(), &f);
    f.StopSimulation();
}

TEST_F(PanelLayout, TheRecordButtonSitsBelowTheKeyboardCommandsLikeThePanelsOtherButtons)
{
    TForm1& f = Shown(1920, 1080);  // scaled by 132/100
    ASSERT_TRUE(f.FUIInitialized);
    EXPECT_EQ(f.btnProtokoll->geometry(), QRect(1045, 891, 153, 44));
    EXPECT_EQ(f.btnProtokoll->text(), "Protokoll");
    EXPECT_TRUE(f.btnProtokoll->isVisible());
    // Under "Tastaturkomandos" in its column, left of "Programm beenden", touching neither.
    EXPECT_EQ(f.btnProtokoll->x(), f.ButtonKommandos->x());
    EXPECT_EQ(f.btnProtokoll->width(), f.ButtonKommandos->width());
    EXPECT_GT(f.btnProtokoll->y(), f.ButtonKommandos->geometry().bottom());
    EXPECT_LT(f.btnProtokoll->geometry().right(), f.btn_Exit->x());
    EXPECT_LT(f.btnProtokoll->y(), f.btn_Exit->geometry().bottom());
    EXPECT_GT(f.btnProtokoll->geometry().bottom(), f.btn_Exit->y());
    // Its text in the panel's font and colours, as "Tastaturkomandos".
    EXPECT_EQ(f.btnProtokoll->font(), f.ButtonKommandos->font());
    EXPECT_FALSE(f.btnProtokoll->testAttribute(Qt::WA_SetFont));
    EXPECT_EQ(f.btnProtokoll->palette().color(QPalette::ButtonText),
              f.ButtonKommandos->palette().color(QPalette::ButtonText));
    EXPECT_EQ(f.btnProtokoll->focusPolicy(), f.ButtonKommandos->focusPolicy());
}

TEST_F(PanelLayout, AnOpenChooserIsAShortListThatScrollsToTheChoice)
{
    // The window as large as the screen, so that the open list has room
    // below its field and is not cut short by the screen's edge.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    TForm1& f = Shown(screen.width(), screen.height());
    struct Open {
        TComboBox* combo;
        int current;
    };
    for (const Open& o : {Open{f.ComboBackground, 50}, Open{f.ComboSprite, 13}}) {
        SCOPED_TRACE(o.combo == f.ComboBackground ? "ComboBackground" : "ComboSprite");
        o.combo->SetItemIndex(o.current);
        o.combo->showPopup();
        QApplication::processEvents();
        QAbstractItemView* view = o.combo->view();
        ASSERT_TRUE(view->isVisible());
        const int rowH = view->visualRect(view->model()->index(0, 0)).height();
        ASSERT_GT(rowH, 0);
        const int rows = view->viewport()->height() / rowH;
        EXPECT_GE(rows, 8);
        EXPECT_LE(rows, 12);
        // The list shows a scroll bar to reach the other entries.
        EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
        EXPECT_TRUE(view->verticalScrollBar()->isVisible());
        const QRect current = view->visualRect(view->model()->index(o.current, 0));
        EXPECT_GE(current.top(), 0);
        EXPECT_LE(current.bottom(), view->viewport()->rect().bottom())
            << "entry at " << current.y() << " in a list " << view->viewport()->height() << " high";
        o.combo->hidePopup();
    }
}

}  // namespace
