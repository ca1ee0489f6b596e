#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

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

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(kProgram + QStringLiteral(": moving visual stimuli on the whole screen."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption canvas(
        QStringLiteral("canvas"),
        QStringLiteral("How the scene is painted: auto (OpenGL on a hardware renderer, raster otherwise), "
                       "opengl or raster."),
        QStringLiteral("kind"), QStringLiteral("auto"));
    parser.addOption(canvas);
    QCommandLineOption exitAfterFirstFrame(QStringLiteral("exit-after-first-frame"),
                                           QStringLiteral("End right after the first frame shown."));
    exitAfterFirstFrame.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(exitAfterFirstFrame);

    if (!parser.parse(arguments))
        return Failure(parser.errorText());
    CommandLine result;
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.What = CommandLine::Action::ShowHelp;
        result.Text = parser.helpText().trimmed();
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
    result.Options.ExitAfterFirstFrame = parser.isSet(exitAfterFirstFrame);
    return result;
}
