#include <gtest/gtest.h>

#include <QApplication>

// Runs on a real X display (xvfb-run -a), whose keyboard layout the tests
// set with setxkbmap and whose keys they press with xdotool.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("QT_IM_MODULE", "compose");  // no input method server between the keys and the window
    qunsetenv("QT_SCALE_FACTOR");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
