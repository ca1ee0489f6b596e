#pragma once

#include <QString>

namespace assetgen {

// Builds one PNG overview of the set found below `root`: all backgrounds
// reduced, then for every stimulus kind a labelled row of frames shown at the
// size the program draws them, on a checkerboard so transparency shows.
// Needs the application's fonts. Returns an empty string or the error.
QString writeContactSheet(const QString& root, const QString& outFile);

} // namespace assetgen
