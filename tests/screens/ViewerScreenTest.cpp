/*
 * Checks how ViewerScreen picks a start screen from a typed wish, the remembered name and the
 * primary index, how it words the screens for a chooser, and what it stores after a choice. Those
 * tests fill a FakeScreenList and a FakeScreenMemory and hand both to the viewer, which sees later
 * changes to the list, so both must outlive it. The last test goes through SettingsScreenMemory to
 * a real file and needs XDG_CONFIG_HOME set beforehand.
 */
#include "ScreenFakes.h"

#include "screens/SettingsScreenMemory.h"
#include "screens/ViewerScreen.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// Three screens; the primary one is not the first.
FakeScreenList ThreeScreens()
{
    FakeScreenList list;
    list.screens = {
        {"DP-1", QRect(0, 0, 1920, 1080), 1.0},
        {"HDMI-1", QRect(1920, 0, 1280, 720), 1.5},
        {"TV", QRect(3200, 0, 1920, 1080), 2.0},
    };
    // Index 1, so that falling back to the primary screen cannot be mistaken for falling back to
    // the first entry.
    list.primary = 1;
    return list;
}

TEST(ViewerScreen, StartsOnTheWantedTheRememberedOrThePrimaryScreen)
{
    struct Case {
        const char* wanted;
        const char* remembered;
        int index;
        // True only for a typed wish that matches no screen; a remembered name that is not
        // connected falls back silently.
        bool warns;
    };
    const Case cases[] = {
        {"", "", 1, false},          // nothing asked: the primary one
        {"", "TV", 2, false},        // the one chosen last
        {"", "VGA-1", 1, false},     // chosen last, not connected now
        {"", "tv", 1, false},        // the remembered name is the screen's own
        {"1", "TV", 0, false},       // the command line before the memory
        {"3", "", 2, false},
        {"HDMI-1", "TV", 1, false},  // by name
        {"hdmi-1", "", 1, false},    // a typed name in other case
        {"0", "TV", 1, true},        // numbers count from 1
        {"4", "", 1, true},
        {"-2", "", 1, true},
        {"VGA-1", "TV", 1, true},    // neither a number nor a name: the primary, not the remembered one
        {"2x", "", 1, true},
    };
    FakeScreenList list = ThreeScreens();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wanted '" << c.wanted << "', remembered '" << c.remembered << "'");
        FakeScreenMemory memory;
        memory.name = c.remembered;
        const ViewerScreen viewer(list, memory);
        // Filled beforehand, so the cases without a warning prove that StartIndex empties the text
        // instead of leaving it untouched.
        QString warning = QStringLiteral("left over");
        EXPECT_EQ(viewer.StartIndex(c.wanted, &warning), c.index);
        EXPECT_EQ(viewer.StartIndex(c.wanted), c.index);
        if (c.warns) {
            EXPECT_TRUE(warning.startsWith(QStringLiteral("Siravel 4: no screen '%1'").arg(c.wanted)))
                << warning.toStdString();
            EXPECT_TRUE(warning.endsWith("on the primary screen HDMI-1")) << warning.toStdString();
            // Sizes are geometry times ratio: HDMI-1 is 1280 × 720 at 1.5, hence 1920 × 1080.
            EXPECT_TRUE(warning.contains("1: DP-1 (1920 × 1080), 2: HDMI-1 (1920 × 1080), 3: TV (3840 × 2160)"))
                << warning.toStdString();
            EXPECT_FALSE(warning.contains('\n'));
        } else {
            EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
        }
        EXPECT_EQ(memory.saves, 0) << "starting chooses nothing to keep";
    }
}

TEST(ViewerScreen, ANameThatIsANumberIsFoundWhenNoScreenHasThatNumber)
{
    FakeScreenList list = ThreeScreens();
    list.screens[0].Name = "7";
    list.screens[2].Name = "2";
    FakeScreenMemory memory;
    const ViewerScreen viewer(list, memory);
    // With three screens 7 is out of range as a number, so the name decides.
    EXPECT_EQ(viewer.StartIndex("7"), 0);
    EXPECT_EQ(viewer.StartIndex("2"), 1) << "the number goes first";
}

TEST(ViewerScreen, WithoutScreensThereIsNoneToStartOn)
{
    // The fake's primary stays 0, which names no entry here, so the result has to be -1 and not
    // that index.
    FakeScreenList list;
    FakeScreenMemory memory;
    memory.name = "DP-1";
    const ViewerScreen viewer(list, memory);
    QString warning;
    EXPECT_EQ(viewer.StartIndex("", &warning), -1);
    EXPECT_EQ(viewer.StartIndex("1", &warning), -1);
    EXPECT_TRUE(viewer.ItemTexts().isEmpty());
    EXPECT_FALSE(viewer.OffersChoice());
}

TEST(ViewerScreen, ItemsNumberTheScreensFrom1WithTheirSizeInDevicePixels)
{
    FakeScreenList list = ThreeScreens();
    FakeScreenMemory memory;
    ViewerScreen viewer(list, memory);
    EXPECT_EQ(viewer.ItemTexts(),
              QStringList({"1: DP-1 (1920 × 1080)", "2: HDMI-1 (1920 × 1080)", "3: TV (3840 × 2160)"}));
    EXPECT_TRUE(viewer.OffersChoice());
    // A ratio that leaves a fraction rounds to the nearest pixel.
    list.screens = {{"eDP-1", QRect(0, 0, 1366, 769), 1.25}};
    // 1366 × 1.25 = 1707.5 goes up to 1708, and 769 × 1.25 = 961.25 goes down to 961.
    EXPECT_EQ(viewer.ItemTexts(), QStringList({"1: eDP-1 (1708 × 961)"}));
    EXPECT_FALSE(viewer.OffersChoice()) << "one screen leaves nothing to choose";
}

TEST(ViewerScreen, RemembersTheChosenScreenByName)
{
    FakeScreenList list = ThreeScreens();
    FakeScreenMemory memory;
    ViewerScreen viewer(list, memory);
    viewer.Remember(2);
    EXPECT_EQ(memory.name, "TV");
    // Valid indices are 0 to 2, so this is one past the end and the next lies before the start.
    viewer.Remember(3);
    viewer.Remember(-1);
    EXPECT_EQ(memory.name, "TV");
    EXPECT_EQ(memory.saves, 1) << "an index without a screen keeps nothing";
    // Another order of the same screens at the next start.
    std::swap(list.screens[0], list.screens[2]);
    // TV has moved from index 2 to 0; a stored index would now lead to DP-1.
    EXPECT_EQ(viewer.StartIndex(""), 0);
}

// The user's Qt settings, in the configuration folder this program set up.
TEST(SettingsScreenMemory, KeepsTheNameInTheUsersSettingsFile)
{
    const QString file =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/siravel4/siravel4.conf";
    // Checked before the removal below, so a path outside the test's configuration folder ends the
    // test with no file deleted.
    ASSERT_TRUE(file.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME"))) << file.toStdString();
    QFile::remove(file);
    EXPECT_EQ(SettingsScreenMemory().Load(), "");
    SettingsScreenMemory().Save("HDMI-1");
    // A new object does the loading, so the name cannot come from a member of the one that saved
    // it.
    EXPECT_EQ(SettingsScreenMemory().Load(), "HDMI-1");
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_TRUE(written.readAll().contains("HDMI-1"));
    SettingsScreenMemory().Save("DP-1");
    EXPECT_EQ(SettingsScreenMemory().Load(), "DP-1");
    QFile::remove(file);
}

}  // namespace
