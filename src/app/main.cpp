#include "canvas/CanvasHostFactory.h"
#include "app/CommandLine.h"
#include "recordwindow/ExportRecord.h"
#include "canvas/ICanvasHost.h"
#include "app/QuitOnSignal.h"
#include "window/TForm1.h"
#include "folders/DataFolders.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Ends the program once the canvas host has painted its first frame on the
// shown window, for start-up measurements: it writes one line to stdout
// then, waits for the frame pictures still being decoded and writes a second
// line with the process's peak and current resident memory.
class ExitAfterFirstFrame : public QObject {
public:
    ExitAfterFirstFrame(TForm1& form, QWidget* host) : QObject(host), m_form(form), m_host(host)
    {
        host->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_host && event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Queued: runs once this paint has been shown.
            QTimer::singleShot(0, qApp, [this] {
                std::fprintf(stdout, "Siravel 4: first frame shown\n");
                std::fflush(stdout);
                m_form.EnsureFramesLoaded();
                std::fprintf(stdout, "Siravel 4: pictures loaded; %s\n", qPrintable(ResidentMemory()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    // "VmHWM 123456 kB, VmRSS 120000 kB" from the process's status.
    static QString ResidentMemory()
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

    TForm1& m_form;
    QWidget* m_host;
    bool m_seen = false;
};

}  // namespace

int main(int argc, char** argv)
{
    // Before any application object: help, version and a refused option
    // need no display.
    const CommandLine commandLine = ParseCommandLine(ArgumentList(argc, argv));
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
    std::fprintf(stderr, "Siravel 4: %s\n", qPrintable(seams.Folders->Summary()));

    QApplication app(argc, argv);
    TForm1 form(seams);  // finds out about OpenGL while it loads the pictures
    std::fprintf(stderr, "Siravel 4: %s\n", qPrintable(CanvasHostFactory::Choose(options.Canvas).Summary));
    std::fprintf(stderr, "Siravel 4: screen %s\n", qPrintable(form.ScreenText()));
    // SIGTERM, SIGINT and SIGHUP end the program as closing its window does,
    // once the event under way is done.
    QuitOnSignal onSignal([&form](int) {
        form.close();
        QCoreApplication::quit();
    });
    // The sequence manager is made once at start, hidden; all that its
    // creation does now is make sure the profile folder exists. A folder
    // that cannot be made is reported over the shown window.
    QTimer::singleShot(0, &form, [&form] { form.EnsureProfileFolder(); });
    if (options.ExitAfterFirstFrame)
        new ExitAfterFirstFrame(form, form.CanvasHost()->Widget());
    form.show();
    if (options.StartRun)
        QTimer::singleShot(0, &form, [&form] {
            form.btnStartStop->click();
            std::fprintf(stdout, "Siravel 4: run started\n");
            std::fflush(stdout);
        });
    return app.exec();
}
