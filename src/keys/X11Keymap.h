#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

class QKeyEvent;
struct xcb_connection_t;
struct xkb_context;
struct xkb_keymap;

// The keyboard layout of the X server the application draws on, to tell
// which physical key a key event came from. The keymap is read from the
// server when first needed and again after the server announces a new one
// (setxkbmap, a keyboard plugged in). Lives as long as the application.
class X11Keymap : public QObject, public QAbstractNativeEventFilter {
public:
    // The X keysym of the first shift level of the key of `event` in the
    // layout group the event was typed in: what the key gives without Shift,
    // AltGr or Caps Lock. 0 when it cannot be told: not on X11, a server
    // without XKB, an event made by the program itself (no key code).
    static uint32_t UnshiftedKeysymOf(const QKeyEvent& event);

    // The keysym of the first shift level of X key code `keycode` in layout
    // group `group` (0 to 3; a key with fewer groups uses its first); 0 when
    // the key has none or the keymap cannot be read.
    uint32_t UnshiftedKeysym(uint32_t keycode, uint32_t group);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    ~X11Keymap() override;

private:
    X11Keymap(xcb_connection_t* connection, QObject* parent);
    // The application's instance, made on first use; nullptr when the
    // application does not run on X11.
    static X11Keymap* Instance();
    // Reads the keymap from the server if it has none or a newer one is announced.
    void Refresh();

    xcb_connection_t* m_connection;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    int32_t m_device = -1;        // the core keyboard; -1 without XKB
    uint8_t m_xkbEvent = 0;       // the first event code of XKB on this connection
    bool m_stale = true;          // the keymap has to be read (again)
};
