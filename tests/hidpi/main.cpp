/*
 * Runs the display-scale tests under one scale, taken from the first argument and handed both to
 * the tests, as g_displayScale, and to Qt, through the environment. Qt reads these variables as
 * the application starts, so each further scale needs its own run.
 */
#include "DisplayScale.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

double g_displayScale = 0;

// Usage: test_hidpi <scale> [platform]. The display scale and the screen
// (1920 x 1080 physical pixels) are set here before the application exists;
// platform is "offscreen" (the default) or "xcb" for a real X display.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed its own options, so argv[1] is the scale. atof gives 0
    // for text that is no number, which is refused like 0 itself.
    if (argc < 2 || std::atof(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: %s <display scale> [offscreen|xcb] [gtest options]\n", argv[0]);
        return 2;
    }
    g_displayScale = std::atof(argv[1]);
    const QByteArray platform = argc >= 3 ? QByteArray(argv[2]) : QByteArray("offscreen");

    // Declared outside the branch so that screen.json still exists when QApplication reads it.
    QTemporaryDir configDir;
    if (platform == "offscreen") {
        const QString config = configDir.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return 2;
        file.write(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                   R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", platform);
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    }
    qputenv("QT_SCALE_FACTOR", argv[1]);
    // Keeps a fractional scale such as 1.5 from being rounded.
    qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "PassThrough");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_USE_PHYSICAL_DPI");
    qunsetenv("QT_FONT_DPI");
    qputenv("SDL_AUDIODRIVER", "dummy");

    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
