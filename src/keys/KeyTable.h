// Keys: the key table, keys by their physical place, and the keys' own time stamps.
#pragma once

#include <Qt>

#include <array>
#include <cstdint>

class QKeyEvent;

// The keyboard commands of the main window as data: one row per key, tested
// in table order, the first match deciding. Keys are named by their
// virtual-key codes (the codes of the capital letters for letters), so a key
// acts the same with or without Shift, Ctrl or Alt.
namespace VK {
constexpr uint16_t Escape = 27;
constexpr uint16_t Space = 32;
constexpr uint16_t Left = 37;
constexpr uint16_t Up = 38;
constexpr uint16_t Right = 39;
constexpr uint16_t Down = 40;
constexpr uint16_t A = 65;
constexpr uint16_t H = 72;
constexpr uint16_t M = 77;
constexpr uint16_t V = 86;
constexpr uint16_t W = 87;
constexpr uint16_t Z = 90;
constexpr uint16_t Add = 107;       // numeric keypad +
constexpr uint16_t Subtract = 109;  // numeric keypad -
constexpr uint16_t OemPlus = 187;   // main-row + (= on US keyboards)
constexpr uint16_t OemMinus = 189;  // main-row -
}  // namespace VK

enum class KeyCommand {
    None,
    CloseWindow,         // ends the program
    StopRun,             // ends the run, then repaints
    AlertnessReaction,   // a hit, a false alarm, or nothing with the task off
    ToggleVerfolger,
    ToggleZeit,
    SwitchAlertness,
    NextBackground,
    PreviousBackground,
    NextSpriteKind,
    PreviousSpriteKind,
    Faster,
    Slower,
    MoreSprites,
    FewerSprites,
    ShowCommands,
};

struct KeyRow {
    std::array<uint16_t, 2> Codes;  // a second code of 0 means none
    KeyCommand Idle;                // while no run is active
    KeyCommand Running;             // while a run is active
};

namespace KeyTable {

// Every row, in the order in which keys are tested.
const std::array<KeyRow, 14>& Rows();

// The command for virtual-key code `key`; None when no row matches.
KeyCommand Lookup(uint16_t key, bool running);

// The virtual-key code of a Qt key event by its character, where the
// physical key is not known. Plus and minus of the numeric keypad
// (Qt::KeypadModifier) give Add and Subtract; those of the main row give
// OemPlus and OemMinus, which are also the keys whose unshifted or shifted
// character is = or _. 0 for keys the table does not name.
uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

// The same with the X keysym `unshifted` of the physical key's first shift
// level (0: not known, then as above). + and - go by the physical key alone,
// what Shift, AltGr or Ctrl make of it does not count; every other key by
// its character.
uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, uint32_t unshifted);

// The virtual-key code of `event`: + and - by the physical key where the
// window system tells it (X11), by the character elsewhere.
uint16_t VirtualKeyOf(const QKeyEvent& event);

}  // namespace KeyTable
