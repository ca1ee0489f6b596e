#pragma once

#include <QString>

#include <sys/types.h>

// An Xorg server of this test's own on a free display number, with the
// dummy video driver (outputs DUMMY0 to DUMMY15 on a virtual screen of
// 3840 x 2160), its configuration and log in `folder`, and openbox as its
// window manager.
class XorgServer {
public:
    explicit XorgServer(const QString& folder) : m_folder(folder) {}
    ~XorgServer() { Stop(); }

    // False, with the reason in `why`, when no Xorg server could be started.
    bool Start(QString* why);
    // Starts openbox and waits until it manages the display.
    bool StartWindowManager(QString* why);
    void StopWindowManager();
    void Stop();

    QString Display() const { return m_display; }  // ":N"

    // Two screens side by side: DUMMY0 of 1920 x 1080, the primary one, and
    // DUMMY1 of 1280 x 720 to its right (1024 x 768 is one of its modes too).
    bool ConnectTwoScreens();
    // DUMMY1 off, as when its cable is pulled.
    bool SwitchOffSecond();
    // DUMMY1 at `mode` ("1280x720_60.00", "1024x768").
    bool SetSecondMode(const QString& mode);

private:
    bool Xrandr(const QStringList& args);

    QString m_folder;
    QString m_display;
    pid_t m_server = -1;
    pid_t m_windowManager = -1;
};
