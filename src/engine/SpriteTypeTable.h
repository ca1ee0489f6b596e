#pragma once

#include "engine/FrameLists.h"

#include <QString>

#include <optional>

// One row of the sprite-type table: what a stimulus kind draws from and how
// it moves. Kinds are the item indices of the stimulus chooser, 0 to 14.
struct SpriteTypeInfo {
    const char* Name;                       // chooser item, e.g. "Hummel", language-free; nullptr outside the table
    ImageList FrameLists::*Base_L;          // nullptr outside the table
    ImageList FrameLists::*Base_R;
    ImageList FrameLists::*Color1_L;        // used for ColorVariant 1; nullptr when the kind has none
    ImageList FrameLists::*Color1_R;
    ImageList FrameLists::*Color2_L;        // used for ColorVariant 2
    ImageList FrameLists::*Color2_R;
    double Scale;                           // drawing scale of every new sprite of the kind
    std::optional<double> AnimDelay;        // seconds per animation frame; empty: frame never advances
    double WidthFactor;                     // SpriteWidth = Round(WidthFactor * width of first _L frame); 0: fixed 100
};

namespace SpriteTypeTable {

constexpr int KindCount = 15;

// The row of `kind`; kinds outside 0 to 14 get the fallback row
// (no lists, Scale 1.0, AnimDelay 0.1, SpriteWidth 100).
const SpriteTypeInfo& Row(int kind);

// The name of `kind` as the chooser shows it, in the program's language
// (context "SpriteKind"); empty outside the table.
QString ShownName(int kind);

// True for the kinds colour variants are drawn for (1 and 3).
bool HasColorVariants(int kind);

// The list a sprite of `kind` is drawn from: `_R` when moveDirection is +1,
// `_L` otherwise; for kinds with colour variants the colour list of
// colorVariant 1 or 2 instead of the base list. nullptr outside the table.
const ImageList* DrawList(const FrameLists& lists, int kind, int moveDirection, int colorVariant);

// The base `_L` list of `kind` (frame count, previews); nullptr outside the table.
const ImageList* BaseList(const FrameLists& lists, int kind);

// Edge margin in whole pixels (rounding halves to even); 100 when the rule
// has no first frame to measure.
int SpriteWidth(const FrameLists& lists, int kind);

// The frame count: entries of the base `_L` list, at least 1; 1 outside the table.
int FrameCount(const FrameLists& lists, int kind);

}  // namespace SpriteTypeTable
