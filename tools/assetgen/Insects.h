#pragma once

#include <QImage>

// Flying insects, all facing left; `frame` runs 0 .. count-1 through one
// seamless wing-beat cycle.
namespace assetgen {

// Bumble-bee, 400 x 320 px (shown at a quarter of its size).
QImage drawBumbleBee(int frame, int count);

// Orange butterfly with black veins and white spots, 120 x 120 px.
QImage drawButterflyOrange(int frame, int count);

// Blue butterfly with dark border and pale spots, 120 x 120 px. Blue
// dominates, so the red/blue and blue/green swaps that make its variants give
// a red and a green butterfly.
QImage drawButterflyBlue(int frame, int count);

} // namespace assetgen
