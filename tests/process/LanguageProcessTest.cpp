// The program's language through the real program: chosen from the locale
// and --language, in the lines it writes, and its translation found beside
// it or in the installed share folder.

#include "support/ChildProgram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace {

using Env = std::vector<std::pair<const char*, const char*>>;

QProcessEnvironment WithLocale(const QString& home, const char* platform, const Env& locale)
{
    QProcessEnvironment env = ChildProgramEnvironment(home, platform);
    for (const auto& [name, value] : locale)
        env.insert(name, value);
    return env;
}

// The help in English, word for word: every option with its description.
const char* const kEnglishHelp = R"(Usage: siravel4 [options]
Siravel 4: moving visual stimuli on the whole screen.

Options:
  -h, --help                       Displays help on commandline options.
  --help-all                       Displays help including Qt specific options.
  -v, --version                    Displays version information.
  --canvas <kind>                  How the scene is painted: auto (OpenGL on a
                                   hardware renderer, raster otherwise), opengl
                                   or raster.
  --screen <number|name>           The screen to show on: its number (1 = the
                                   first) or its name, e.g. HDMI-1. By default
                                   the one last chosen on the panel, else the
                                   primary screen.
  --operator-screen <number|name>  The operator's screen, where the panel stays
                                   while the run is shown on another screen: its
                                   number or its name. By default the primary
                                   screen.
  --export-record <file>           Write the record of all runs as CSV to
                                   <file> and its alertness events beside it
                                   (runs.csv and runs-ereignisse.csv), or as one
                                   spreadsheet workbook for a <file> ending in
                                   .xlsx, and end.
  --record-file <path>             Record the runs in the database <path>
                                   instead of the usual Protokoll.sqlite.
  --no-record                      Do not record the runs.
  --language <de|en>               The program's language: de (German) or en
                                   (English). By default the first of the user's
                                   interface languages that the program has,
                                   else German.
)";

// The options' column of a help text: "--canvas <kind>", …
QStringList HelpOptions(const QString& help)
{
    QStringList options;
    for (const QString& line : help.split('\n'))
        if (line.startsWith("  -"))
            options << line.mid(2, 31).trimmed();
    return options;
}

class ProgramLanguage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }
    QTemporaryDir home;
};

// The start-up report names the language and the locale taken; the window
// is shown and the program ends as usual.
TEST_F(ProgramLanguage, FollowsTheLocaleUnlessAskedForAnother)
{
    struct Case {
        Env locale;
        QStringList args;
        const char* line;
    };
    const Case cases[] = {
        {{{"LANG", "en_US.UTF-8"}}, {}, "Siravel 4: language en (en_US;"},
        {{{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", "en_GB:en"}}, {}, "Siravel 4: language en (en_GB;"},
        {{{"LANG", "de_DE.UTF-8"}}, {}, "Siravel 4: language de (de_DE;"},
        {{{"LANG", "C"}}, {}, "Siravel 4: language de (de_DE;"},
        // LANGUAGE does not turn the C locale into another language.
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, {}, "Siravel 4: language de (de_DE;"},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {}, "Siravel 4: language en (en_US;"},
        {{{"LANG", "de_DE.UTF-8"}}, {"--language=en"}, "Siravel 4: language en (en_US; --language)"},
        {{{"LANG", "en_GB.UTF-8"}}, {"--language", "de"}, "Siravel 4: language de (de_DE; --language)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.args.join(' ') + " " + c.line).toStdString());
        const auto run = RunProgram(QStringList(c.args) << "--canvas=raster" << "--no-record" << "--exit-after-first-frame",
                                    WithLocale(home.path(), "offscreen", c.locale));
        ASSERT_TRUE(run);
        EXPECT_EQ(run->exitCode, 0) << run->err.toStdString();
        EXPECT_TRUE(run->out.startsWith("Siravel 4: first frame shown;")) << run->out.toStdString();
        EXPECT_TRUE(run->err.contains(QString::fromUtf8(c.line))) << run->err.toStdString();
        EXPECT_FALSE(run->err.contains("no translation")) << run->err.toStdString();
    }
}

// The lines of a running program and of a later start, both made after the
// GUI application object, are in the chosen language.
TEST_F(ProgramLanguage, SpeaksItOnceTheWindowIsUp)
{
    const QProcessEnvironment env = WithLocale(home.path(), "offscreen", {{"LANG", "en_US.UTF-8"}});
    QProcess first;
    first.setProcessEnvironment(env);
    first.setReadChannel(QProcess::StandardError);
    first.start(QCoreApplication::applicationDirPath() + "/siravel4", {"--canvas=raster", "--no-record"});
    QByteArray firstErr;
    ASSERT_TRUE(WaitForText(first, "Siravel 4: language en", firstErr)) << firstErr.toStdString();
    const auto later = RunProgram({"--screen=2"}, env);
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->err.endsWith(
        "Siravel 4: already running; its window is brought to the front, --screen is not passed on\n"))
        << later->err.toStdString();
    const auto german = RunProgram({"--language=de"}, env);
    ASSERT_TRUE(german);
    EXPECT_TRUE(german->err.endsWith("Siravel 4: läuft bereits; sein Fenster wird nach vorn geholt\n"))
        << german->err.toStdString();
    EXPECT_TRUE(WaitForText(first, "Siravel 4: another start brings the window to the front", firstErr))
        << firstErr.toStdString();
    first.kill();
    first.waitForFinished();
}

// German by default (the C locale), English under an English locale or
// when asked for: every option with its description, Qt's own words
// translated too; the same options in both.
TEST_F(ProgramLanguage, HelpListsEveryOptionInEitherLanguage)
{
    const QProcessEnvironment env = ChildProgramEnvironment(home.path(), nullptr);
    const auto help = RunProgram({"--help"}, WithLocale(home.path(), nullptr, {{"LANG", "en_US.UTF-8"}}));
    ASSERT_TRUE(help);
    EXPECT_EQ(help->exitCode, 0) << help->err.toStdString();
    EXPECT_EQ(help->out.toStdString(), kEnglishHelp);
    EXPECT_TRUE(help->err.isEmpty()) << help->err.toStdString();
    const auto asked = RunProgram({"--help", "--language=en"}, env);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->out.toStdString(), kEnglishHelp);
    const auto german = RunProgram({"--help"}, env);
    ASSERT_TRUE(german);
    EXPECT_TRUE(german->out.startsWith("Aufruf: siravel4 [Optionen]\n")) << german->out.toStdString();
    EXPECT_TRUE(german->out.contains("Zeichnet die Läufe nicht auf.")) << german->out.toStdString();
    EXPECT_EQ(HelpOptions(german->out), HelpOptions(help->out));
    EXPECT_EQ(HelpOptions(help->out).size(), 10);
}

// Without a display, in English: the line made before the application
// object and the one made while it fails to start.
TEST_F(ProgramLanguage, SaysThatThereIsNoDisplayInIt)
{
    const std::pair<QStringList, const char*> cases[] = {
        {{}, "Siravel 4: no display found (DISPLAY/WAYLAND_DISPLAY not set)\n"},
        {{"-platform", "xcb"}, "Siravel 4: no display found (platform \"xcb\": could not connect"},
    };
    for (const auto& [args, line] : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const auto run = RunProgram(args, WithLocale(home.path(), nullptr, {{"LANG", "en_US.UTF-8"}}));
        ASSERT_TRUE(run);
        EXPECT_EQ(run->exitCode, 1);
        EXPECT_TRUE(run->err.startsWith(line)) << run->err.toStdString();
    }
}

// A copy of the program, installed as the package lays it out, finds its
// translation in share/siravel4/translations; without one it says so in one
// line and speaks German.
TEST_F(ProgramLanguage, FindsItsTranslationWhereItIsInstalled)
{
    const QString bin = home.path() + "/usr/bin";
    const QString share = home.path() + "/usr/share/siravel4/translations";
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(share));
    const QString program = bin + "/siravel4";
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/siravel4", program));
    const QProcessEnvironment env = WithLocale(home.path(), nullptr, {{"LANG", "en_US.UTF-8"}});
    auto help = [&] {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, {"--help"});
        EXPECT_TRUE(p.waitForFinished(20000));
        return std::pair{QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    };
    const auto [germanOut, germanErr] = help();
    EXPECT_TRUE(germanOut.startsWith("Aufruf: siravel4")) << germanOut.toStdString();
    EXPECT_TRUE(germanErr.startsWith("Siravel 4: no translation siravel4_en.qm in " + bin + "/translations, " +
                                     home.path() + "/usr/share/siravel4/translations;"))
        << germanErr.toStdString();
    EXPECT_EQ(germanErr.count('\n'), 1) << germanErr.toStdString();

    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/translations/siravel4_en.qm",
                            share + "/siravel4_en.qm"));
    const auto [englishOut, englishErr] = help();
    EXPECT_TRUE(englishOut.startsWith("Usage: siravel4 [options]\nSiravel 4: moving visual stimuli"))
        << englishOut.toStdString();
    EXPECT_TRUE(englishErr.isEmpty()) << englishErr.toStdString();
}

}  // namespace
