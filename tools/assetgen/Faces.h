#pragma once

#include <QImage>

// Smiling faces; `frame` runs 0 .. count-1 through one seamless cycle.
namespace assetgen {

// Yellow smiley that sways, smiles wider and blinks, 120 x 120 px.
QImage drawSmiley(int frame, int count);

// Orange smiley that bounces and winks, for the alertness task, 72 x 72 px.
QImage drawAlertSmiley(int frame, int count);

} // namespace assetgen
