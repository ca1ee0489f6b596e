#pragma once

#include "app/CanvasHostFactory.h"

#include <QString>
#include <QStringList>

// The program's settings from its command line.
struct CommandLineOptions {
    CanvasHostKind Canvas = CanvasHostKind::Auto;  // --canvas=auto|opengl|raster
    // --exit-after-first-frame (not listed in the help): end right after the
    // first frame shown, for start-up measurements.
    bool ExitAfterFirstFrame = false;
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

// Parses `arguments` in Qt's conventions, the first entry being the program
// (as QCoreApplication::arguments() has them, Qt's own options already
// taken out). The program takes no positional arguments. Needs a
// QCoreApplication for the help text.
CommandLine ParseCommandLine(const QStringList& arguments);
