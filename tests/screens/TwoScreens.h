#pragma once

#include <QRect>

// The screens this test program runs on, in Qt's order; the first is the
// primary one.
namespace TwoScreens {

struct Screen {
    const char* name;
    QRect geometry;
};

inline constexpr Screen kScreens[] = {
    {"DisplayPort-1", QRect(0, 0, 1920, 1080)},
    {"HDMI-A-1", QRect(1920, 0, 1280, 720)},
};

}  // namespace TwoScreens
