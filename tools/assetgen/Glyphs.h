#pragma once

#include <QImage>

// Bold, outlined, colourful letters and digits. These need the application's
// fonts and are drawn on the main thread only.
namespace assetgen {

// Letter `index` (0 .. 32): A-Z, Ä, Ö, Ü, ß, then Ç, É, Ñ; 120 x 120 px.
QImage drawLetter(int index, int count);

// Digit `index` (0 .. 9), 200 x 200 px (shown at 0.6).
QImage drawDigit(int index, int count);

} // namespace assetgen
