#include "keys/X11Keymap.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>

#include <xkbcommon/xkbcommon-x11.h>

namespace {

QPointer<X11Keymap> s_instance;

// The first bytes every XKB event shares (the extension's header for them
// is not valid C++).
struct XkbEventHead {
    uint8_t responseType;
    uint8_t xkbType;
};
constexpr uint8_t kXkbNewKeyboardNotify = 0;
constexpr uint8_t kXkbMapNotify = 1;

}  // namespace

X11Keymap::X11Keymap(xcb_connection_t* connection, QObject* parent) : QObject(parent), m_connection(connection)
{
    uint16_t major = 0;
    uint16_t minor = 0;
    uint8_t firstError = 0;
    // The window system has set XKB up on this connection already; this
    // asks again for its event code.
    if (!xkb_x11_setup_xkb_extension(m_connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor, &m_xkbEvent, &firstError))
        return;
    m_device = xkb_x11_get_core_keyboard_device_id(m_connection);
    if (m_device < 0)
        return;
    m_context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Keymap::~X11Keymap()
{
    // Runs as the application goes, when its X connection may be closed
    // already: only what is held here is released.
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

X11Keymap* X11Keymap::Instance()
{
    if (s_instance)
        return s_instance;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return nullptr;
    s_instance = new X11Keymap(x11->connection(), app);
    return s_instance;
}

uint32_t X11Keymap::UnshiftedKeysymOf(const QKeyEvent& event)
{
    if (event.nativeScanCode() == 0)
        return 0;
    X11Keymap* keymap = Instance();
    // The group of the layout in use travels in bits 13 and 14 of the state.
    return keymap ? keymap->UnshiftedKeysym(event.nativeScanCode(), (event.nativeModifiers() >> 13) & 3) : 0;
}

uint32_t X11Keymap::UnshiftedKeysym(uint32_t keycode, uint32_t group)
{
    Refresh();
    if (!m_keymap)
        return 0;
    const xkb_layout_index_t groups = xkb_keymap_num_layouts_for_key(m_keymap, keycode);
    if (groups == 0)
        return 0;
    const xkb_keysym_t* syms = nullptr;
    const int n = xkb_keymap_key_get_syms_by_level(m_keymap, keycode, group < groups ? group : 0, 0, &syms);
    return n > 0 ? syms[0] : 0;
}

void X11Keymap::Refresh()
{
    if (!m_stale || !m_context)
        return;
    xkb_keymap* fresh = xkb_x11_keymap_new_from_device(m_context, m_connection, m_device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!fresh)
        return;  // kept stale: tried again with the next key
    xkb_keymap_unref(m_keymap);
    m_keymap = fresh;
    m_stale = false;
}

bool X11Keymap::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !m_context)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != m_xkbEvent)
        return false;
    const uint8_t kind = static_cast<const XkbEventHead*>(message)->xkbType;
    if (kind == kXkbNewKeyboardNotify || kind == kXkbMapNotify)
        m_stale = true;
    return false;  // the window system reads it too
}
