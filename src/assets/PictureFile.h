#pragma once

#include "assets/PictureLimits.h"

#include <QSize>
#include <QString>

// A picture file looked at before it is decoded: the size its header
// declares, held against the limits of its use (PictureLimits.h), and the
// one line on stderr that names a file left out. Any thread.
namespace PictureFile {

struct Checked {
    bool fits = false;  // a picture of `format` within the limit
    QSize size;         // the declared size; invalid unless it fits
    bool progressive = false;
    bool refused = false;  // above the limit (and said so)
};

// Reads the header of the file at `path`. A file that is no `format`
// picture of a size does not fit, silently (it may be absent, empty or of
// another kind; the caller decides what to say); one above the limit of
// `use` does not fit either, and says so in one line naming the file.
Checked Check(const QString& path, PictureLimits::Format format, PictureLimits::Use use);

// The line for a file that is there but does not decode (`path` left out,
// or `instead` used in its place when not empty).
QString UnreadableText(const QString& path, const QString& instead = QString());

// Writes "Siravel 4: <line>" and a line break to stderr, in one piece.
void Report(const QString& line);

}  // namespace PictureFile
