// The window as the program makes it, run in a child process of the process
// tests, with its real message boxes, file dialogs, files and record; an
// operator stand-in closes its boxes and dialogs. The lines it writes on
// standard output tell the test what happened.
#pragma once

// `--play-sequence FOLDER SEQUENCE MS`: the portable program folder FOLDER,
// no record; loads SEQUENCE as "Sequenz laden" does and plays it for MS
// milliseconds. Every box is closed 50 ms after it opened. Writes
// "box: FIRST LINE" for each box, "speed: N" at each change of the speed
// control, and at the end "most boxes open at once: N"; exit code 0.
int PlaySequenceChild(int argc, char** argv);

// `--record-dialog FOLDER`: the portable program folder FOLDER with its
// record. Records one run, opens "Profil laden" and goes one folder up to
// FOLDER, where the record lies, until the dialog lists its files with
// their types, then closes it ("listed"); waits for a file FOLDER/go and
// records a second run ("second run recorded"); then waits to be killed.
int RecordDialogChild(int argc, char** argv);
