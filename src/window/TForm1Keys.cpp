#include "window/TForm1.h"

#include "alertness/AlertnessTask.h"
#include "keys/KeyTable.h"
#include "window/RunRecorder.h"
#include "dialogs/IDialogs.h"
#include "widgets/TComboBox.h"
#include "widgets/TRadioGroup.h"
#include "engine/StimulusEngine.h"

#include <QCheckBox>
#include <QSlider>
#include <QStringList>

// The keys during a run and without one, and the key overview.

namespace {

// Index + 1, or 0 after the last entry or with no selection.
int NextWrapped(int index, int count)
{
    return index < count - 1 && index >= 0 ? index + 1 : 0;
}

// Index - 1, or the last entry from the first one or with no selection.
int PreviousWrapped(int index, int count)
{
    return index >= 1 ? index - 1 : count - 1;
}

}  // namespace

void TForm1::FormKeyDown(uint16_t Key)
{
    const RunRecorder::KeyChanges changes(*m_recorder);
    switch (KeyTable::Lookup(Key, m_engine->IsRunning)) {
    case KeyCommand::None:
        break;
    case KeyCommand::CloseWindow:
        close();
        break;
    case KeyCommand::StopRun:
        StopSimulation();
        Redraw();
        break;
    case KeyCommand::AlertnessReaction:
        m_alertness->SpaceBar();
        break;
    case KeyCommand::ToggleVerfolger:
        checkboxVerfolger->setChecked(!checkboxVerfolger->isChecked());
        break;
    case KeyCommand::ToggleZeit:
        checkboxZeit->setChecked(!checkboxZeit->isChecked());
        break;
    case KeyCommand::SwitchAlertness:
        RadioGroupAlertness->SetItemIndex(RadioGroupAlertness->ItemIndex() > 0 ? 0 : 1);
        m_alertness->SwitchByKey(RadioGroupAlertness->ItemIndex());
        break;
    case KeyCommand::NextBackground:
        SelectBackground(NextWrapped(ComboBackground->ItemIndex(), ComboBackground->count()));
        break;
    case KeyCommand::PreviousBackground:
        SelectBackground(PreviousWrapped(ComboBackground->ItemIndex(), ComboBackground->count()));
        break;
    case KeyCommand::NextSpriteKind:
        SelectSpriteKind(NextWrapped(ComboSprite->ItemIndex(), ComboSprite->count()));
        break;
    case KeyCommand::PreviousSpriteKind:
        SelectSpriteKind(PreviousWrapped(ComboSprite->ItemIndex(), ComboSprite->count()));
        break;
    // A track bar keeps within its range and runs its change handler
    // (TrackBarSpeedChange, TrackBarNumberOfSpritesChange) only on a real
    // change: at a limit nothing happens.
    case KeyCommand::Faster:
        TrackBarSpeed->setValue(TrackBarSpeed->value() + 1);
        break;
    case KeyCommand::Slower:
        TrackBarSpeed->setValue(TrackBarSpeed->value() - 1);
        break;
    case KeyCommand::MoreSprites:
        TrackBarNumberOfSprites->setValue(TrackBarNumberOfSprites->value() + 1);  // by one, not the line step
        break;
    case KeyCommand::FewerSprites:
        TrackBarNumberOfSprites->setValue(TrackBarNumberOfSprites->value() - 1);
        break;
    case KeyCommand::ShowCommands:
        ButtonKommandosClick();
        break;
    }
}

void TForm1::ButtonKommandosClick()
{
    const QStringList lines = {
        tr("TASTATURKOMMANDOS: "),
        QString(),
        tr("Pfeiltasten: Hintergrund und Bewegte Reize ändern"),
        tr("A: Alertness ein/ aus"),
        tr("V: Verfolger ein/aus"),
        tr("Z: Zeit ein/aus"),
        tr("+/- : Reize schneller oder langsamer"),
        tr("M: Mehr Reize erzeugen"),
        tr("W: Weniger Reize erzeugen"),
        tr("H: Dieses Hilfsfenster anzeigen"),
    };
    m_dialogs->ShowMessage(lines.join(QLatin1Char('\r')));
}

void TForm1::FormMouseMove()
{
    m_engine->FormMouseMove();
}
