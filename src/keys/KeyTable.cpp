#include "keys/KeyTable.h"

#include "keys/X11Keymap.h"

#include <QKeyEvent>

#include <xkbcommon/xkbcommon-keysyms.h>

namespace {

using C = KeyCommand;

const std::array<KeyRow, 14> kRows = {{
    {{VK::Escape, 0}, C::CloseWindow, C::StopRun},
    {{VK::Space, 0}, C::None, C::AlertnessReaction},
    {{VK::V, 0}, C::None, C::ToggleVerfolger},
    {{VK::Z, 0}, C::None, C::ToggleZeit},
    {{VK::A, 0}, C::None, C::SwitchAlertness},
    {{VK::Right, 0}, C::None, C::NextBackground},
    {{VK::Left, 0}, C::None, C::PreviousBackground},
    {{VK::Up, 0}, C::None, C::NextSpriteKind},
    {{VK::Down, 0}, C::None, C::PreviousSpriteKind},
    {{VK::Add, VK::OemPlus}, C::None, C::Faster},
    {{VK::Subtract, VK::OemMinus}, C::None, C::Slower},
    {{VK::M, 0}, C::None, C::MoreSprites},
    {{VK::W, 0}, C::None, C::FewerSprites},
    {{VK::H, 0}, C::None, C::ShowCommands},
}};

}  // namespace

const std::array<KeyRow, 14>& KeyTable::Rows()
{
    return kRows;
}

KeyCommand KeyTable::Lookup(uint16_t key, bool running)
{
    if (key == 0)
        return KeyCommand::None;
    for (const KeyRow& row : kRows) {
        if (row.Codes[0] == key || row.Codes[1] == key)
            return running ? row.Running : row.Idle;
    }
    return KeyCommand::None;
}

uint16_t KeyTable::VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<uint16_t>(qtKey);  // Qt names letters by their capitals, as the table does
    switch (qtKey) {
    case Qt::Key_Escape: return VK::Escape;
    case Qt::Key_Space: return VK::Space;
    case Qt::Key_Left: return VK::Left;
    case Qt::Key_Up: return VK::Up;
    case Qt::Key_Right: return VK::Right;
    case Qt::Key_Down: return VK::Down;
    case Qt::Key_Plus: return keypad ? VK::Add : VK::OemPlus;
    case Qt::Key_Minus: return keypad ? VK::Subtract : VK::OemMinus;
    case Qt::Key_Equal: return keypad ? 0 : VK::OemPlus;
    case Qt::Key_Underscore: return VK::OemMinus;
    default: return 0;
    }
}

// The codes name keys, not characters. OemPlus is the key whose unshifted
// character is + on any layout, and on US keyboards the = key, + with Shift;
// OemMinus the key whose unshifted character is -; Add and Subtract are those
// of the keypad. So a key counts by the keysym of its first shift level in
// the layout in use: plus and equal give OemPlus, minus OemMinus, KP_Add Add
// and KP_Subtract Subtract, with or without Shift. German: the + key right of
// Ü is faster, also as * with Shift, the - key slower; Shift + 0 (=) does
// nothing. French: the = key (+ with Shift) is faster, the 6 key, - without
// Shift, slower; the 8 key (_ without Shift) does nothing.
uint16_t KeyTable::VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, uint32_t unshifted)
{
    if (unshifted == 0)
        return VirtualKeyOf(qtKey, modifiers);
    switch (unshifted) {
    case XKB_KEY_plus:
    case XKB_KEY_equal: return VK::OemPlus;
    case XKB_KEY_minus: return VK::OemMinus;
    case XKB_KEY_KP_Add: return VK::Add;
    case XKB_KEY_KP_Subtract: return VK::Subtract;
    default: break;
    }
    switch (qtKey) {
    case Qt::Key_Plus:
    case Qt::Key_Minus:
    case Qt::Key_Equal:
    case Qt::Key_Underscore: return 0;  // typed on another key, such as Shift + 0 on German keyboards
    default: return VirtualKeyOf(qtKey, modifiers);
    }
}

uint16_t KeyTable::VirtualKeyOf(const QKeyEvent& event)
{
    return VirtualKeyOf(event.key(), event.modifiers(), X11Keymap::UnshiftedKeysymOf(event));
}
