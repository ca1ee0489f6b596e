#include "ScreenForm.h"
#include "TwoScreens.h"
#include "support/WhenShown.h"

#include "widgets/TRadioGroup.h"
#include "engine/StimulusEngine.h"
#include "window/PanelProfiles.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <functional>
#include <string>

namespace {

using TwoScreens::kScreens;

// The window on either screen with the program's own message boxes and
// file dialogs.
class BoxPlacement : public ScreenForm {
protected:
    void SetUp() override
    {
        ScreenForm::SetUp();
        seams.Dialogs = nullptr;
    }
};

// Where a box or dialog opened: its centre and its screen.
struct Seen {
    QPoint centre;
    std::string screen;
    bool shown = false;
};

template <typename T>
Seen Opened(const std::function<void()>& open)
{
    Seen seen;
    const WhenShown<T> close([&](T* window) {
        seen = {window->frameGeometry().center(), window->screen()->name().toStdString(), true};
        window->reject();
    });
    open();
    EXPECT_FALSE(close.timedOut);
    return seen;
}

// The command overview, the alertness result and an error box open in the
// middle of the screen the panel is on: in one window, the window's, on
// either screen; with the run on another screen, the operator's. A file
// dialog opens over the panel.
TEST_F(BoxPlacement, BoxesOpenOnTheScreenOfThePanel)
{
    const QString profile = WriteFile("Profile/p.json", "{\"speed\":7}");
    struct Placement {
        int viewer;
        int panel;  // the operator's screen
    };
    for (const Placement p : {Placement{1, 1}, Placement{0, 0}, Placement{1, 0}}) {
        const int screen = p.panel;
        SCOPED_TRACE(std::string(kScreens[p.viewer].name) + " with the panel on " + kScreens[screen].name);
        seams.Screen = QString::number(p.viewer + 1);
        seams.OperatorScreen = QString::number(p.panel + 1);
        TForm1& f = Make();
        f.show();
        QApplication::processEvents();
        ASSERT_EQ(f.screen()->name(), kScreens[p.viewer].name);
        ASSERT_EQ(f.PanelSettings->window()->screen()->name(), kScreens[screen].name);
        const QRect area = f.PanelSettings->window()->screen()->availableGeometry();

        struct Case {
            const char* box;
            std::function<void()> open;
        };
        const Case cases[] = {
            {"overview", [&] { f.ButtonKommandos->click(); }},
            {"result",
             [&] {
                 f.RadioGroupAlertness->SetItemIndex(1);
                 f.btnStartStopClick();
                 SendKey(&f, Qt::Key_Escape);
             }},
            {"error",
             [&] {
                 files.failReadsOf = profile;
                 f.Profiles().LoadSettingsFromJSON(profile);
             }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.box);
            const Seen seen = Opened<QMessageBox>(c.open);
            ASSERT_TRUE(seen.shown);
            EXPECT_EQ(seen.screen, kScreens[screen].name);
            // Placed by its size before it showed; it may grow a little then.
            EXPECT_LE((seen.centre - area.center()).manhattanLength(), 8)
                << seen.centre.x() << ", " << seen.centre.y();
        }
        const Seen dialog = Opened<QFileDialog>([&] { f.btnLoadProfile->click(); });
        ASSERT_TRUE(dialog.shown);
        EXPECT_EQ(dialog.screen, kScreens[screen].name);
        EXPECT_TRUE(area.contains(dialog.centre)) << dialog.centre.x() << ", " << dialog.centre.y();
    }
}

}  // namespace
