/*
 * Runs argument lists through ParseCommandLine and checks the resulting action, the stored screen
 * text and the wording of the messages.
 */
#include "app/CommandLine.h"
#include "support/Translations.h"

#include <gtest/gtest.h>

namespace {

CommandLine Parse(QStringList args)
{
    // The program name goes first, as in argv, so callers list only the options.
    args.prepend("siravel4");
    return ParseCommandLine(args);
}

// The operator's screen is only named here, as the viewer's is.
TEST(OperatorScreenOption, IsTakenByNumberOrNameRefusedEmptyAndListedInTheHelp)
{
    // The last case adds --screen=2: mixing up the two options would give 2 instead of eDP-1.
    const std::pair<QStringList, const char*> taken[] = {
        {{}, ""}, {{"--operator-screen=2"}, "2"}, {{"--operator-screen", "eDP-1", "--screen=2"}, "eDP-1"}};
    for (const auto& [args, screen] : taken) {
        const CommandLine cl = Parse(args);
        EXPECT_EQ(cl.What, CommandLine::Action::Run) << cl.Text.toStdString();
        EXPECT_EQ(cl.Options.OperatorScreen, screen);
    }
    // The texts matched below are English, so the language is set before parsing.
    const test::InLanguage english("en");
    // A lone space is refused just like nothing after the equals sign.
    for (const QStringList& args : {QStringList{"--operator-screen="}, QStringList{"--operator-screen", " "}}) {
        const CommandLine cl = Parse(args);
        EXPECT_EQ(cl.What, CommandLine::Action::Fail);
        EXPECT_TRUE(cl.Text.contains("--operator-screen takes a screen's number or name")) << cl.Text.toStdString();
    }
    EXPECT_TRUE(Parse({"--help"}).Text.contains("--operator-screen <number|name>"));
}

}  // namespace
