#include "XorgDisplay.h"
#include "XorgServer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

XorgServer* g_xorg = nullptr;

namespace {

// ctest's code for a test that could not run here.
constexpr int kSkipped = 77;

}  // namespace

// Starts an Xorg server of its own with two screens and a window manager,
// and runs the tests on it through the xcb platform, in a fresh home. A
// machine on which Xorg cannot start at all skips the tests.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 2;
    const QString runtime = folder.filePath("runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", folder.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", folder.filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", folder.filePath("data").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    // No session bus: without one libdbus would start one for the display
    // (a fork from the sound thread, which can hang under the sanitizers).
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    for (const char* name : {"WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                             "QT_USE_PHYSICAL_DPI", "QT_ENABLE_HIGHDPI_SCALING"})
        qunsetenv(name);

    XorgServer server(folder.filePath("x"));
    QDir().mkpath(folder.filePath("x"));
    QString why;
    if (!server.Start(&why)) {
        std::fprintf(stderr, "SKIPPED: Xorg cannot start on this machine: %s\n", qPrintable(why));
        return kSkipped;
    }
    if (!server.StartWindowManager(&why) || !server.ConnectTwoScreens()) {
        std::fprintf(stderr, "Xorg %s started, but: %s\n", qPrintable(server.Display()),
                     why.isEmpty() ? "its two screens could not be set up" : qPrintable(why));
        return 1;
    }
    std::fprintf(stderr, "Xorg on %s with two screens\n", qPrintable(server.Display()));
    g_xorg = &server;
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    server.Stop();
    return result;
}
