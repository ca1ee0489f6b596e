#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    // The window tests need no display and no sound card, whatever the
    // caller's environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
