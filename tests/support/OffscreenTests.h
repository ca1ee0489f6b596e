#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

// Runs a test program's tests in an application on the offscreen platform:
// no display and no sound card needed, whatever the caller's environment
// says; Qt's own file dialogs, not a desktop's, with their remembered state
// in a folder of this run instead of the user's settings.
inline int RunOffscreenTests(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
