#pragma once

#include <QImage>

// Swimming and flying animals, facing left; `frame` runs 0 .. count-1
// through one seamless cycle.
namespace assetgen {

// Banded green fish with a swishing tail, 300 x 200 px (shown at half size).
// Green dominates every colour, so the channel swaps that make its variants
// give a red and a blue fish.
QImage drawFish(int frame, int count);

// Small songbird with a wing-beat cycle, 160 x 120 px.
QImage drawBird(int frame, int count);

} // namespace assetgen
