/*
 * Runs a private Xorg server with openbox on it and changes its screens through xrandr. Start
 * tries display numbers until a server answers and keeps the one found, which the window manager
 * and the screen calls then use, so it must succeed first. The window manager can be stopped and
 * started again while the server runs. Stop may be called twice, as happens when the destructor
 * follows an explicit call.
 */
#include "XorgServer.h"

#include "XTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// With device detection off, the server takes no keyboard or mouse of the machine. The virtual
// size has room for both screens side by side: 1920 + 1280 = 3200 of 3840 pixels.
const char* const kConfig = R"(Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 3840 2160
  EndSubSection
EndSection
)";

// A running server leaves a lock file and a socket; either one rules the number out.
bool Taken(int n)
{
    return QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
           QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n));
}

QString Tail(const QString& file, int lines)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("(no log)");
    const QStringList all = QString::fromLocal8Bit(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // A short log is taken whole: 3 lines with 8 wanted give -5, which is raised to 0.
    return all.mid(std::max(0, int(all.size()) - lines)).join(QStringLiteral(" | "));
}

}  // namespace

bool XorgServer::Start(QString* why)
{
    const QString config = m_folder + "/xorg.conf";
    // Left empty, it takes the place of the machine's own xorg.conf.d.
    const QString configDir = m_folder + "/xorg.conf.d";
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(kConfig) < 0 || !QDir().mkpath(configDir)) {
        *why = "cannot write " + config;
        return false;
    }
    // Writes out what is still buffered before Xorg reads the file.
    file.close();
    for (int n = 120; n < 200; ++n) {
        if (Taken(n))
            continue;
        const QString display = QStringLiteral(":%1").arg(n);
        const QString log = QStringLiteral("%1/Xorg.%2.log").arg(m_folder).arg(n);
        const QString out = log + ".out";
        m_server = XTools::Spawn("Xorg", {display, "-config", config, "-configdir", configDir, "-logfile", log,
                                          "-noreset", "+extension", "RANDR", "-nolisten", "tcp"},
                                 out);
        // If the program cannot be run, another display number would not help.
        if (m_server < 0) {
            *why = "Xorg could not be run";
            return false;
        }
        const bool up = XTools::WaitFor(
            [&] {
                return !XTools::Alive(m_server) ||
                       XTools::Run("xrandr", {"-display", display, "--current"}) == 0;
            },
            15000);
        // The wait also ends when the server dies, so it must be alive as well.
        if (up && XTools::Alive(m_server)) {
            m_display = display;
            return true;
        }
        XTools::End(m_server);
        m_server = -1;
        const QString said = Tail(out, 8);
        // Another server may take the number after the look at its files; only then is the next
        // one tried.
        if (!said.contains("already active")) {
            *why = "Xorg " + display + " did not start: " + said;
            return false;
        }
    }
    *why = "no free display number from :120 to :199";
    return false;
}

bool XorgServer::StartWindowManager(QString* why)
{
    // Must be set before the spawn: openbox and xprop inherit it and find the server by it.
    qputenv("DISPLAY", m_display.toLocal8Bit());
    m_windowManager = XTools::Spawn("openbox", {"--sm-disable"}, m_folder + "/openbox.log");
    // A living process may not manage windows yet; a window manager announces itself with this
    // root window property.
    const bool managed = XTools::WaitFor(
        [this] {
            QString out;
            return XTools::Alive(m_windowManager) &&
                   XTools::Run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, &out) == 0 &&
                   out.contains("window id");
        },
        10000);
    if (!managed)
        *why = "openbox did not start: " + Tail(m_folder + "/openbox.log", 4);
    return managed;
}

void XorgServer::StopWindowManager()
{
    XTools::End(m_windowManager);
    // End returns at once for -1, which makes a repeated stop harmless.
    m_windowManager = -1;
}

void XorgServer::Stop()
{
    StopWindowManager();
    XTools::End(m_server);
    m_server = -1;
}

bool XorgServer::Xrandr(const QStringList& args)
{
    return XTools::Run("xrandr", QStringList{"-display", m_display} + args) == 0;
}

bool XorgServer::ConnectTwoScreens()
{
    QString modes;
    XTools::Run("xrandr", {"-display", m_display}, &modes);
    // The mode stays in the server, and creating the same name again would fail, so this is done
    // once. Its timing gives 74.5 MHz / (1664 * 748), about 59.86 Hz.
    if (!modes.contains("1280x720_60.00")) {
        if (!Xrandr({"--newmode", "1280x720_60.00", "74.50", "1280", "1344", "1472", "1664", "720", "723", "728",
                     "748", "-hsync", "+vsync"}) ||
            !Xrandr({"--addmode", "DUMMY1", "1280x720_60.00"}) || !Xrandr({"--addmode", "DUMMY1", "1024x768"}))
            return false;
    }
    // Both outputs are set in full, which undoes whatever the test before switched off or resized.
    return Xrandr({"--output", "DUMMY0", "--mode", "1920x1080", "--pos", "0x0", "--primary", "--output", "DUMMY1",
                   "--mode", "1280x720_60.00", "--right-of", "DUMMY0"});
}

bool XorgServer::SwitchOffSecond()
{
    return Xrandr({"--output", "DUMMY1", "--off"});
}

bool XorgServer::SetSecondMode(const QString& mode)
{
    // No position is given, so DUMMY1 stays at x = 1920 beside DUMMY0.
    return Xrandr({"--output", "DUMMY1", "--mode", mode});
}
