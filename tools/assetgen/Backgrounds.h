#pragma once

#include <QImage>

// The 72 background pictures, 1920 x 1080 px. The program repeats them side
// by side, so every picture continues without a seam from its right edge
// into its left edge.
namespace assetgen {

inline constexpr int kBackgroundCount = 72;

// Background `number`, 1 .. kBackgroundCount: scenes first, then patterns.
QImage drawBackground(int number);

// Calm scenes: landscapes, water, sunsets and night skies.
int sceneCount();
QImage drawScene(int index);

// Patterns: stripes, checkerboards, dots, other regular patterns and gentle
// gradients.
int patternCount();
QImage drawPattern(int index);

} // namespace assetgen
