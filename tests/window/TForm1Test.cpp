#include "FormFixture.h"

#include "canvas/ICanvasHost.h"
#include "widgets/TComboBox.h"
#include "window/TForm1.h"
#include "widgets/TPictureBox.h"
#include "widgets/TRadioGroup.h"
#include "engine/StdRandom.h"
#include "engine/StimulusEngine.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

TEST_F(Form, StartsIdleWithThePanelAsDesigned)
{
    TForm1& f = Make();
    const StimulusEngine& e = f.Engine();
    EXPECT_EQ(f.windowTitle(), "Siravel 4");
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(f.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_FALSE(e.IsRunning);
    EXPECT_EQ(e.BaseSpeedFactor, 5.0);
    // -1 is the direction of "Nach Links", entry 0 of the direction group.
    EXPECT_EQ(e.MoveDirection, -1);
    EXPECT_FALSE(f.FrameLoopTimer->isActive());
    EXPECT_FALSE(f.TimerDarbietungszeit->isActive());

    // Scaling waits for the first FormResize. Until then the form holds just the design size
    // below, the base from which the scaled size is worked out.
    EXPECT_FALSE(f.FUIInitialized);
    EXPECT_EQ(f.FOriginalPanelWidth, 1078);
    EXPECT_EQ(f.FOriginalPanelHeight, 776);
    EXPECT_EQ(f.Panel1->text(), "Siravel 4");

    // The labels show the start texts, the first one from its handler.
    EXPECT_EQ(f.LabelSpeed->text(), "Geschwindigkeit: 5");
    EXPECT_EQ(f.LabelNumberOfSprites->text(), "Anzahl der Sprites: 40");
    EXPECT_EQ(f.LabelDarbietungszeit->text(), "Darbeitungszeit in min: unbegrenzt");

    EXPECT_EQ(f.RadioGroupDirection->Items(), QStringList({"Nach Links", "Nach Rechts"}));
    EXPECT_EQ(f.RadioGroupAlertness->Items(), QStringList({"Aus", "Stern", "Drache", "Smiley"}));
    EXPECT_EQ(f.RadioGroupSameSpeed->Count(), 2);
    for (TRadioGroup* g : {f.RadioGroupDirection, f.RadioGroupSameSpeed, f.RadioGroupAlertness})
        EXPECT_EQ(g->ItemIndex(), 0) << g->title().toStdString();

    ASSERT_EQ(f.ComboSprite->count(), 15);
    EXPECT_EQ(f.ComboSprite->itemText(12), "Heißluftballons");
    EXPECT_EQ(f.ComboSprite->ItemIndex(), 0);
    // No picture files: 72 substitutes, each marked as missing.
    ASSERT_EQ(f.ComboBackground->count(), 72);
    // Entry texts count from one, so index 71 reads 72.
    EXPECT_EQ(f.ComboBackground->itemText(71), "Hintergrund 72 (fehlt)");
    EXPECT_EQ(f.ComboBackground->ItemIndex(), 0);

    struct Range {
        QSlider* slider;
        // step is expected twice, as the slider's single step and as the distance of its tick
        // marks.
        int min, max, position, step;
    };
    for (const Range& r : {Range{f.TrackBarSpeed, 1, 20, 5, 1}, Range{f.TrackBarNumberOfSprites, 0, 100, 40, 5},
                           Range{f.TrackBarDarbietungszeit, 0, 30, 0, 5}}) {
        EXPECT_EQ(r.slider->minimum(), r.min);
        EXPECT_EQ(r.slider->maximum(), r.max);
        EXPECT_EQ(r.slider->value(), r.position);
        EXPECT_EQ(r.slider->singleStep(), r.step);
        EXPECT_EQ(r.slider->tickInterval(), r.step);
    }
    EXPECT_FALSE(f.checkboxVerfolger->isChecked());
    EXPECT_FALSE(f.checkboxZeit->isChecked());
}

TEST_F(Form, TabWalksThePanelInItsDesignedOrder)
{
    TForm1& f = Make();
    // Keyboard focus needs a visible, active window, and the events must be processed for the
    // activation to take effect before focus is set.
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    f.ComboBackground->setFocus();
    // The control a focused widget belongs to: a radio button stands for its
    // group, an edit field for its drop-down.
    auto control = [&f](QWidget* w) {
        // Climbs to the direct child of the panel. A widget outside the panel ends in null and so
        // matches no expected control.
        while (w && w->parentWidget() != f.PanelSettings)
            w = w->parentWidget();
        return w;
    };
    const QWidget* expected[] = {
        f.ComboBackground,     f.ComboSprite,         f.RadioGroupDirection, f.TrackBarSpeed,
        f.btnStartStop,        f.btn_Exit,            f.RadioGroupSameSpeed, f.TrackBarNumberOfSprites,
        f.RadioGroupAlertness, f.btnSaveProfile,      f.btnLoadProfile,      f.btnLoadSequence,
        f.btnCreateSequence,   f.ButtonKommandos,     f.checkboxVerfolger,   f.checkboxZeit,
        f.TrackBarDarbietungszeit,
    };
    // The first pass checks the focus set by hand above. Each Tab goes to the widget that has the
    // focus at that moment, so a wrong stop shows up at the place where the order breaks.
    for (const QWidget* want : expected) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(control(focus), want) << "focus on " << focus->metaObject()->className();
        SendKey(focus, Qt::Key_Tab);
    }
}

// A canvas size and the geometry expected from it. The start button's rectangle is relative to the
// panel, its parent, so it shows the scale alone and not the centring.
struct ResizeCase {
    int clientW, clientH;
    QRect panel;       // after the first resize
    QRect startButton;
};

TEST_F(Form, FirstResizeScalesThePanelOnceAndCentresIt)
{
    // In the first case 1078 x 776 by 1.32 gives 1423 x 1024, and half of what is left over is the
    // position: (1920 - 1423) / 2 = 248 and (1080 - 1024) / 2 = 28. In the last the halves are
    // negative and are cut towards zero: (101 - 1078) / 2 = -488.
    const ResizeCase cases[] = {
        {1920, 1080, {248, 28, 1423, 1024}, {1225, 760, 160, 96}},   // by 132/100
        {1078, 776, {27, 19, 1024, 737}, {882, 547, 115, 69}},       // by 95/100
        {101, 71, {-488, -352, 1078, 776}, {928, 576, 121, 73}},     // too small: unscaled, overhanging
    };
    for (const ResizeCase& c : cases) {
        canvas.width = c.clientW;
        canvas.height = c.clientH;
        // A form scales only at its first resize, so each case needs one of its own.
        TForm1& f = Make();
        f.FormResize();
        SCOPED_TRACE(testing::Message() << c.clientW << " x " << c.clientH);
        EXPECT_TRUE(f.FUIInitialized);
        EXPECT_EQ(f.PanelSettings->geometry(), c.panel);
        EXPECT_EQ(f.btnStartStop->geometry(), c.startButton);
    }
}

TEST_F(Form, ScalingTakesFontsAlongAndHappensOnlyOnce)
{
    TForm1& f = Make();
    f.FormResize();
    EXPECT_EQ(f.PanelSettings->font().pixelSize(), 16);  // 12 * 1.32
    EXPECT_EQ(f.LabelSpeed->font().pixelSize(), 16);     // follows the panel
    EXPECT_EQ(f.btnStartStop->font().pixelSize(), 25);   // 19 * 1.32, its own font
    EXPECT_TRUE(f.btnStartStop->font().bold());
    // The preview box is scaled by the same factor: 305 x 217 becomes 403 x 286.
    EXPECT_EQ(f.ImagePreview->geometry(), QRect(21, 676, 403, 286));

    canvas.width = 1280;
    canvas.height = 720;
    f.FormResize();
    // The second resize keeps the size of 1423 x 1024 and only centres it anew: (1280 - 1423) / 2
    // = -71 and (720 - 1024) / 2 = -152. A second scaling would multiply the factors.
    EXPECT_EQ(f.PanelSettings->geometry(), QRect(-71, -152, 1423, 1024));
    EXPECT_EQ(f.btnStartStop->font().pixelSize(), 25);
}

TEST_F(Form, ResizeDuringARunOnlyResetsTheBackground)
{
    TForm1& f = Make();
    f.FormResize();
    f.btnStartStopClick();
    // Any value but 0 will do, so that the reset can be seen.
    f.Engine().BackOffset = 300;
    canvas.width = 1280;
    canvas.height = 720;
    f.FormResize();
    EXPECT_EQ(f.Engine().BackOffset, 0);
    EXPECT_EQ(f.PanelSettings->geometry(), QRect(248, 28, 1423, 1024));

    // The stop centres the panel for the canvas size that came during the run, which the resize
    // itself had left aside.
    f.StopSimulation();
    EXPECT_EQ(f.PanelSettings->geometry(), QRect(-71, -152, 1423, 1024));
}

TEST_F(Form, LabelsAndValuesFollowTheTrackBars)
{
    TForm1& f = Make();
    struct Step {
        QSlider* slider;
        int set;
        int position;  // after clamping
        QLabel* label;
        const char* text;
    };
    // Each step moves its slider to a position it did not have before, because a QSlider signals
    // only a real change and the labels follow that signal. This is why the time goes to 12 before
    // it returns to 0.
    const Step steps[] = {
        {f.TrackBarSpeed, 12, 12, f.LabelSpeed, "Geschwindigkeit: 12"},
        {f.TrackBarSpeed, 0, 1, f.LabelSpeed, "Geschwindigkeit: 1"},
        {f.TrackBarSpeed, 99, 20, f.LabelSpeed, "Geschwindigkeit: 20"},
        {f.TrackBarNumberOfSprites, 73, 73, f.LabelNumberOfSprites, "Anzahl der Sprites: 73"},
        {f.TrackBarNumberOfSprites, -4, 0, f.LabelNumberOfSprites, "Anzahl der Sprites: 0"},
        {f.TrackBarDarbietungszeit, 12, 12, f.LabelDarbietungszeit, "Darbietungszeit in min: 12"},
        {f.TrackBarDarbietungszeit, 0, 0, f.LabelDarbietungszeit, "Darbietungszeit in min: unbegrenzt"},
        {f.TrackBarDarbietungszeit, 45, 30, f.LabelDarbietungszeit, "Darbietungszeit in min: 30"},
    };
    for (const Step& s : steps) {
        s.slider->setValue(s.set);
        EXPECT_EQ(s.slider->value(), s.position);
        EXPECT_EQ(s.label->text(), s.text);
    }
    // Outside a run only the speed value and the labels change.
    EXPECT_EQ(f.Engine().BaseSpeedFactor, 20.0);
    EXPECT_TRUE(f.Engine().ActiveSprites.empty());
    EXPECT_FALSE(f.TimerDarbietungszeit->isActive());
}

TEST_F(Form, ChangesDuringARunReachTheStimuli)
{
    TForm1& f = Make();
    f.btnStartStopClick();
    ASSERT_EQ(f.Engine().ActiveSprites.size(), 40u);
    f.TrackBarNumberOfSprites->setValue(45);
    EXPECT_EQ(f.Engine().ActiveSprites.size(), 45u);
    // The sprites present were made at speed 5 or joined during the run. Reaching 20 * 40 = 800
    // px/s shows that a new speed also reaches sprites that already exist.
    f.TrackBarSpeed->setValue(20);
    for (const auto& s : f.Engine().ActiveSprites)
        EXPECT_GE(s->SpeedPxPerSec, 800.0);  // 40 px/s per step, plus a spread
}

TEST_F(Form, PreviewsShowTheChosenPicturesInTheirBoxes)
{
    WritePicture("Grafik/hgr01.jpg", 1920, 1080);
    WritePicture("Grafik/Fisch/1.png", 64, 64);
    TForm1& f = Make();
    // The picture is fitted into the 305 x 217 box with its proportions kept: 1920 x 1080 at a
    // width of 305 is 171 high, and (217 - 171) / 2 = 23 centres it.
    EXPECT_EQ(f.ImagePreview->PictureRect(), QRect(0, 23, 305, 171));
    EXPECT_TRUE(f.spritepreview->Picture().isNull());  // no "Hummel" files

    struct Choice {
        int background, sprite;
        QRect backgroundRect, spriteRect;  // empty: the box is empty
    };
    // A substitute of 800 x 600 is limited by the height instead: 217 high makes it 289 wide, with
    // (305 - 289) / 2 = 8 on the left. The stimulus frame keeps its own 64 x 64. An index of -1
    // empties its box.
    const Choice choices[] = {
        {0, 1, {0, 23, 305, 171}, {44, 36, 64, 64}},
        {1, 1, {8, 0, 289, 217}, {44, 36, 64, 64}},  // an 800 x 600 substitute
        {-1, 6, {}, {}},                             // nothing chosen; no "Vogel" files
        {0, -1, {0, 23, 305, 171}, {}},
    };
    for (const Choice& c : choices) {
        f.ComboBackground->SetItemIndex(c.background);
        f.ComboSprite->SetItemIndex(c.sprite);
        // Choosing an entry by program does not refresh the boxes, so the test asks for it.
        f.UpdatePreview();
        EXPECT_EQ(f.ImagePreview->PictureRect(), c.backgroundRect) << c.background;
        EXPECT_EQ(f.spritepreview->PictureRect(), c.spriteRect) << c.sprite;
    }

    // The stimulus box shows the frame as stored, not its mirror image.
    f.ComboSprite->SetItemIndex(1);
    f.RadioGroupDirection->SetItemIndex(1);
    f.ComboSpriteChange();
    EXPECT_EQ(QColor(f.spritepreview->Picture().pixel(0, 0)), QColor(Qt::red));
}

TEST_F(Form, PaintingAHighlightedBackgroundEntryRefreshesOncePerEntry)
{
    WritePicture("Grafik/hgr01.jpg", 1920, 1080);
    TForm1& f = Make();
    const QRect wide(0, 23, 305, 171);     // background 1
    const QRect substitute(8, 0, 289, 217);

    QImage sheet(200, 24, QImage::Format_ARGB32_Premultiplied);
    // Calls the entry painter directly, as an open drop-down list would, without opening one.
    // State_Selected is the highlight. The local painter ends with the call, so the sheet can be
    // read afterwards.
    auto paintEntry = [&](int index, bool selected) {
        QStyleOptionViewItem opt;
        opt.rect = QRect(0, 0, 200, 24);
        opt.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
        opt.palette = f.ComboBackground->palette();
        opt.font = f.ComboBackground->font();
        sheet.fill(Qt::transparent);
        QPainter p(&sheet);
        f.ComboBackground->itemDelegate()->paint(&p, opt, f.ComboBackground->model()->index(index, 0));
    };

    f.ComboBackground->SetItemIndex(1);  // by program: no refresh
    EXPECT_EQ(f.ImagePreview->PictureRect(), wide);

    paintEntry(5, true);
    // Remembers which highlighted entry was painted last. Only a highlighted entry with another
    // index triggers a refresh, so repeated repaints of the same one cost nothing.
    EXPECT_EQ(f.FLastPreviewIndex, 5);
    EXPECT_EQ(f.ImagePreview->PictureRect(), substitute);  // the current item, not entry 5

    // Background 1 is current again but its box still shows the substitute. Any refresh from here
    // on would turn it to the wide picture, which makes an unwanted one visible.
    f.ComboBackground->SetItemIndex(0);
    paintEntry(5, true);  // the same entry again: no refresh
    EXPECT_EQ(f.ImagePreview->PictureRect(), substitute);
    paintEntry(6, false);  // not highlighted: no refresh
    EXPECT_EQ(f.FLastPreviewIndex, 5);
    EXPECT_EQ(f.ImagePreview->PictureRect(), substitute);
    paintEntry(6, true);
    EXPECT_EQ(f.FLastPreviewIndex, 6);
    EXPECT_EQ(f.ImagePreview->PictureRect(), wide);

    // The entry is filled with the highlight and its text starts 4 pixels in.
    const QRgb fill = f.ComboBackground->palette().highlight().color().rgb();
    EXPECT_EQ(sheet.pixel(1, 1), fill);
    // Looks column by column from the left for the first pixel that is not the fill. If no text
    // was drawn, the -1 stays and fails the lower bound. The upper bound leaves room for the blank
    // edge of the first letter.
    int firstInk = -1;
    for (int x = 0; x < sheet.width() && firstInk < 0; ++x)
        for (int y = 0; y < sheet.height(); ++y)
            if (sheet.pixel(x, y) != fill) {
                firstInk = x;
                break;
            }
    EXPECT_GE(firstInk, 4);
    EXPECT_LT(firstInk, 12);
}

TEST_F(Form, StartCopiesThePanelChoices)
{
    TForm1& f = Make();
    struct Case {
        int background;
        QString spriteText;  // typed into the editable chooser
        int direction;
        int speed;
        int expectBackground, expectSprite, expectDirection;
    };
    // Entry 0 of the direction group becomes MoveDirection -1 and entry 1 becomes 1. The kind is
    // the position of the typed text in the list: "Fisch" is 1, "Rakete" 13.
    const Case cases[] = {
        {3, "Fisch", 0, 7, 3, 1, -1},
        {-1, "Rakete", 1, 20, 0, 13, 1},  // no background chosen: the first one
        {71, "Zebra", 1, 1, 71, -1, 1},   // text matching no item: kind -1
    };
    for (const Case& c : cases) {
        f.ComboBackground->SetItemIndex(c.background);
        // setEditText leaves the current index of a QComboBox as it was, so the start has to go by
        // the text.
        f.ComboSprite->setEditText(c.spriteText);
        f.RadioGroupDirection->SetItemIndex(c.direction);
        f.TrackBarSpeed->setValue(c.speed);
        f.btnStartStopClick();
        const StimulusEngine& e = f.Engine();
        EXPECT_TRUE(e.IsRunning);
        EXPECT_EQ(e.CurrentBackgroundIndex, c.expectBackground);
        EXPECT_EQ(e.CurrentSpriteType, c.expectSprite);
        EXPECT_EQ(e.MoveDirection, c.expectDirection);
        EXPECT_EQ(e.BaseSpeedFactor, c.speed);
        // The same handler stops a running form. Without this the next case would stop the run
        // instead of starting one.
        f.btnStartStopClick();  // stops
        EXPECT_FALSE(e.IsRunning);
    }
}

TEST_F(Form, AWholeRunFromStartToTheEndOfThePresentationTime)
{
    TForm1& f = Make();
    f.FormResize();
    // Kept to show that the panel comes back to the very same place after the run.
    const QRect centred = f.PanelSettings->geometry();
    f.TrackBarDarbietungszeit->setValue(1);
    f.RadioGroupDirection->SetItemIndex(1);
    f.TrackBarSpeed->setValue(10);
    clock.now = 5000;
    f.btnStartStop->click();

    StimulusEngine& e = f.Engine();
    ASSERT_TRUE(e.IsRunning);
    EXPECT_EQ(e.ActiveSprites.size(), 40u);
    // This clock stands still between readings, so both fields hold the same tick.
    EXPECT_EQ(e.LastTick, 5000);
    EXPECT_EQ(e.FSessionStartTick, 5000);
    EXPECT_EQ(f.btnStartStop->text(), "Stop");
    EXPECT_TRUE(f.PanelSettings->isHidden());
    EXPECT_TRUE(f.FrameLoopTimer->isActive());
    EXPECT_TRUE(f.TimerDarbietungszeit->isActive());
    EXPECT_EQ(f.TimerDarbietungszeit->interval(), 60000);

    // A pass 250 ms later advances by 0.1 s only: the background moves
    // 20 px/s per speed step to the right, on an 800 x 600 substitute tiled
    // 1440 px wide.
    clock.now += 250;
    f.GameLoopPass();
    // LastTick takes the real time, not the shortened step, so the 150 ms cut off here are not
    // made up in later passes.
    EXPECT_EQ(e.LastTick, 5250);
    // Speed 10 gives 200 px/s, thus 20 px in 0.1 s. Moving right lowers the offset, and 0 - 20
    // wraps round to the far end of the tile at 1420.
    EXPECT_DOUBLE_EQ(e.BackOffset, 1440.0 - 20.0);

    // Without mouse movement the cursor hides after 3 s of frames.
    for (int i = 0; i < 35; ++i) {
        // Steps of 100 ms stay within the limit of 0.1 s, so they count in full and 35 of them
        // make 3.5 s.
        clock.now += 100;
        f.GameLoopPass();
    }
    EXPECT_TRUE(cursor.Hidden());
    // The passes after the cursor has gone must not hide it again.
    EXPECT_EQ(cursor.hides, 1);

    // Calls the timer's handler directly, since the real timer would need a minute.
    f.timerdarbietungbeenden();
    EXPECT_FALSE(e.IsRunning);
    EXPECT_FALSE(cursor.Hidden());
    EXPECT_EQ(cursor.shows, 1);
    EXPECT_FALSE(f.PanelSettings->isHidden());
    EXPECT_EQ(f.PanelSettings->geometry(), centred);
    EXPECT_EQ(f.btnStartStop->text(), "Start");
    EXPECT_TRUE(f.btnStartStop->isEnabled());
    EXPECT_FALSE(f.FrameLoopTimer->isActive());
    EXPECT_FALSE(f.TimerDarbietungszeit->isActive());
    EXPECT_TRUE(dialogs.messages.isEmpty());  // the alertness task was off

    // Idle: a pass changes nothing.
    const double offset = e.BackOffset;
    clock.now += 100;
    f.GameLoopPass();
    EXPECT_EQ(e.BackOffset, offset);
    // The clock has moved on to 8850, but LastTick stays at 8750, the last pass of the run.
    EXPECT_EQ(e.LastTick, 5250 + 3500);
}

TEST_F(Form, EscStopsARunAndTheNextStartArmsTheTimerAnew)
{
    TForm1& f = Make();
    f.TrackBarDarbietungszeit->setValue(10);
    f.btnStartStopClick();
    EXPECT_EQ(f.TimerDarbietungszeit->interval(), 600000);

    SendKey(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.Engine().IsRunning);
    EXPECT_FALSE(f.TimerDarbietungszeit->isActive());
    EXPECT_FALSE(f.PanelSettings->isHidden());

    f.TrackBarDarbietungszeit->setValue(0);  // unlimited: the timer stays off
    f.btnStartStopClick();
    EXPECT_FALSE(f.TimerDarbietungszeit->isActive());
    SendKey(&f, Qt::Key_Escape);

    // The interval must come from the slider at this start: 2 * 60000. One left over from the
    // first run would still read 600000.
    f.TrackBarDarbietungszeit->setValue(2);
    f.btnStartStopClick();
    EXPECT_TRUE(f.TimerDarbietungszeit->isActive());
    EXPECT_EQ(f.TimerDarbietungszeit->interval(), 120000);
}

// Esc without a run ends the program: the window closes, and with the last
// window the application's event loop ends.
TEST_F(Form, EscWithoutARunClosesTheWindowAndEndsTheProgram)
{
    TForm1& f = Make();
    f.show();
    ASSERT_TRUE(f.isVisible());
    for (QWidget* w : QApplication::topLevelWidgets())
        ASSERT_TRUE(w == &f || !w->isVisible()) << "another window would keep the program alive";
    bool closed = false;
    // Notes whether a Close event reaches the form. The flag lives outside the spy, so the pointer
    // must be set before the filter is installed.
    struct CloseSpy : QObject {
        bool* closed;
        bool eventFilter(QObject*, QEvent* event) override
        {
            *closed = *closed || event->type() == QEvent::Close;
            // False passes the event on. True would swallow the close and leave the window open.
            return false;
        }
    } spy;
    spy.closed = &closed;
    f.installEventFilter(&spy);
    // The zero timer fires only once exec is running. Sent before that, the key would close the
    // window with no event loop there to end.
    QTimer::singleShot(0, &f, [&f] { SendKey(&f, Qt::Key_Escape); });
    QTimer guard;
    guard.setSingleShot(true);
    bool guardFired = false;
    // Leaves the loop with code 1 if Esc has not ended it, so a failure is reported after 5 s
    // instead of hanging the test.
    QObject::connect(&guard, &QTimer::timeout, [&guardFired] {
        guardFired = true;
        QCoreApplication::exit(1);
    });
    guard.start(5000);
    const int exitCode = QApplication::exec();
    guard.stop();
    EXPECT_FALSE(guardFired) << "the event loop did not end";
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Form, MouseMovementOverTheCanvasShowsAHiddenCursor)
{
    TForm1& f = Make();
    f.btnStartStopClick();
    // 31 passes of 100 ms make 3.1 s, just past the 3 s of idling.
    for (int i = 0; i < 31; ++i) {
        clock.now += 100;
        f.GameLoopPass();
    }
    ASSERT_TRUE(cursor.Hidden());
    // A plain move with no button held, sent to the canvas widget itself and not to the form
    // around it.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(f.CanvasHost()->Widget(), &move);
    EXPECT_FALSE(cursor.Hidden());
    // The idle time starts from zero again, so hiding would take another full 3 s.
    EXPECT_EQ(f.Engine().FCursorIdleTime, 0.0);
    f.StopSimulation();
    EXPECT_EQ(cursor.shows, 1);  // shown once, not again at the stop
}

// A run shows the figure chosen on the panel: each figure's picture has a
// colour of its own, so the canvas tells which one is drawn.
TEST_F(Form, ARunShowsTheAlertnessFigureChosenOnThePanel)
{
    struct Case {
        int index;
        const char* picture;
        QColor colour;
    };
    // The folder does not always carry the name of the panel's entry: index 3, "Smiley", reads
    // from Grafik/Alertness.
    const Case cases[] = {
        {1, "Grafik/Stern/1.png", QColor(0, 200, 0)},
        {2, "Grafik/Drache/1.png", QColor(0, 0, 200)},
        {3, "Grafik/Alertness/1.png", QColor(200, 200, 0)},
    };
    for (const Case& c : cases) {
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(c.colour);
        const QString path = dir.path() + "/" + c.picture;
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(picture.save(path));
    }
    TForm1& f = Make();
    // Without sprites nothing else can lie over the figure at the pixel checked below.
    f.TrackBarNumberOfSprites->setValue(0);
    // The engine keeps this state object from run to run, so one reference serves all the cases.
    const TAlertnessState& a = f.Engine().AlertnessVars;
    QImage shot(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        f.RadioGroupAlertness->SetItemIndex(c.index);
        f.btnStartStopClick();
        EXPECT_EQ(a.ActiveMode, c.index);
        RunFor(f, 1020);  // the first figure comes 1 s after the start
        ASSERT_TRUE(a.IsVisible);
        QPainter painter(&shot);
        f.PaintCanvas(painter, shot.size());
        // The painter must be finished with the image before its pixels are read.
        painter.end();
        // Drawn one and a half times its size: 60 x 60 from its corner.
        EXPECT_EQ(QColor(shot.pixel(int(a.X) + 30, int(a.Y) + 30)), c.colour);
        f.StopSimulation();
    }
}

TEST_F(Form, AlertnessResultIsShownWhenTheTaskIsOnAtTheStop)
{
    TForm1& f = Make();
    f.btnStartStopClick();
    TAlertnessState& a = f.Engine().AlertnessVars;
    // Written after the start, because the start itself sets ActiveMode from the panel, where the
    // task is off. The stop goes by the state, not by the panel.
    a.ActiveMode = 2;
    a.CurrentStep = 3;
    a.MaxSteps = 10;
    a.TotalHits = 7;
    a.TotalMisses = 2;
    a.TotalFalseAlarms = 1;
    SendKey(&f, Qt::Key_Escape);
    ASSERT_EQ(dialogs.messages.size(), 1);
    // CurrentStep 3 counts from 0 and is reported as position 4.
    EXPECT_EQ(dialogs.messages[0],
              "Ergebnis Alertness:\r\n\r\nErreichte Position: 4 / 10\r\n---------------------\r\n"
              "Reaktionen: 7\r\nAusgelassen: 2\r\nFehlreaktionen: 1");
    EXPECT_FALSE(f.PanelSettings->isHidden());  // the panel is back before the message
}

TEST_F(Form, TheCanvasShowsTheSceneOnlyDuringARun)
{
    TForm1& f = Make();
    // With no sprites the centre pixel belongs to the background alone.
    f.TrackBarNumberOfSprites->setValue(0);
    QImage shot(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    auto paint = [&] {
        QPainter p(&shot);
        f.PaintCanvas(p, shot.size());
    };
    f.btnStartStopClick();
    paint();
    EXPECT_EQ(QColor(shot.pixel(960, 540)), QColor(192, 192, 192));  // the substitute background
    // The image still holds the grey of the run, so white can only come from the second paint.
    f.StopSimulation();
    paint();
    EXPECT_EQ(QColor(shot.pixel(960, 540)), QColor(Qt::white));
}

}  // namespace
