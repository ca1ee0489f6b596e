#include "canvas/CanvasHostFactory.h"
#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "recordwindow/ExportRecord.h"
#include "canvas/ICanvasHost.h"
#include "app/QuitOnSignal.h"
#include "app/RecordOnExit.h"
#include "app/SingleInstance.h"
#include "app/StartUpProblems.h"
#include "dialogs/QtDialogs.h"
#include "window/TForm1.h"
#include "window/WindowRecord.h"
#include "folders/DataFolders.h"
#include "language/Language.h"
#include "widgets/AfterFirstPaint.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <utility>

namespace {

// "VmHWM 123456 kB, VmRSS 120000 kB" from the process's status.
QString ResidentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("memory unknown");
    QStringList parts;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:") || line.startsWith("VmRSS:"))
            parts << QString::fromLatin1(line).replace(QLatin1Char(':'), QString()).simplified();
    return parts.join(QStringLiteral(", "));
}

// Ends the program once the canvas host has painted its first frame on the
// shown window, for start-up measurements: it writes one line to stdout
// then, with the process's peak and current resident memory, waits for the
// frame pictures still being decoded, writes a second line with the memory
// then and a third one right before it closes the window.
void ExitAfterFirstFrame(TForm1& form)
{
    new AfterFirstPaint(form.CanvasHost()->Widget(), [&form] {
        std::fprintf(stdout, "Siravel 4: first frame shown; %s\n", qPrintable(ResidentMemory()));
        std::fflush(stdout);
        form.EnsureFramesLoaded();
        std::fprintf(stdout, "Siravel 4: pictures loaded; %s\n", qPrintable(ResidentMemory()));
        std::fprintf(stdout, "Siravel 4: closing\n");
        std::fflush(stdout);
        form.close();
        QCoreApplication::quit();
    });
}


// A later start while this program runs: what it says on stderr, having
// asked the running program to show its window, and its exit code.
int SecondStart(SingleInstance& instance, const CommandLineOptions& options)
{
    if (!instance.AskToShow()) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(QCoreApplication::translate("SecondStart",
                                                            "Siravel 4: läuft bereits, antwortet aber nicht (%1)")
                                    .arg(instance.Problem())));
        return 1;
    }
    QStringList unused;
    if (!options.Screen.isEmpty())
        unused << QStringLiteral("--screen");
    if (!options.RecordFile.isEmpty())
        unused << QStringLiteral("--record-file");
    if (options.NoRecord)
        unused << QStringLiteral("--no-record");
    QString line = QCoreApplication::translate("SecondStart", "Siravel 4: läuft bereits; sein Fenster wird nach vorn geholt");
    if (unused.size() == 1) {
        line = QCoreApplication::translate("SecondStart",
                                           "Siravel 4: läuft bereits; sein Fenster wird nach vorn geholt, "
                                           "%1 wird nicht übernommen")
                   .arg(unused.constFirst());
    } else if (!unused.isEmpty()) {
        const QString last = unused.takeLast();
        const QString named = QCoreApplication::translate("SecondStart", "%1 und %2")
                                  .arg(unused.join(QStringLiteral(", ")), last);
        line = QCoreApplication::translate("SecondStart",
                                           "Siravel 4: läuft bereits; sein Fenster wird nach vorn geholt, "
                                           "%1 werden nicht übernommen")
                   .arg(named);
    }
    std::fprintf(stderr, "%s\n", qPrintable(line));
    return 0;
}

// Brings the window to the front, for a later start of the program.
void BringToFront(QWidget& window)
{
    std::fprintf(stderr, "%s\n",
                 qPrintable(QCoreApplication::translate("SecondStart",
                                                        "Siravel 4: ein weiterer Start holt das Fenster nach vorn")));
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
    if (QWindow* handle = window.windowHandle())
        handle->requestActivate();
}

}  // namespace

int main(int argc, char** argv)
{
    // The language first: every text from here on is in it, the command
    // line's included.
    const QStringList arguments = ArgumentList(argc, argv);
    const StartLanguage language =
        StartInLanguage(arguments, LanguageEnvironment::OfThisProcess(), TranslationFolders::ForThisProgram());
    for (const QString& problem : language.Problems)
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    // Until the GUI application object is made, a plain one holds the
    // translations: help, version, a refused option, the export and a
    // missing display need no display.
    std::optional<QCoreApplication> plain;
    int plainArgc = 1;
    plain.emplace(plainArgc, argv);
    language.Loaded.Install();
    const CommandLine commandLine = ParseCommandLine(arguments);
    switch (commandLine.What) {
    case CommandLine::Action::ShowHelp:
    case CommandLine::Action::ShowVersion:
        std::fprintf(stdout, "%s\n", qPrintable(commandLine.Text));
        return commandLine.ExitCode();
    case CommandLine::Action::Fail:
        std::fprintf(stderr, "%s\n", qPrintable(commandLine.Text));
        return commandLine.ExitCode();
    case CommandLine::Action::Run:
        break;
    }
    const CommandLineOptions& options = commandLine.Options;
    TForm1Seams seams;
    seams.Host = options.Canvas;
    seams.Screen = options.Screen;
    seams.OperatorScreen = options.OperatorScreen;
    seams.Folders = DataFolders::ForThisProgram();
    seams.RecordFile = options.RecordFile;
    seams.NoRecord = options.NoRecord;
    if (!options.ExportRecord.isEmpty())
        return ExportRecord(options.RecordFile.isEmpty() ? seams.Folders->RecordFile() : options.RecordFile,
                            options.ExportRecord);
    const QString noDisplay = MissingDisplay(options.Platform);
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplay));
        return 1;
    }
    // A platform that fails to start ends the program with one line too.
    std::optional<PlatformStartGuard> platformStart(std::in_place, options.Platform);
    language.Loaded.Remove();
    plain.reset();
    // One program per user: a later start shows the running one's window.
    // The lock is taken while the application object is made (writing it
    // waits for the disk), the window is made only once it is held.
    SingleInstance instance(SingleInstance::Folder());
    std::future<SingleInstance::Claim> claim = std::async(std::launch::async, [&instance] { return instance.Take(); });
    // The font configuration (some dozens of files) is read meanwhile too:
    // the panel's first text would wait for it.
    std::future<void> fonts = std::async(std::launch::async, [] { FcInit(); });
    std::optional<QApplication> app(std::in_place, argc, argv);
    language.Loaded.Install();
    platformStart.reset();
    // Task bars match the window to the desktop entry by this id and by the
    // entry's StartupWMClass (the window's class, "siravel4").
    QGuiApplication::setDesktopFileName(QStringLiteral("org.siravel4.Siravel4"));
    if (claim.get() == SingleInstance::Claim::Other)
        return SecondStart(instance, options);
    fonts.get();
    std::fprintf(stderr, "Siravel 4: %s\n", qPrintable(seams.Folders->Summary()));
    StartUpProblems dialogs;
    seams.Dialogs = &dialogs;
    TForm1 form(seams);  // finds out about OpenGL while it loads the pictures
    dialogs.SetInner(std::make_unique<QtDialogs>(&form));
    std::fprintf(stderr, "Siravel 4: %s\n", qPrintable(CanvasHostFactory::Choose(options.Canvas).Summary));
    std::fprintf(stderr, "Siravel 4: screen %s\n", qPrintable(form.ScreenText()));
    std::fprintf(stderr, "Siravel 4: %s\n", qPrintable(language.Summary()));
    // SIGTERM, SIGINT and SIGHUP end the program as closing its window does,
    // once the event under way is done.
    QuitOnSignal onSignal([&form](int) {
        form.close();
        QCoreApplication::quit();
    });
    // The sequence manager is made once at start, hidden; all that its
    // creation does now is make sure the profile folder exists. A folder
    // that cannot be made is reported over the shown window, in one box with
    // the record's trouble.
    dialogs.CheckAfterFirstFrame(form);
    // An exit() while the window is up (Qt's, when the X connection is
    // lost) still ends the run under way in the record.
    const RecordOnExit recordOnExit([&form] { form.Record().RecordInterrupted(); });
    if (options.ExitAfterFirstFrame)
        ExitAfterFirstFrame(form);
    instance.OnShowAsked([&form] { BringToFront(form); });
    // Later starts are listened for once the first frame is shown (they keep
    // asking until then), or after a second if no frame comes.
    new AfterFirstPaint(form.CanvasHost()->Widget(), [&instance] { instance.Listen(); }, {.LatestMs = 1000});
    form.show();
    if (options.StartRun)
        QTimer::singleShot(0, &form, [&form] {
            form.btnStartStop->click();
            std::fprintf(stdout, "Siravel 4: run started\n");
            std::fflush(stdout);
        });
    const int status = app->exec();
    // What outlives the process is done now: the run under way ends in the
    // record, which is written and closed, the lock goes, the application
    // object closes the windows and the display's connection in order (left
    // to the display server, its clean-up would hold up the next program
    // started), the output is out. The rest (the pictures, the frame lists,
    // the widgets, the threads) the system takes back at the end at once,
    // without the teardown piece by piece, which took about a quarter of the
    // time from the window's closing to the process's end.
    form.Record().CloseRecord();
    instance.Release();
    app.reset();
    std::fflush(nullptr);
    std::_Exit(status);
}
