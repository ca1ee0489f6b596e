// The process: the command line, the signals and the program's start.
#pragma once

#include "canvas/CanvasHostFactory.h"

#include <QString>
#include <QStringList>

// The program's settings from its command line.
struct CommandLineOptions {
    CanvasHostKind Canvas = CanvasHostKind::Auto;  // --canvas=auto|opengl|raster
    // --screen=N|NAME: the screen to cover, a number from 1 in Qt's order of
    // the screens or a screen's name; resolved once the screens are known.
    // Empty: not given.
    QString Screen;
    // --operator-screen=N|NAME: the operator's screen, where the panel stays
    // while the run is shown on another; as --screen. Empty: the primary one.
    QString OperatorScreen;
    // --exit-after-first-frame (not listed in the help): end right after the
    // first frame shown, for start-up measurements.
    bool ExitAfterFirstFrame = false;
    // --start-run (not listed in the help): press "Start" once the window is
    // shown, for tests and screenshots.
    bool StartRun = false;
    // --export-record FILE: write the record as CSV to FILE (and the events
    // beside it) and end, with no window.
    QString ExportRecord;
    // --record-file PATH: the record database to use; empty: the usual one.
    QString RecordFile;
    // --no-record: runs are not recorded.
    bool NoRecord = false;
    // --language=de|en: the language asked for, checked; empty: not given.
    // It is read (LanguageOption) and applied before the parse, whose texts
    // are in it.
    QString Language;
    // -platform NAME, Qt's own option, as given; empty: not given.
    QString Platform;
};

// What a command line asks the program to do.
struct CommandLine {
    enum class Action {
        Run,          // start with Options
        ShowHelp,     // print Text on stdout, exit 0
        ShowVersion,  // print Text on stdout, exit 0
        Fail,         // print Text on stderr, exit 2
    };
    Action What = Action::Run;
    CommandLineOptions Options;
    QString Text;  // help, version or error; ends without a newline

    int ExitCode() const { return What == Action::Fail ? 2 : 0; }
};

// Parses `arguments`, the first entry being the program, before any
// application object exists: help, version and errors need no display. Qt's
// own options of a GUI program (-platform NAME, -style NAME, -reverse …) are
// passed over; the GUI application takes them later, and --help-all lists
// them after the program's own. Options take one or two
// dashes ("-platform", "--canvas"). The program takes no positional arguments.
CommandLine ParseCommandLine(const QStringList& arguments);

// `argv` as a list, for ParseCommandLine.
QStringList ArgumentList(int argc, char** argv);
