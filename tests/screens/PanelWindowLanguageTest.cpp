/*
 * Builds the two-screen window once in German and once in English, collects the texts shown in the
 * panel's window and fails on those foreign to the language, then checks a few known texts by
 * their wording.
 */
#include "ScreenForm.h"
#include "window/LanguageWalk.h"

#include "support/Translations.h"
#include "widgets/TComboBox.h"
#include "window/PanelWindow.h"
#include "window/TForm1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

// The panel's own window on the operator's screen, walked in English and in
// German: the panel with the patient's field under it.

namespace {

class PanelWindowLanguage : public ScreenForm {};

TEST_F(PanelWindowLanguage, TheFramedPanelWindowShowsTheLanguagesTextsOnly)
{
    for (const char* language : {"de", "en"}) {
        SCOPED_TRACE(language);
        // Comes before Make(), so the widgets are built with this language in force.
        const test::InLanguage in(QString::fromLatin1(language));
        ASSERT_TRUE(in.Loaded);
        const test::TextJudge judge(QString::fromLatin1(language));
        seams.Screen = "2";
        TForm1& f = Make();
        f.show();
        QApplication::processEvents();
        ASSERT_TRUE(f.TwoRoles());
        auto* window = dynamic_cast<PanelWindow*>(f.PanelHolder());
        ASSERT_NE(window, nullptr);
        const QStringList shown = test::ShownTexts(window);
        // The screen chooser's items name the screens: data.
        QStringList screens;
        for (int i = 0; i < f.ComboBildschirm->count(); ++i)
            screens << f.ComboBildschirm->itemText(i);
        // Compared as one string, so a failure prints the offending texts themselves.
        EXPECT_EQ(test::Listed(judge.Foreign(shown, screens)), "");
        // string_view compares the characters; two plain pointers would compare addresses.
        if (language == std::string_view("de")) {
            EXPECT_EQ(window->LabelPatient->text(), "Patient für neue Läufe:");
            EXPECT_EQ(window->EditPatient->placeholderText(), "Patientencode, kein Name");
            EXPECT_TRUE(shown.contains("Bildschirm") && shown.contains("Hintergründe"));
        } else {
            EXPECT_EQ(window->LabelPatient->text(), "Patient for new runs:");
            EXPECT_EQ(window->EditPatient->placeholderText(), "Patient code, not a name");
            EXPECT_TRUE(shown.contains("Screen") && shown.contains("Backgrounds"));
        }
        // Destroys the window while its language is still in force; the next pass builds another.
        form.reset();
    }
}

}  // namespace
