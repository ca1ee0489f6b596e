#include "TwoScreens.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

// Two screens side by side on the offscreen platform, a fresh home and no
// sound card, whatever the caller's environment says. The platform lists
// its screens in the order of their names, the first as the primary one.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir home;
    const QString config = home.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!home.isValid() || !file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(config));
        return 2;
    }
    QByteArray screens;
    for (const TwoScreens::Screen& s : TwoScreens::kScreens)
        screens += QStringLiteral(R"(%1{"name": "%2", "x": %3, "y": %4, "width": %5, "height": %6,)"
                                  R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})")
                       .arg(screens.isEmpty() ? "" : ", ")
                       .arg(s.name)
                       .arg(s.geometry.x())
                       .arg(s.geometry.y())
                       .arg(s.geometry.width())
                       .arg(s.geometry.height())
                       .toUtf8();
    file.write("{\"screens\": [" + screens + "]}");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("SDL_AUDIODRIVER", "dummy");
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_USE_PHYSICAL_DPI"})
        qunsetenv(name);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
