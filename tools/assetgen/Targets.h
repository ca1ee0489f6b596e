#pragma once

#include <QImage>

// Round, centred animated figures that are not mirrored: the flower wheel,
// the pursuit target and the alertness figures. `frame` runs 0 .. count-1
// through one seamless cycle.
namespace assetgen {

// Flower wheel making one full turn over the cycle, 130 x 130 px.
QImage drawFlowerWheel(int frame, int count);

// Pursuit target: a glowing red and white target with a ripple, 64 x 64 px
// (shown at 1.5).
QImage drawPursuitTarget(int frame, int count);

// Twinkling golden star, 72 x 72 px (shown at 1.5).
QImage drawStar(int frame, int count);

// Paper kite swaying on the wind with a waving tail, 72 x 96 px (shown at 1.5).
QImage drawKite(int frame, int count);

} // namespace assetgen
