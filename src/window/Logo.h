#pragma once

#include <QImage>

class QPainter;

// The program's logo: a strip of sky with stimuli drifting across it and
// the program's name, drawn in code at `width` x `height` pixels.
QImage MakeLogoPicture(int width, int height);

// Paints the logo into the rectangle (0, 0, width, height) of `painter`, in
// its units (pixels on an image). Lines and margins are those of the panel's
// logo at a height of 161 and scale with the smaller side; `withName` adds
// the program's name (the icons leave it out: it would not fit in a square).
// Uses paths only, no clipping, so that a vector painter records it exactly.
void PaintLogo(QPainter& painter, double width, double height, bool withName);
