#pragma once

#include "XTools.h"
#include "XorgDisplay.h"
#include "XorgServer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStandardPaths>

// The two screens of the server as Qt lists them.
inline const QRect kFirst(0, 0, 1920, 1080);
inline const QRect kSecond(1920, 0, 1280, 720);

// Where the program keeps the screen chosen last, in this test's home.
inline QString SettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/siravel4/siravel4.conf";
}

// Both screens connected, in their place, before every test, and seen so
// by this program's Qt.
inline void ConnectTwoScreens()
{
    ASSERT_TRUE(g_xorg->ConnectTwoScreens());
    const bool seen = XTools::WaitFor([] {
        const QList<QScreen*> screens = QGuiApplication::screens();
        return screens.size() == 2 && screens[0]->name() == "DUMMY0" && screens[0]->geometry() == kFirst &&
               screens[1]->name() == "DUMMY1" && screens[1]->geometry() == kSecond &&
               QGuiApplication::primaryScreen() == screens[0];
    });
    ASSERT_TRUE(seen) << "Qt does not see DUMMY0 and DUMMY1";
}
