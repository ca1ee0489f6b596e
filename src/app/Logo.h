#pragma once

#include <QImage>

// The program's logo: a strip of sky with stimuli drifting across it and
// the program's name, drawn in code at `width` x `height` pixels.
QImage MakeLogoPicture(int width, int height);
