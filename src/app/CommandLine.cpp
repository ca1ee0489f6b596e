#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

namespace {

const QString kProgram = QStringLiteral("Siravel 4");
const QString kVersion = QStringLiteral("4.0");

CommandLine Failure(const QString& text)
{
    CommandLine result;
    result.What = CommandLine::Action::Fail;
    result.Text = kProgram + QStringLiteral(": ") + text + QStringLiteral(" (see --help)");
    return result;
}

// The options QGuiApplication and QApplication take out of the command line
// themselves, as --help-all lists them: with a value, and without.
struct QtOption {
    const char* name;
    const char* value;  // nullptr: a flag
    const char* description;
};
const QtOption kQtOptions[] = {
    {"platform", "name[:options]", "The Qt platform plugin, e.g. xcb, wayland or offscreen."},
    {"platformpluginpath", "path", "Where the platform plugins are looked for."},
    {"platformtheme", "name", "The platform theme."},
    {"plugin", "plugin", "An additional generic plugin to load."},
    {"qwindowgeometry", "geometry", "The first window's geometry (X11 syntax)."},
    {"qwindowicon", "icon", "The default window icon."},
    {"qwindowtitle", "title", "The first window's title."},
    {"display", "display", "The X display to use (instead of $DISPLAY)."},
    {"geometry", "geometry", "As -qwindowgeometry, on X11."},
    {"title", "title", "As -qwindowtitle, on X11."},
    {"name", "name", "The application's resource name, on X11."},
    {"style", "style", "The widget style."},
    {"stylesheet", "file", "A style sheet for the widgets."},
    {"session", "session", "Restore the application from an earlier session."},
    {"qmljsdebugger", "port", "Activates the QML/JS debugger."},
    {"reverse", nullptr, "Lays the widgets out from right to left."},
    {"nograb", nullptr, "Never grab the mouse or the keyboard."},
    {"dograb", nullptr, "Grab the mouse and keyboard even in a debugger."},
    {"sync", nullptr, "Synchronous X11 calls, for debugging."},
    {"widgetcount", nullptr, "Prints the number of widgets left at the end."},
    {"testability", nullptr, "Loads the testability plugin."},
};

// Adds Qt's options: passed over by the parser, listed by --help-all only.
void PassOverQtOptions(QCommandLineParser& parser, bool listed)
{
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), QString::fromUtf8(qt.description));
        if (qt.value)
            option.setValueName(QString::fromLatin1(qt.value));
        if (!listed)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

}  // namespace

QStringList ArgumentList(int argc, char** argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

namespace {

// The program's parser; with `qtListed`, Qt's own options are in its help.
CommandLine Parse(const QStringList& arguments, bool qtListed)
{
    QCommandLineParser parser;
    // "-platform offscreen" is one option, as Qt's own programs take it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(kProgram + QStringLiteral(": moving visual stimuli on the whole screen."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption canvas(
        QStringLiteral("canvas"),
        QStringLiteral("How the scene is painted: auto (OpenGL on a hardware renderer, raster otherwise), "
                       "opengl or raster."),
        QStringLiteral("kind"), QStringLiteral("auto"));
    parser.addOption(canvas);
    const QCommandLineOption screen(
        QStringLiteral("screen"),
        QStringLiteral("The screen to show on: its number (1 = the first) or its name, e.g. HDMI-1. "
                       "By default the one last chosen on the panel, else the primary screen."),
        QStringLiteral("number|name"));
    parser.addOption(screen);
    const QCommandLineOption operatorScreen(
        QStringLiteral("operator-screen"),
        QStringLiteral("The operator's screen, where the panel stays while the run is shown on another screen: "
                       "its number or its name. By default the primary screen."),
        QStringLiteral("number|name"));
    parser.addOption(operatorScreen);
    QCommandLineOption exitAfterFirstFrame(QStringLiteral("exit-after-first-frame"),
                                           QStringLiteral("End right after the first frame shown."));
    exitAfterFirstFrame.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(exitAfterFirstFrame);
    QCommandLineOption startRun(QStringLiteral("start-run"), QStringLiteral("Start a run once the window is shown."));
    startRun.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(startRun);
    const QCommandLineOption exportRecord(
        QStringLiteral("export-record"),
        QStringLiteral("Write the record of all runs as CSV to <file> and its alertness events beside it "
                       "(runs.csv and runs-ereignisse.csv), or as one spreadsheet workbook for a <file> ending in .xlsx, "
                       "and end."),
        QStringLiteral("file"));
    parser.addOption(exportRecord);
    const QCommandLineOption recordFile(QStringLiteral("record-file"),
                                        QStringLiteral("Record the runs in the database <path> instead of the usual "
                                                       "Protokoll.sqlite."),
                                        QStringLiteral("path"));
    parser.addOption(recordFile);
    const QCommandLineOption noRecord(QStringLiteral("no-record"), QStringLiteral("Do not record the runs."));
    parser.addOption(noRecord);
    PassOverQtOptions(parser, qtListed);

    if (!parser.parse(arguments))
        return Failure(parser.errorText());
    CommandLine result;
    const bool helpAll = parser.isSet(QStringLiteral("help-all"));
    if (helpAll && !qtListed)
        return Parse(arguments, true);
    if (parser.isSet(help) || helpAll) {
        result.What = CommandLine::Action::ShowHelp;
        // Without an application object the parser does not know the
        // program's name.
        const QString program = arguments.isEmpty() ? QStringLiteral("siravel4")
                                                    : QFileInfo(arguments.constFirst()).fileName();
        result.Text = parser.helpText().trimmed().replace(QStringLiteral("<executable_name>"), program);
        return result;
    }
    if (parser.isSet(version)) {
        result.What = CommandLine::Action::ShowVersion;
        result.Text = kProgram + QLatin1Char(' ') + kVersion;
        return result;
    }
    if (!parser.positionalArguments().isEmpty())
        return Failure(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));

    const QString kind = parser.value(canvas).toLower();
    if (kind == QLatin1String("auto"))
        result.Options.Canvas = CanvasHostKind::Auto;
    else if (kind == QLatin1String("opengl"))
        result.Options.Canvas = CanvasHostKind::OpenGL;
    else if (kind == QLatin1String("raster"))
        result.Options.Canvas = CanvasHostKind::Raster;
    else
        return Failure(QStringLiteral("unknown canvas '%1'; --canvas takes auto, opengl or raster")
                           .arg(parser.value(canvas)));
    if (parser.isSet(screen)) {
        result.Options.Screen = parser.value(screen).trimmed();
        if (result.Options.Screen.isEmpty())
            return Failure(QStringLiteral("--screen takes a screen's number or name"));
    }
    if (parser.isSet(operatorScreen)) {
        result.Options.OperatorScreen = parser.value(operatorScreen).trimmed();
        if (result.Options.OperatorScreen.isEmpty())
            return Failure(QStringLiteral("--operator-screen takes a screen's number or name"));
    }
    result.Options.ExitAfterFirstFrame = parser.isSet(exitAfterFirstFrame);
    result.Options.StartRun = parser.isSet(startRun);
    result.Options.ExportRecord = parser.value(exportRecord);
    result.Options.RecordFile = parser.value(recordFile);
    result.Options.NoRecord = parser.isSet(noRecord);
    result.Options.Platform = parser.value(QStringLiteral("platform"));
    if (parser.isSet(exportRecord) && result.Options.ExportRecord.isEmpty())
        return Failure(QStringLiteral("--export-record needs a file name"));
    if (parser.isSet(recordFile) && result.Options.RecordFile.isEmpty())
        return Failure(QStringLiteral("--record-file needs a path"));
    if (result.Options.NoRecord && (parser.isSet(exportRecord) || parser.isSet(recordFile)))
        return Failure(QStringLiteral("--no-record goes with neither --export-record nor --record-file"));
    return result;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    return Parse(arguments, false);
}
