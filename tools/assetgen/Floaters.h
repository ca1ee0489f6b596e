#pragma once

#include <QImage>

// Things that float: each `index` is a different picture of the set.
namespace assetgen {

// Translucent soap bubble `index` (0 .. 9) with highlights, 120 x 120 px.
QImage drawBubble(int index, int count);

// Party balloon `index` (0 .. 4) with its string, 200 x 320 px (shown at 0.45).
QImage drawBalloon(int index, int count);

// Hot-air balloon `index` (0 .. 3) with basket, 220 x 280 px (shown at 0.6).
QImage drawHotAirBalloon(int index, int count);

} // namespace assetgen
