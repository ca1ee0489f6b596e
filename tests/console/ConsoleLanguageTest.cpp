// The console in the language chosen: every caption, value and button the
// translation's, looked up when a run starts rather than at every update.

#include "support/ShownTextRule.h"
#include "support/Translations.h"

#include "console/ConsoleWindow.h"
#include "keys/KeyTable.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

namespace {

// The run as the window would give it. Its names come from the panel,
// which translates them itself: here they are data.
class RunStandIn : public IConsoleRun {
public:
    ConsoleRunState RunState() const override { return state; }
    void ConsoleKey(uint16_t key, std::optional<uint64_t>) override { keys.push_back(key); }
    void ConsoleNote(const QString&) override {}

    ConsoleRunState state;
    std::vector<uint16_t> keys;
};

// What the console shows in each of its states: unlimited without a
// sequence and without the task, then limited with a sequence entry and the
// task on, once before its first hit and once after.
QStringList Walk()
{
    RunStandIn run;
    ConsoleWindow console(run, nullptr);
    console.show();
    QStringList shown;
    ConsoleRunState& s = run.state;
    s.Running = true;
    s.ElapsedMs = 65000;
    s.Background = QStringLiteral("Wald");
    s.StimulusKind = QStringLiteral("Fische");
    s.Direction = QStringLiteral("links");
    s.Speed = 5;
    s.Count = 20;
    console.RunStarts();
    shown << test::ShownTexts(&console);
    s.LeftMs = 600000;
    s.EntryName = QStringLiteral("Montag");
    s.EntryNumber = 2;
    s.EntryCount = 5;
    s.EntryLeftMs = 75000;
    s.Pursuit = true;
    s.AlertnessMode = 1;
    s.AlertnessModeName = QStringLiteral("Stern");
    s.Position = 3;
    s.MaxSteps = 10;
    console.Refresh();
    shown << test::ShownTexts(&console);
    s.Hits = 2;
    s.LastReactionMs = 412;
    s.MedianReactionMs = 398.6;
    console.Refresh();
    shown << test::ShownTexts(&console);
    // Every button sends its key.
    for (const ConsoleWindow::Button& b : console.Buttons)
        b.Widget->click();
    EXPECT_EQ(run.keys.size(), console.Buttons.size());
    EXPECT_EQ(run.keys.back(), VK::Escape);
    return shown;
}

test::ShownTextRule Rule(const QSet<QString>& texts)
{
    test::ShownTextRule rule(texts);
    for (const char* data : {"Siravel 4", "Wald", "Fische", "links", "Stern", "Montag"})
        rule.AllowData(QString::fromUtf8(data));
    return rule;
}

TEST(ConsoleInLanguage, InEnglishEveryTextShownIsTheTranslations)
{
    const test::InLanguage english("en");
    ASSERT_TRUE(english.Loaded);
    const QStringList shown = Walk();
    const QStringList failing = Rule(test::ReadTranslationTexts("en").Translations).Failing(shown);
    EXPECT_TRUE(failing.isEmpty()) << failing.join("\n|").toStdString();
    for (const char* text : {"Siravel 4 - Current presentation", "Stop (Esc)", "Elapsed time:", "1:05", "unlimited",
                             "Montag (2 of 5), 1:15 left", "Pursuit target:", "on", "off", "Median reaction:",
                             "399 ms", "Note on the run"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
}

TEST(ConsoleInLanguage, InGermanTheTextsAreTodays)
{
    const test::InLanguage german("de");
    const QStringList shown = Walk();
    const QStringList failing = Rule(test::ReadTranslationTexts("en").Sources).Failing(shown);
    EXPECT_TRUE(failing.isEmpty()) << failing.join("\n|").toStdString();
    for (const char* text : {"Siravel 4 - Laufende Darbietung", "Laufende Darbietung", "Beenden (Esc)",
                             "Hintergrund zurück (←)", "Tastaturkommandos (H)", "Laufzeit:", "unbegrenzt",
                             "Montag (2 von 5), noch 1:15", "Verfolger:", "ein", "aus", "Median der Reaktionen:",
                             "399 ms", "Notiz zum Lauf"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
}

// The state is brought up to date five times a second; its words are
// looked up when the run starts, so a language loaded later shows from the
// next run on.
TEST(ConsoleInLanguage, TheWordsAreLookedUpWhenARunStarts)
{
    RunStandIn run;
    ConsoleWindow console(run, nullptr);
    console.RunStarts();
    EXPECT_EQ(console.ValueOf("Restzeit"), "unbegrenzt");
    {
        const test::InLanguage english("en");
        ASSERT_TRUE(english.Loaded);
        console.Refresh();
        EXPECT_EQ(console.ValueOf("Restzeit"), "unbegrenzt") << "not looked up again at an update";
        console.RunEnds();
        console.RunStarts();
        EXPECT_EQ(console.ValueOf("Time left"), "unlimited");
    }
    console.RunStarts();
    EXPECT_EQ(console.ValueOf("Restzeit"), "unbegrenzt");
}

}  // namespace
