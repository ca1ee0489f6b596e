/*
 * Checks the command line twice over: as a parsed value inside the test, and as the behaviour of
 * the built program. The parsing tests hand argument lists to ParseCommandLine and look at the
 * action, the exit code, the text and the options that come back. The program tests start siravel4
 * as a child process in a controlled environment and compare its exit code and both output
 * streams. They need the program built beside the test and an X display to run on.
 */
#include "canvas/CanvasHostFactory.h"
#include "app/CommandLine.h"
#include "language/Language.h"
#include "support/ChildProgram.h"
#include "support/Translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

namespace {

using Action = CommandLine::Action;

// Puts a program name in front, as in a process's own argument list; otherwise the first option
// would stand in the name's place. The list is taken by value, so the caller's table stays
// unchanged.
CommandLine Parse(QStringList args)
{
    args.prepend(QStringLiteral("siravel4"));
    return ParseCommandLine(args);
}

TEST(CommandLine, ReadsTheCanvasAndTheHiddenExit)
{
    struct Case {
        QStringList args;
        CanvasHostKind canvas;
        bool exitAfterFirstFrame;
    };
    // A value may follow "=" or stand as the next argument, its case does not matter, and the last
    // of several wins: raster followed by auto gives Auto.
    const Case cases[] = {
        {{}, CanvasHostKind::Auto, false},
        {{"--canvas=raster"}, CanvasHostKind::Raster, false},
        {{"--canvas", "opengl"}, CanvasHostKind::OpenGL, false},
        {{"--canvas=OpenGL"}, CanvasHostKind::OpenGL, false},
        {{"--canvas=raster", "--canvas=auto"}, CanvasHostKind::Auto, false},
        {{"--exit-after-first-frame", "--canvas=raster"}, CanvasHostKind::Raster, true},
    };
    for (const Case& c : cases) {
        const CommandLine cl = Parse(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(cl.What, Action::Run) << cl.Text.toStdString();
        EXPECT_EQ(cl.ExitCode(), 0);
        EXPECT_EQ(cl.Options.Canvas, c.canvas);
        EXPECT_EQ(cl.Options.ExitAfterFirstFrame, c.exitAfterFirstFrame);
    }
}

// The screen is only named here; which one it is is found once the
// application knows its screens.
TEST(CommandLine, TakesTheScreenByNumberOrName)
{
    struct Case {
        QStringList args;
        const char* screen;
    };
    // The value stays text even when it is a number, loses its surrounding spaces (" 2 " becomes
    // "2"), and is empty when no screen was named. One dash works like two.
    const Case cases[] = {
        {{}, ""},
        {{"--screen=2"}, "2"},
        {{"--screen", "HDMI-1"}, "HDMI-1"},
        {{"-screen=DP-1", "--canvas=raster"}, "DP-1"},
        {{"--screen= 2 "}, "2"},
        {{"--screen=1", "--screen=VGA-1"}, "VGA-1"},
    };
    for (const Case& c : cases) {
        const CommandLine cl = Parse(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(cl.What, Action::Run) << cl.Text.toStdString();
        EXPECT_EQ(cl.Options.Screen, c.screen);
    }
}

TEST(CommandLine, RefusesWhatItDoesNotKnowWithExitCode2)
{
    struct Case {
        QStringList args;
        const char* mentions;
    };
    // Each fragment must occur somewhere in the message. A screen of one blank is refused like an
    // empty one, since trimming leaves nothing of it.
    const Case cases[] = {
        {{"--canvas=vulkan"}, "unknown canvas 'vulkan'; --canvas takes auto, opengl or raster"},
        {{"--canvas="}, "unknown canvas ''"},
        {{"--canvas"}, "--canvas"},
        {{"--frobnicate"}, "frobnicate"},
        {{"Grafik"}, "unexpected argument 'Grafik'"},
        {{"--screen="}, "--screen takes a screen's number or name"},
        {{"--screen", " "}, "--screen takes a screen's number or name"},
        {{"--screen"}, "--screen"},
        {{"--language=fr"}, "unknown language 'fr'; --language takes de or en"},
        {{"--language"}, "--language"},
    };
    // The texts in English, as they were written first.
    const test::InLanguage english("en");
    // The fragments are English, so without the English texts the comparisons below would mean
    // nothing.
    ASSERT_TRUE(english.Loaded);
    for (const Case& c : cases) {
        const CommandLine cl = Parse(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(cl.What, Action::Fail);
        EXPECT_EQ(cl.ExitCode(), 2);
        EXPECT_TRUE(cl.Text.startsWith("Siravel 4: ")) << cl.Text.toStdString();
        EXPECT_TRUE(cl.Text.contains(c.mentions)) << cl.Text.toStdString();
        // A refusal is a single line, which keeps it readable on a terminal or in a log.
        EXPECT_FALSE(cl.Text.contains('\n')) << cl.Text.toStdString();
    }
}

TEST(CommandLine, HelpListsTheCanvasAndTheScreenButNotTheHiddenOptions)
{
    for (const char* option : {"--help", "-h"}) {
        const CommandLine cl = Parse({option});
        EXPECT_EQ(cl.What, Action::ShowHelp) << option;
        EXPECT_EQ(cl.ExitCode(), 0);
        EXPECT_TRUE(cl.Text.contains("--canvas <kind>")) << cl.Text.toStdString();
        EXPECT_TRUE(cl.Text.contains("--screen <number|name>")) << cl.Text.toStdString();
        EXPECT_FALSE(cl.Text.contains("first-frame")) << cl.Text.toStdString();
        EXPECT_FALSE(cl.Text.contains("--platform")) << cl.Text.toStdString();
    }
    // --help-all: the same, then Qt's own options.
    const CommandLine help = Parse({"--help"});
    const CommandLine all = Parse({"--help-all"});
    EXPECT_EQ(all.What, Action::ShowHelp);
    for (const char* option : {"--canvas <kind>", "--record-file <path>", "--platform <name[:options]>",
                               "--display <display>", "--style <style>", "--reverse"})
        EXPECT_TRUE(all.Text.contains(option)) << option << "\n" << all.Text.toStdString();
    // Collects the long options from the short help, "--canvas" out of "--canvas <kind>" for
    // instance, and looks for each in the long one. An option added to --help is thereby covered
    // without a change here.
    for (const QRegularExpressionMatch& m : QRegularExpression("--[a-z-]+").globalMatch(help.Text))
        EXPECT_TRUE(all.Text.contains(m.captured())) << m.captured().toStdString();
    EXPECT_LT(all.Text.indexOf("--no-record"), all.Text.indexOf("--platform")) << "Qt's options come last";
    EXPECT_FALSE(all.Text.contains("first-frame")) << all.Text.toStdString();
    const CommandLine version = Parse({"--version"});
    EXPECT_EQ(version.What, Action::ShowVersion);
    EXPECT_EQ(version.Text, "Siravel 4 4.0");
}

// The language is read from the arguments before they are parsed (the
// parser's texts are in it); both must read the same value, and the parser
// refuses what the program does not have.
TEST(CommandLine, ReadsTheLanguageAsItWasReadBeforehand)
{
    struct Case {
        QStringList args;
        // An empty string is different from nullptr: it means that no language was given, which is
        // accepted.
        const char* language;  // nullptr: refused
    };
    const Case cases[] = {
        {{}, ""},
        {{"--language=en"}, "en"},
        {{"-language", "de"}, "de"},
        {{"--language", "EN", "--canvas=raster"}, "en"},
        {{"--language=de", "--language=en"}, "en"},
        {{"--language=fr"}, nullptr},
        {{"--language="}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CommandLine cl = Parse(c.args);
        // LanguageOption gets the same list as the parser, program name included, so that both
        // readings can be compared.
        const std::optional<QString> before = LanguageOption(QStringList{"siravel4"} + c.args);
        if (!c.language) {
            EXPECT_EQ(cl.What, Action::Fail);
            // The fallback "de" is a language the program has, so a reader that found no value at
            // all would fail here. For "--language=" it must therefore report an empty value, not
            // a missing one.
            EXPECT_FALSE(HasLanguage(before.value_or("de")));
            continue;
        }
        ASSERT_EQ(cl.What, Action::Run) << cl.Text.toStdString();
        EXPECT_EQ(cl.Options.Language, c.language);
        // The parser hands back "EN" as "en", while the early reader may keep the spelling as
        // typed, hence toLower(). No value at all becomes an empty string and matches the first
        // case.
        EXPECT_EQ(before.value_or(QString()).toLower(), c.language);
    }
    EXPECT_TRUE(Parse({"--help"}).Text.contains("--language <de|en>"));
}

TEST(CommandLine, ReadsTheRecordOptions)
{
    struct Case {
        QStringList args;
        const char* exportTo;
        const char* recordFile;
        bool noRecord;
    };
    // Paths come through as typed, with spaces and umlauts and without being made absolute.
    const Case cases[] = {
        {{}, "", "", false},
        {{"--record-file", "/data/Protokoll 2.sqlite"}, "", "/data/Protokoll 2.sqlite", false},
        {{"--export-record=Läufe.csv"}, "Läufe.csv", "", false},
        {{"--export-record", "o.csv", "--record-file=d.sqlite"}, "o.csv", "d.sqlite", false},
        {{"--no-record", "--canvas=raster"}, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CommandLine cl = Parse(c.args);
        ASSERT_EQ(cl.What, Action::Run) << cl.Text.toStdString();
        EXPECT_EQ(cl.Options.ExportRecord, QString::fromUtf8(c.exportTo));
        EXPECT_EQ(cl.Options.RecordFile, QString::fromUtf8(c.recordFile));
        EXPECT_EQ(cl.Options.NoRecord, c.noRecord);
    }
    // An empty path is refused like a missing one, and --no-record excludes both options that name
    // a record or an export.
    const QStringList refused[] = {
        {"--export-record"}, {"--export-record="}, {"--record-file="},
        {"--no-record", "--record-file", "d.sqlite"}, {"--no-record", "--export-record", "o.csv"},
    };
    for (const QStringList& args : refused) {
        const CommandLine cl = Parse(args);
        EXPECT_EQ(cl.What, Action::Fail) << args.join(' ').toStdString();
        EXPECT_TRUE(cl.Text.startsWith("Siravel 4: ")) << cl.Text.toStdString();
    }
    const CommandLine help = Parse({"--help"});
    for (const char* option : {"--export-record <file>", "--record-file <path>", "--no-record"})
        EXPECT_TRUE(help.Text.contains(option)) << option << "\n" << help.Text.toStdString();
}

// The program beside this test, run on the same display.
std::optional<ChildEnded> RunProgram(const QStringList& args)
{
    // A home and runtime folder of its own: a program the user runs is not this one.
    static const QTemporaryDir home;
    // Starts from the test's own environment, so DISPLAY and the library paths carry over, then
    // replaces whatever could change the outcome.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_RUNTIME_DIR", home.path());
    // These would take precedence over HOME and lead the program back to the user's real folders.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        env.remove(name);
    // Forces X11, because a platform such as offscreen has no OpenGL windows and the explicit
    // OpenGL run would end up with raster.
    env.insert("QT_QPA_PLATFORM", "xcb");
    // Makes Mesa draw with its software rasteriser, the renderer that the expected canvas messages
    // rely on.
    env.insert("LIBGL_ALWAYS_SOFTWARE", "1");
    // SDL's dummy driver lets the program start on a machine without a sound device.
    env.insert("SDL_AUDIODRIVER", "dummy");
    env.remove("QT_SCALE_FACTOR");
    // Each of these outranks LANG for messages, so they have to go before LANG can set the
    // language to English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(name);
    env.insert("LANG", "en_US.UTF-8");
    // No record: the build's own record beside the program stays the developer's.
    return RunProgram(QStringList(args) << "--no-record", env);
}

TEST(Program, AnswersItsCommandLine)
{
    // RunProgram appends --no-record to every call, so a test here cannot pass --record-file or
    // --export-record: the parser refuses the combination.
    const auto help = RunProgram({"--help"});
    ASSERT_TRUE(help) << "siravel4 must be built beside this test";
    EXPECT_EQ(help->exitCode, 0);
    EXPECT_TRUE(help->out.contains("--canvas")) << help->out.toStdString();

    const auto bad = RunProgram({"--canvas=vulkan"});
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->exitCode, 2);
    EXPECT_TRUE(bad->err.contains("Siravel 4: unknown canvas 'vulkan'")) << bad->err.toStdString();
    // A started program reports its canvas as "Siravel 4: canvas ...". The refusal reads "Siravel
    // 4: unknown canvas", so it does not match by accident.
    EXPECT_FALSE(bad->err.contains("Siravel 4: canvas")) << "started although the command line was refused";
}

// Started with the hidden option, the program shows one frame and ends; it
// says which canvas it took and why (on its own, raster: under the software
// rasteriser, or without asking OpenGL on a machine with no graphics device).
TEST(Program, EndsAfterItsFirstShownFrameAndNamesItsCanvas)
{
    struct Case {
        const char* canvas;
        const char* says;
    };
    // Looks at this machine's real devices, as the child will, because Auto's reason depends on
    // them. Both texts stop early, since the LLVM version and the rest of the sentence are not the
    // point.
    const char* automatic = CanvasHostFactory::GraphicsDevicePresent()
                                ? "Siravel 4: canvas raster (OpenGL renderer 'llvmpipe"
                                : "Siravel 4: canvas raster (no graphics device in /dev/dri";
    for (const Case& c : {Case{"--canvas=auto", automatic},
                          Case{"--canvas=opengl", "Siravel 4: canvas opengl (asked for; OpenGL renderer"}}) {
        const auto run = RunProgram({c.canvas, "--exit-after-first-frame"});
        // An empty result means that the child gave no ending to report; stopping here also guards
        // the dereferences below.
        ASSERT_TRUE(run) << c.canvas << ": did not end by itself";
        EXPECT_EQ(run->exitCode, 0) << run->err.toStdString();
        EXPECT_TRUE(run->err.contains(c.says)) << run->err.toStdString();
        // The anchors cover the whole output, so these three lines must come in this order with
        // nothing around them. The program thus shows its first frame before it reports the
        // pictures loaded, and closes only after that. Only the memory figures, peak and current,
        // may vary.
        EXPECT_TRUE(run->out.contains(QRegularExpression(
            "^Siravel 4: first frame shown; VmHWM \\d+ kB, VmRSS \\d+ kB\n"
            "Siravel 4: pictures loaded; VmHWM \\d+ kB, VmRSS \\d+ kB\n"
            "Siravel 4: closing\n$")))
            << run->out.toStdString();
    }
}

}  // namespace
