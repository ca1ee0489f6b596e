#include "FormFixture.h"

#include "keys/KeyTable.h"
#include "widgets/TComboBox.h"
#include "window/TForm2.h"
#include "widgets/TPictureBox.h"
#include "widgets/TRadioGroup.h"
#include "engine/StimulusEngine.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <xkbcommon/xkbcommon-keysyms.h>

#include <set>

namespace {

TEST(KeyTable, PhysicalKeysGiveTheirCodesWhateverTheModifiers)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        uint16_t code;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, VK::A},
        {Qt::Key_A, Qt::ShiftModifier, VK::A},
        {Qt::Key_M, Qt::ControlModifier | Qt::AltModifier, VK::M},
        {Qt::Key_Z, Qt::NoModifier, VK::Z},
        {Qt::Key_Plus, Qt::KeypadModifier, VK::Add},
        {Qt::Key_Minus, Qt::KeypadModifier, VK::Subtract},
        {Qt::Key_Plus, Qt::NoModifier, VK::OemPlus},       // German main row; US with Shift
        {Qt::Key_Equal, Qt::NoModifier, VK::OemPlus},      // US main row without Shift
        {Qt::Key_Minus, Qt::NoModifier, VK::OemMinus},
        {Qt::Key_Underscore, Qt::ShiftModifier, VK::OemMinus},
        {Qt::Key_Escape, Qt::NoModifier, VK::Escape},
        {Qt::Key_Space, Qt::ShiftModifier, VK::Space},
        {Qt::Key_Left, Qt::KeypadModifier, VK::Left},
        {Qt::Key_Up, Qt::NoModifier, VK::Up},
        {Qt::Key_Right, Qt::NoModifier, VK::Right},
        {Qt::Key_Down, Qt::NoModifier, VK::Down},
        {Qt::Key_F1, Qt::NoModifier, 0},
        {Qt::Key_Asterisk, Qt::NoModifier, 0},
        {Qt::Key_Return, Qt::NoModifier, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyTable::VirtualKeyOf(c.qtKey, c.modifiers), c.code) << std::hex << c.qtKey;
}

// With the physical key known (the keysym of its first shift level), + and -
// go by that key whatever Shift or AltGr typed; other keys by their character.
TEST(KeyTable, PlusAndMinusGoByThePhysicalKeyWhenItIsKnown)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        uint32_t unshifted;
        uint16_t code;
    };
    const Case cases[] = {
        {Qt::Key_Plus, Qt::NoModifier, XKB_KEY_plus, VK::OemPlus},             // German + key
        {Qt::Key_Asterisk, Qt::ShiftModifier, XKB_KEY_plus, VK::OemPlus},      // ... with Shift
        {Qt::Key_AsciiTilde, Qt::GroupSwitchModifier, XKB_KEY_plus, VK::OemPlus},  // ... with AltGr
        {Qt::Key_Equal, Qt::ShiftModifier, XKB_KEY_0, 0},                      // German Shift + 0
        {Qt::Key_Equal, Qt::NoModifier, XKB_KEY_equal, VK::OemPlus},           // US and French = key
        {Qt::Key_Plus, Qt::ShiftModifier, XKB_KEY_equal, VK::OemPlus},         // ... with Shift
        {Qt::Key_Minus, Qt::NoModifier, XKB_KEY_minus, VK::OemMinus},
        {Qt::Key_Underscore, Qt::ShiftModifier, XKB_KEY_minus, VK::OemMinus},  // US and German - key with Shift
        {Qt::Key_6, Qt::ShiftModifier, XKB_KEY_minus, VK::OemMinus},           // French - key with Shift
        {Qt::Key_Underscore, Qt::NoModifier, XKB_KEY_underscore, 0},           // French 8 key
        {Qt::Key_Minus, Qt::ShiftModifier, XKB_KEY_6, 0},                      // a layout with - above 6
        {Qt::Key_Plus, Qt::KeypadModifier, XKB_KEY_KP_Add, VK::Add},
        {Qt::Key_Plus, Qt::KeypadModifier | Qt::ShiftModifier, XKB_KEY_KP_Add, VK::Add},
        {Qt::Key_Minus, Qt::KeypadModifier, XKB_KEY_KP_Subtract, VK::Subtract},
        {Qt::Key_A, Qt::NoModifier, XKB_KEY_q, VK::A},  // letters by their character: French A
        {Qt::Key_Q, Qt::NoModifier, XKB_KEY_a, uint16_t('Q')},  // not A
        {Qt::Key_M, Qt::ShiftModifier, XKB_KEY_m, VK::M},
        {Qt::Key_Up, Qt::NoModifier, XKB_KEY_Up, VK::Up},
        {Qt::Key_Escape, Qt::NoModifier, XKB_KEY_Escape, VK::Escape},
        {Qt::Key_Space, Qt::ShiftModifier, XKB_KEY_space, VK::Space},
        // Unknown key: by the character, as without a physical key.
        {Qt::Key_Equal, Qt::NoModifier, 0, VK::OemPlus},
        {Qt::Key_Plus, Qt::KeypadModifier, 0, VK::Add},
        {Qt::Key_Underscore, Qt::ShiftModifier, 0, VK::OemMinus},
        {Qt::Key_Asterisk, Qt::ShiftModifier, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyTable::VirtualKeyOf(c.qtKey, c.modifiers, c.unshifted), c.code)
            << std::hex << c.qtKey << " " << c.unshifted;
}

// A key the program makes itself has no key code; it goes by its character.
TEST(KeyTable, AnEventWithoutKeyCodeGoesByItsCharacter)
{
    const QKeyEvent equal(QEvent::KeyPress, Qt::Key_Equal, Qt::NoModifier, QStringLiteral("="));
    EXPECT_EQ(KeyTable::VirtualKeyOf(equal), VK::OemPlus);
    const QKeyEvent star(QEvent::KeyPress, Qt::Key_Asterisk, Qt::ShiftModifier, QStringLiteral("*"));
    EXPECT_EQ(KeyTable::VirtualKeyOf(star), 0);
}

TEST(KeyTable, OnlyEscActsWithoutARunAndEveryCodeHasOneRow)
{
    std::set<uint16_t> seen;
    for (const KeyRow& row : KeyTable::Rows()) {
        for (uint16_t code : row.Codes) {
            if (code == 0)
                continue;
            EXPECT_TRUE(seen.insert(code).second) << code;  // a code in two rows would hide the second
            EXPECT_EQ(KeyTable::Lookup(code, true), row.Running);
            EXPECT_EQ(KeyTable::Lookup(code, false), code == VK::Escape ? KeyCommand::CloseWindow : KeyCommand::None);
        }
        EXPECT_NE(row.Running, KeyCommand::None);
    }
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_EQ(KeyTable::Lookup(0, true), KeyCommand::None);
    EXPECT_EQ(KeyTable::Lookup(70, true), KeyCommand::None);  // F
}

// A running window; keys go to the window, which has the focus during a run.
class Keys : public Form {
protected:
    TForm1& Running()
    {
        TForm1& f = Make();
        f.btnStartStopClick();
        EXPECT_TRUE(f.Engine().IsRunning);
        return f;
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { SendKey(form.get(), key, modifiers); }
};

TEST_F(Keys, SwitchesToggleTheHiddenPanelsBoxes)
{
    TForm1& f = Running();
    Press(Qt::Key_V);
    EXPECT_TRUE(f.checkboxVerfolger->isChecked());
    Press(Qt::Key_V, Qt::ShiftModifier);
    EXPECT_FALSE(f.checkboxVerfolger->isChecked());
    Press(Qt::Key_Z);
    EXPECT_TRUE(f.checkboxZeit->isChecked());
    Press(Qt::Key_Z);
    EXPECT_FALSE(f.checkboxZeit->isChecked());
    EXPECT_FALSE(f.checkboxVerfolger->isChecked());
}

TEST_F(Keys, ArrowsStepThroughBackgroundsAndKindsAndWrapAround)
{
    struct Case {
        int key;
        int from;
        int to;
    };
    TForm1& f = Running();
    StimulusEngine& e = f.Engine();
    for (const Case& c : {Case{Qt::Key_Right, 0, 1}, Case{Qt::Key_Right, 71, 0}, Case{Qt::Key_Left, 0, 71},
                          Case{Qt::Key_Left, 5, 4}, Case{Qt::Key_Left, 1, 0}, Case{Qt::Key_Right, -1, 0},
                          Case{Qt::Key_Left, -1, 71}}) {
        f.ComboBackground->SetItemIndex(c.from);
        e.BackOffset = 123;
        Press(c.key);
        EXPECT_EQ(f.ComboBackground->ItemIndex(), c.to) << c.from;
        EXPECT_EQ(e.CurrentBackgroundIndex, c.to);
        EXPECT_EQ(e.BackOffset, 0.0);
    }
    for (const Case& c : {Case{Qt::Key_Up, 0, 1}, Case{Qt::Key_Up, 14, 0}, Case{Qt::Key_Down, 0, 14},
                          Case{Qt::Key_Down, 7, 6}, Case{Qt::Key_Down, 1, 0}, Case{Qt::Key_Down, -1, 14}}) {
        f.ComboSprite->SetItemIndex(c.from);
        // A colour no stimulus is made with marks the ones there now: a new
        // one may well be made in the memory of one that went.
        for (const auto& sprite : e.ActiveSprites)
            sprite->ColorVariant = -1;
        Press(c.key);
        EXPECT_EQ(f.ComboSprite->ItemIndex(), c.to) << c.from;
        EXPECT_EQ(e.CurrentSpriteType, c.to);
        // The stimuli are made anew in the new kind.
        ASSERT_EQ(e.ActiveSprites.size(), 40u);
        for (const auto& sprite : e.ActiveSprites)
            EXPECT_NE(sprite->ColorVariant, -1) << c.from;
    }
}

TEST_F(Keys, PlusMinusMoreAndFewerGoThroughTheTrackBarsWithinTheirLimits)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QSlider* TForm1::*slider;
        int from;
        int to;
    };
    const Case cases[] = {
        {Qt::Key_Plus, Qt::KeypadModifier, &TForm1::TrackBarSpeed, 5, 6},
        {Qt::Key_Plus, Qt::NoModifier, &TForm1::TrackBarSpeed, 5, 6},
        {Qt::Key_Equal, Qt::NoModifier, &TForm1::TrackBarSpeed, 19, 20},
        {Qt::Key_Plus, Qt::NoModifier, &TForm1::TrackBarSpeed, 20, 20},
        {Qt::Key_Minus, Qt::KeypadModifier, &TForm1::TrackBarSpeed, 5, 4},
        {Qt::Key_Minus, Qt::NoModifier, &TForm1::TrackBarSpeed, 2, 1},
        {Qt::Key_Minus, Qt::NoModifier, &TForm1::TrackBarSpeed, 1, 1},
        {Qt::Key_M, Qt::NoModifier, &TForm1::TrackBarNumberOfSprites, 40, 41},  // by one, not the line step
        {Qt::Key_M, Qt::ShiftModifier, &TForm1::TrackBarNumberOfSprites, 99, 100},
        {Qt::Key_M, Qt::NoModifier, &TForm1::TrackBarNumberOfSprites, 100, 100},
        {Qt::Key_W, Qt::NoModifier, &TForm1::TrackBarNumberOfSprites, 40, 39},
        {Qt::Key_W, Qt::NoModifier, &TForm1::TrackBarNumberOfSprites, 1, 0},
        {Qt::Key_W, Qt::NoModifier, &TForm1::TrackBarNumberOfSprites, 0, 0},
    };
    TForm1& f = Running();
    StimulusEngine& e = f.Engine();
    for (const Case& c : cases) {
        QSlider* slider = f.*c.slider;
        slider->setValue(c.from);
        const size_t sprites = e.ActiveSprites.size();
        const double speed = e.ActiveSprites.empty() ? 0 : e.ActiveSprites.front()->SpeedPxPerSec;
        Press(c.key, c.modifiers);
        EXPECT_EQ(slider->value(), c.to) << c.from;
        if (slider == f.TrackBarSpeed) {
            EXPECT_EQ(e.BaseSpeedFactor, c.to);
            EXPECT_EQ(f.LabelSpeed->text(), QStringLiteral("Geschwindigkeit: %1").arg(c.to));
            // At a limit nothing at all happens.
            EXPECT_EQ(e.ActiveSprites.front()->SpeedPxPerSec, c.from == c.to ? speed : 40.0 * c.to);
        } else {
            EXPECT_EQ(e.ActiveSprites.size(), size_t(c.to));
            EXPECT_EQ(f.LabelNumberOfSprites->text(), QStringLiteral("Anzahl der Sprites: %1").arg(c.to));
            if (c.from == c.to) {
                EXPECT_EQ(sprites, size_t(c.to));
            }
        }
    }
}

TEST_F(Keys, HAndTheButtonShowTheCommandOverview)
{
    const QString overview = QStringLiteral(
        "TASTATURKOMMANDOS: \r\rPfeiltasten: Hintergrund und Bewegte Reize ändern\rA: Alertness ein/ aus\r"
        "V: Verfolger ein/aus\rZ: Zeit ein/aus\r+/- : Reize schneller oder langsamer\rM: Mehr Reize erzeugen\r"
        "W: Weniger Reize erzeugen\rH: Dieses Hilfsfenster anzeigen");
    TForm1& f = Make();
    f.ButtonKommandos->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], overview);
    f.btnStartStopClick();
    Press(Qt::Key_H);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1], overview);
    EXPECT_TRUE(f.Engine().IsRunning);
}

TEST_F(Keys, SpaceIsAHitWhileTheFigureIsShownAndAFalseAlarmOtherwise)
{
    TForm1& f = Make();
    f.RadioGroupAlertness->SetItemIndex(1);
    f.btnStartStopClick();
    const TAlertnessState& a = f.Engine().AlertnessVars;
    ASSERT_EQ(a.ActiveMode, 1);
    EXPECT_EQ(a.StepWidth, 168);  // the real task was prepared at the start

    Press(Qt::Key_Space);  // nothing shown yet
    EXPECT_EQ(a.TotalFalseAlarms, 1);
    EXPECT_EQ(sound.played, std::vector<QString>({"error.mp3"}));

    RunFor(f, 1000);  // the first figure comes 1 s after the start
    ASSERT_TRUE(a.IsVisible);
    Press(Qt::Key_Space);
    EXPECT_EQ(a.TotalHits, 1);
    EXPECT_FALSE(a.IsVisible);
    EXPECT_EQ(a.CurrentStep, 1);
    // Held down, the key repeats: every repeat counts, now as a false alarm.
    SendKey(&f, Qt::Key_Space, Qt::NoModifier, true);
    SendKey(&f, Qt::Key_Space, Qt::NoModifier, true);
    EXPECT_EQ(a.TotalFalseAlarms, 3);
    EXPECT_EQ(sound.played, std::vector<QString>({"error.mp3", "welldone.mp3", "error.mp3", "error.mp3"}));

    Press(Qt::Key_Escape);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0],
              "Ergebnis Alertness:\r\n\r\nErreichte Position: 2 / 10\r\n---------------------\r\n"
              "Reaktionen: 1\r\nAusgelassen: 0\r\nFehlreaktionen: 3");
}

TEST_F(Keys, SpaceWithTheTaskOffDoesNothing)
{
    TForm1& f = Running();
    RunFor(f, 2000);
    Press(Qt::Key_Space);
    const TAlertnessState& a = f.Engine().AlertnessVars;
    EXPECT_EQ(a.TotalFalseAlarms, 0);
    EXPECT_EQ(a.TotalHits, 0);
    EXPECT_TRUE(sound.played.empty());
    Press(Qt::Key_Escape);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Keys, ASwitchesTheTaskOffAndOnAgainWithTheStar)
{
    TForm1& f = Make();
    f.RadioGroupAlertness->SetItemIndex(2);  // "Drache"
    f.btnStartStopClick();
    TAlertnessState& a = f.Engine().AlertnessVars;
    RunFor(f, 1000);
    Press(Qt::Key_Space);
    ASSERT_EQ(a.TotalHits, 1);

    Press(Qt::Key_A);
    EXPECT_EQ(f.RadioGroupAlertness->ItemIndex(), 0);
    EXPECT_EQ(a.ActiveMode, 0);
    Press(Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(f.RadioGroupAlertness->ItemIndex(), 1);  // the star, not the kite chosen before
    EXPECT_EQ(a.ActiveMode, 1);
    EXPECT_FALSE(a.IsVisible);
    EXPECT_EQ(a.Timer, 2.0);
    EXPECT_EQ(a.TotalHits, 1);  // counts and staircase stay
    EXPECT_EQ(a.CurrentStep, 1);

    // Switched off again before the stop: no result.
    Press(Qt::Key_A);
    Press(Qt::Key_Escape);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(f.RadioGroupAlertness->ItemIndex(), 0);  // the panel keeps what the keys chose

    // With no figure chosen at all, A switches the star on too.
    f.RadioGroupAlertness->SetItemIndex(-1);
    f.btnStartStopClick();
    ASSERT_EQ(a.ActiveMode, -1);
    Press(Qt::Key_A);
    EXPECT_EQ(f.RadioGroupAlertness->ItemIndex(), 1);
    EXPECT_EQ(a.ActiveMode, 1);
    EXPECT_EQ(a.Timer, 2.0);
}

TEST_F(Keys, WithoutARunOnlyEscActsAndKeysGoOnToTheFocusedControl)
{
    TForm1& f = Make();
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    StimulusEngine& e = f.Engine();
    const int kind = e.CurrentSpriteType;
    f.TrackBarSpeed->setFocus();
    for (int key : {Qt::Key_V, Qt::Key_Z, Qt::Key_A, Qt::Key_M, Qt::Key_W, Qt::Key_H, Qt::Key_Space, Qt::Key_Up,
                    Qt::Key_Down, Qt::Key_Left, Qt::Key_Plus})
        SendKey(f.TrackBarSpeed, key);
    EXPECT_FALSE(f.checkboxVerfolger->isChecked());
    EXPECT_FALSE(f.checkboxZeit->isChecked());
    EXPECT_EQ(f.RadioGroupAlertness->ItemIndex(), 0);
    EXPECT_EQ(f.TrackBarNumberOfSprites->value(), 40);
    EXPECT_EQ(f.ComboBackground->ItemIndex(), 0);
    EXPECT_EQ(f.ComboSprite->ItemIndex(), 0);
    EXPECT_EQ(e.CurrentSpriteType, kind);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(sound.played.empty());
    EXPECT_FALSE(e.IsRunning);
    // The focused track bar took the arrows itself: up, down, left, then right.
    const int before = f.TrackBarSpeed->value();
    SendKey(f.TrackBarSpeed, Qt::Key_Right);
    EXPECT_EQ(f.TrackBarSpeed->value(), before + 1);
    EXPECT_EQ(f.LabelSpeed->text(), QStringLiteral("Geschwindigkeit: %1").arg(before + 1));
    // The same path reaches the window's handler: Esc at the focused control ends the program.
    SendKey(f.TrackBarSpeed, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Keys, EscDuringARunStopsItAndPaintsBeforeTheResultWithoutRunningQueuedHandlers)
{
    TForm1& f = Make();
    f.show();
    QApplication::processEvents();
    f.RadioGroupAlertness->SetItemIndex(1);
    f.btnStartStopClick();
    RunFor(f, 100);

    // Counts the panel's paints, to see it painted before the result opens.
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } panelPaints;
    f.PanelSettings->installEventFilter(&panelPaints);
    int panelPaintsAtMessage = 0;
    bool queuedRan = false;
    bool queuedRanDuringStop = true;
    bool panelShown = false;
    QMetaObject::invokeMethod(
        &f, [&] { queuedRan = true; }, Qt::QueuedConnection);
    dialogs.onMessage = [&](const QString&) {
        queuedRanDuringStop = queuedRan;
        panelShown = f.PanelSettings->isVisible();
        panelPaintsAtMessage = panelPaints.paints;
    };
    Press(Qt::Key_Escape);
    EXPECT_FALSE(f.Engine().IsRunning);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(panelShown);
    EXPECT_GE(panelPaintsAtMessage, 1);
    EXPECT_FALSE(queuedRanDuringStop);
    QApplication::processEvents();
    EXPECT_TRUE(queuedRan);
    EXPECT_TRUE(f.isVisible());  // the Esc of the run did not also close the window
}

// Keys typed into another window of the program (the sequence manager) are
// that window's own: Esc there closes the manager, not the program.
TEST_F(Keys, KeysInTheSequenceManagerStayThere)
{
    TForm1& f = Make();
    f.show();
    QApplication::processEvents();
    bool managerOpen = false;
    bool mainShownWhileOpen = false;
    QTimer::singleShot(0, &f, [&] {
        auto* manager = qobject_cast<TForm2*>(QApplication::activeModalWidget());
        ASSERT_NE(manager, nullptr);
        managerOpen = true;
        manager->ListBoxAvailable->setFocus();
        SendKey(manager->ListBoxAvailable, Qt::Key_Escape);
        mainShownWhileOpen = f.isVisible();
        manager->close();  // in case Esc did not already
    });
    f.btnCreateSequence->click();
    ASSERT_TRUE(managerOpen);
    EXPECT_TRUE(mainShownWhileOpen);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(Keys, ChoicesMadeByArrowsShowInThePreviewsWhenThePanelReturns)
{
    WritePicture("Grafik/hgr01.jpg", 1920, 1080);
    WritePicture("Grafik/Fisch/1.png", 64, 64);
    TForm1& f = Running();
    const QRect wideBackground(0, 23, 305, 171);
    ASSERT_EQ(f.ImagePreview->PictureRect(), wideBackground);
    ASSERT_TRUE(f.spritepreview->Picture().isNull());  // no "Hummel" files
    Press(Qt::Key_Right);  // to a missing background: its substitute
    Press(Qt::Key_Up);     // to "Fisch"
    Press(Qt::Key_Escape);
    EXPECT_EQ(f.ImagePreview->PictureRect(), QRect(8, 0, 289, 217));
    EXPECT_EQ(f.spritepreview->PictureRect(), QRect(44, 36, 64, 64));
}

}  // namespace
