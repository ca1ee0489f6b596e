/*
 * Turns an argument list into one CommandLine value: an action, the options and a text to print.
 * Parse declares the program's options and Qt's own on a single QCommandLineParser, then works in
 * a fixed order: syntax errors, help, version, stray arguments and last the option values. The
 * first check that fails returns through Failure, so the caller gets one error at a time. Nothing
 * here prints or ends the process; that is left to the caller. Texts are translated as they are
 * built, so a translation has to be installed before the parse.
 */
#include "app/CommandLine.h"

#include "language/Language.h"

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QCommandLineParser>
#include <QFileInfo>

namespace {

const QString kProgram = QStringLiteral("Siravel 4");
const QString kVersion = QStringLiteral("4.0");

// The parser's texts are translated in the context "CommandLine"; Qt's own
// ("Usage:", "Displays this help.") by Qt's translation.
QString Tr(const char* text)
{
    return QCoreApplication::translate("CommandLine", text);
}

CommandLine Failure(const QString& text)
{
    // Starts from a fresh value, so whatever options were read before the error are dropped and
    // Options holds its defaults.
    CommandLine result;
    result.What = CommandLine::Action::Fail;
    result.Text = QCoreApplication::translate("CommandLine", "Siravel 4: %1 (siehe --help)").arg(text);
    return result;
}

// The options QGuiApplication and QApplication take out of the command line
// themselves, as --help-all lists them: with a value, and without.
struct QtOption {
    // Without dashes; the parser takes it with one or two.
    const char* name;
    const char* value;  // nullptr: a flag
    const char* description;  // translated where it is listed
};
// QT_TRANSLATE_NOOP only marks a literal for the translation tools and leaves it unchanged. The
// table therefore holds the source texts, and Tr looks them up when an option is added to a
// parser.
const QtOption kQtOptions[] = {
    {"platform", "name[:options]", QT_TRANSLATE_NOOP("CommandLine", "Das Qt-Plattform-Plugin, z. B. xcb, wayland oder offscreen.")},
    {"platformpluginpath", "path", QT_TRANSLATE_NOOP("CommandLine", "Wo die Plattform-Plugins gesucht werden.")},
    {"platformtheme", "name", QT_TRANSLATE_NOOP("CommandLine", "Das Plattform-Thema.")},
    {"plugin", "plugin", QT_TRANSLATE_NOOP("CommandLine", "Ein weiteres allgemeines Plugin, das geladen wird.")},
    {"qwindowgeometry", "geometry", QT_TRANSLATE_NOOP("CommandLine", "Die Geometrie des ersten Fensters (in X11-Schreibweise).")},
    {"qwindowicon", "icon", QT_TRANSLATE_NOOP("CommandLine", "Das voreingestellte Fenstersymbol.")},
    {"qwindowtitle", "title", QT_TRANSLATE_NOOP("CommandLine", "Der Titel des ersten Fensters.")},
    {"display", "display", QT_TRANSLATE_NOOP("CommandLine", "Das X-Display (statt $DISPLAY).")},
    {"geometry", "geometry", QT_TRANSLATE_NOOP("CommandLine", "Wie -qwindowgeometry, unter X11.")},
    {"title", "title", QT_TRANSLATE_NOOP("CommandLine", "Wie -qwindowtitle, unter X11.")},
    {"name", "name", QT_TRANSLATE_NOOP("CommandLine", "Der Ressourcenname der Anwendung, unter X11.")},
    {"style", "style", QT_TRANSLATE_NOOP("CommandLine", "Der Stil der Bedienelemente.")},
    {"stylesheet", "file", QT_TRANSLATE_NOOP("CommandLine", "Ein Stylesheet für die Bedienelemente.")},
    {"session", "session", QT_TRANSLATE_NOOP("CommandLine", "Stellt die Anwendung aus einer früheren Sitzung wieder her.")},
    {"qmljsdebugger", "port", QT_TRANSLATE_NOOP("CommandLine", "Schaltet den QML/JS-Debugger ein.")},
    {"reverse", nullptr, QT_TRANSLATE_NOOP("CommandLine", "Ordnet die Bedienelemente von rechts nach links an.")},
    {"nograb", nullptr, QT_TRANSLATE_NOOP("CommandLine", "Maus und Tastatur nie exklusiv belegen.")},
    {"dograb", nullptr, QT_TRANSLATE_NOOP("CommandLine", "Maus und Tastatur auch im Debugger exklusiv belegen.")},
    {"sync", nullptr, QT_TRANSLATE_NOOP("CommandLine", "Synchrone X11-Aufrufe, zur Fehlersuche.")},
    {"widgetcount", nullptr, QT_TRANSLATE_NOOP("CommandLine", "Gibt am Ende die Zahl der übrig gebliebenen Bedienelemente aus.")},
    {"testability", nullptr, QT_TRANSLATE_NOOP("CommandLine", "Lädt das Testability-Plugin.")},
};

// Adds Qt's options: passed over by the parser, listed by --help-all only.
void PassOverQtOptions(QCommandLineParser& parser, bool listed)
{
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), Tr(qt.description));
        // A value name makes the parser take the next argument as the option's value. Without it,
        // "offscreen" in "-platform offscreen" would be left over as a positional argument, and
        // Parse would refuse the command line.
        if (qt.value)
            option.setValueName(QString::fromLatin1(qt.value));
        // Affects the help text alone: a hidden option is still recognized and its value still
        // read.
        if (!listed)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

}  // namespace

QStringList ArgumentList(int argc, char** argv)
{
    QStringList list;
    // argv holds bytes in the local encoding, so they are decoded that way; a path with umlauts
    // given to --record-file depends on it.
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

namespace {

// The program's parser; with `qtListed`, Qt's own options are in its help.
CommandLine Parse(const QStringList& arguments, bool qtListed)
{
    // The option objects declared below serve again after the parse, as keys for isSet() and
    // value(), so most names are written only once.
    QCommandLineParser parser;
    // "-platform offscreen" is one option, as Qt's own programs take it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Siravel 4: bewegte visuelle Reize auf dem ganzen Bildschirm."));
    // Also registers --help-all, which gets no object of its own here and is therefore asked for
    // by name further down.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // The default "auto" is what value() returns when the option is absent, so the comparison of
    // the names below needs no case for "not given".
    const QCommandLineOption canvas(
        QStringLiteral("canvas"),
        QCoreApplication::translate("CommandLine",
                                    "Wie die Szene gezeichnet wird: auto (OpenGL bei einem Hardware-Renderer, sonst "
                                    "raster), opengl oder raster."),
        QStringLiteral("kind"), QStringLiteral("auto"));
    parser.addOption(canvas);
    // Has no default, so an absent option stays distinguishable from a given one.
    const QCommandLineOption screen(
        QStringLiteral("screen"),
        QCoreApplication::translate("CommandLine",
                                    "Der Bildschirm, auf dem gezeigt wird: seine Nummer (1 = der erste) oder sein "
                                    "Name, z. B. HDMI-1. Ohne Angabe der zuletzt im Einstellungsfenster gewählte, "
                                    "sonst der primäre Bildschirm."),
        QStringLiteral("number|name"));
    parser.addOption(screen);
    const QCommandLineOption operatorScreen(
        QStringLiteral("operator-screen"),
        QCoreApplication::translate("CommandLine",
                                    "Der Bildschirm des Bedieners, auf dem das Einstellungsfenster bleibt, während "
                                    "der Lauf auf einem anderen Bildschirm gezeigt wird: seine Nummer oder sein Name. "
                                    "Ohne Angabe der primäre Bildschirm."),
        QStringLiteral("number|name"));
    parser.addOption(operatorScreen);
    // Hidden whatever `qtListed` says, so the description shows up in neither help and is not
    // looked up in the translations.
    QCommandLineOption exitAfterFirstFrame(QStringLiteral("exit-after-first-frame"),
                                           QStringLiteral("End right after the first frame shown."));
    exitAfterFirstFrame.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(exitAfterFirstFrame);
    QCommandLineOption startRun(QStringLiteral("start-run"), QStringLiteral("Start a run once the window is shown."));
    startRun.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(startRun);
    const QCommandLineOption exportRecord(
        QStringLiteral("export-record"),
        QCoreApplication::translate("CommandLine",
                                    "Schreibt das Protokoll aller Läufe als CSV nach <file> und seine "
                                    "Aufmerksamkeitsereignisse daneben (runs.csv und runs-ereignisse.csv) oder, für "
                                    "eine <file> auf .xlsx, als eine Arbeitsmappe, und endet."),
        QStringLiteral("file"));
    parser.addOption(exportRecord);
    const QCommandLineOption recordFile(
        QStringLiteral("record-file"),
        QCoreApplication::translate("CommandLine",
                                    "Zeichnet die Läufe in der Datenbank <path> auf statt in der üblichen "
                                    "Protokoll.sqlite."),
        QStringLiteral("path"));
    parser.addOption(recordFile);
    const QCommandLineOption noRecord(QStringLiteral("no-record"),
                                      QCoreApplication::translate("CommandLine", "Zeichnet die Läufe nicht auf."));
    parser.addOption(noRecord);
    const QCommandLineOption language(
        QStringLiteral("language"),
        QCoreApplication::translate("CommandLine",
                                    "Die Sprache des Programms: de (Deutsch) oder en (Englisch). Ohne Angabe die "
                                    "erste Sprache der Benutzeroberfläche, die das Programm hat, sonst Deutsch."),
        QStringLiteral("de|en"));
    parser.addOption(language);
    // Added last, so that they are listed after the program's own. addOption refuses a name
    // already taken: a program option named "title", for example, would keep Qt's out, and the two
    // sets of names must stay distinct.
    PassOverQtOptions(parser, qtListed);

    // Fails on an unknown option, or on a missing value as in a final "--screen". As this comes
    // before the help check, "--help --foo" reports the unknown option and does not show the help.
    if (!parser.parse(arguments))
        return Failure(parser.errorText());
    CommandLine result;
    const bool helpAll = parser.isSet(QStringLiteral("help-all"));
    // The parser keeps its own copy of each option with its hidden flag, so listing Qt's options
    // takes a second parse with a new parser. That call has `qtListed` set and cannot get here
    // again.
    if (helpAll && !qtListed)
        return Parse(arguments, true);
    // Help wins over --version, stray arguments and bad values, as none of these has been looked
    // at yet: "--help --canvas=foo" shows the help.
    if (parser.isSet(help) || helpAll) {
        result.What = CommandLine::Action::ShowHelp;
        // The parser names the program by the application object's first
        // argument (a whole path), or without one by a placeholder: the
        // help names it by its file name.
        const QString program = arguments.isEmpty() ? QStringLiteral("siravel4")
                                                    : QFileInfo(arguments.constFirst()).fileName();
        const QString named = QCoreApplication::instance() ? QCoreApplication::arguments().value(0)
                                                           : QStringLiteral("<executable_name>");
        result.Text = parser.helpText().trimmed();
        // Only the first match is replaced, the one in the usage line at the top:
        // "/opt/bin/siravel4 [options]" becomes "siravel4 [options]". An empty name is skipped
        // because indexOf finds an empty string at 0, and the program name would be put in front
        // of the whole text.
        if (const qsizetype at = result.Text.indexOf(named); !named.isEmpty() && at >= 0)
            result.Text.replace(at, named.size(), program);
        return result;
    }
    if (parser.isSet(version)) {
        result.What = CommandLine::Action::ShowVersion;
        // Gives "Siravel 4 4.0".
        result.Text = kProgram + QLatin1Char(' ') + kVersion;
        return result;
    }
    // Whatever no option took as its value: in "--screen 2 3" the 2 belongs to --screen, and the 3
    // is named in the error.
    if (!parser.positionalArguments().isEmpty())
        return Failure(QCoreApplication::translate("CommandLine", "unerwartetes Argument „%1“")
                           .arg(parser.positionalArguments().constFirst()));

    // Case does not matter, so "OpenGL" is accepted; the error below quotes the value as typed.
    // When the option is repeated, value() returns the last one.
    const QString kind = parser.value(canvas).toLower();
    if (kind == QLatin1String("auto"))
        result.Options.Canvas = CanvasHostKind::Auto;
    else if (kind == QLatin1String("opengl"))
        result.Options.Canvas = CanvasHostKind::OpenGL;
    else if (kind == QLatin1String("raster"))
        result.Options.Canvas = CanvasHostKind::Raster;
    else
        return Failure(
            QCoreApplication::translate("CommandLine", "unbekannte Zeichenart „%1“; --canvas nimmt auto, opengl oder raster")
                .arg(parser.value(canvas)));
    // A blank value is refused after trimming, so in a successful result an empty Screen can only
    // mean that the option was not given. Whether such a screen exists is not checked here.
    if (parser.isSet(screen)) {
        result.Options.Screen = parser.value(screen).trimmed();
        if (result.Options.Screen.isEmpty())
            return Failure(
                QCoreApplication::translate("CommandLine", "--screen nimmt die Nummer oder den Namen eines Bildschirms"));
    }
    if (parser.isSet(operatorScreen)) {
        result.Options.OperatorScreen = parser.value(operatorScreen).trimmed();
        if (result.Options.OperatorScreen.isEmpty())
            return Failure(QCoreApplication::translate(
                "CommandLine", "--operator-screen nimmt die Nummer oder den Namen eines Bildschirms"));
    }
    result.Options.ExitAfterFirstFrame = parser.isSet(exitAfterFirstFrame);
    result.Options.StartRun = parser.isSet(startRun);
    // value() returns an empty string for an absent option without a default, so these need no
    // isSet() of their own. The checks below use it to tell an absent option from an empty
    // "--export-record=".
    result.Options.ExportRecord = parser.value(exportRecord);
    result.Options.RecordFile = parser.value(recordFile);
    result.Options.NoRecord = parser.isSet(noRecord);
    // Read by name, as PassOverQtOptions hands back no objects; "platform" must therefore stay in
    // kQtOptions.
    result.Options.Platform = parser.value(QStringLiteral("platform"));
    if (parser.isSet(exportRecord) && result.Options.ExportRecord.isEmpty())
        return Failure(QCoreApplication::translate("CommandLine", "--export-record braucht einen Dateinamen"));
    if (parser.isSet(recordFile) && result.Options.RecordFile.isEmpty())
        return Failure(QCoreApplication::translate("CommandLine", "--record-file braucht einen Pfad"));
    // --export-record and --record-file may be combined with each other; only --no-record excludes
    // them both.
    if (result.Options.NoRecord && (parser.isSet(exportRecord) || parser.isSet(recordFile)))
        return Failure(QCoreApplication::translate("CommandLine",
                                                   "--no-record geht weder mit --export-record noch mit --record-file"));
    if (parser.isSet(language)) {
        // Normalized before the lookup, so "EN" is checked and stored as "en".
        result.Options.Language = parser.value(language).trimmed().toLower();
        if (!HasLanguage(result.Options.Language))
            return Failure(QCoreApplication::translate("CommandLine", "unbekannte Sprache „%1“; --language nimmt de oder en")
                               .arg(parser.value(language)));
    }
    // Reached only when no check has returned; What still has its default, Run.
    return result;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    return Parse(arguments, false);
}
