#pragma once

#include <QImage>

// Vehicles seen from the side, front to the left. Each `index` is a
// different vehicle.
namespace assetgen {

// Car `index` (0 .. 7), 200 x 100 px (shown at 0.8).
QImage drawCar(int index, int count);

// Aeroplane `index` (0 .. 5), 220 x 110 px (shown at 0.8).
QImage drawPlane(int index, int count);

// Rocket `index` (0 .. 3) pointing left with its exhaust flame, 400 x 160 px
// (shown at 0.4).
QImage drawRocket(int index, int count);

} // namespace assetgen
