/*
 * Maps a stimulus kind to constant data and resolves that data against the frame lists a caller
 * passes in. The table stores pointers to members, not pictures, so one constant row works with
 * whichever FrameLists object is given. Every lookup goes through Row, which answers an
 * out-of-range kind with a row of null pointers; the other functions test those pointers instead
 * of checking the range again. Nothing here keeps changing state, so calls may come in any order.
 */
#include "engine/SpriteTypeTable.h"

#include <QCoreApplication>

#include <cmath>

namespace {

using FL = FrameLists;

// Columns: name (the language-free source text, translated where it is
// shown), base _L/_R, colour 1 _L/_R, colour 2 _L/_R, scale,
// seconds per animation frame (none: the frame never advances), edge-margin
// factor on the first frame's width (0: fixed margin of 100 px).
constexpr SpriteTypeInfo kRows[SpriteTypeTable::KindCount] = {
    {QT_TRANSLATE_NOOP("SpriteKind", "Hummel"), &FL::HummelFrames_L, &FL::HummelFrames_R, nullptr, nullptr, nullptr, nullptr, 0.25, 0.02, 0.25},
    {QT_TRANSLATE_NOOP("SpriteKind", "Fisch"), &FL::FischFrames_L, &FL::FischFrames_R, &FL::FischFrames_Red_L, &FL::FischFrames_Red_R,
     &FL::FischFrames_Blue_L, &FL::FischFrames_Blue_R, 0.5, 0.15, 0.5},
    {QT_TRANSLATE_NOOP("SpriteKind", "Schmetterling 1"), &FL::SchmetterlingFrames_L, &FL::SchmetterlingFrames_R, nullptr, nullptr, nullptr, nullptr,
     1.0, 0.03, 0.0},
    {QT_TRANSLATE_NOOP("SpriteKind", "Schmetterling 2"), &FL::Schmetterling2Frames_L, &FL::Schmetterling2Frames_R, &FL::Schmetterling2Frames_Red_L,
     &FL::Schmetterling2Frames_Red_R, &FL::Schmetterling2Frames_Green_L, &FL::Schmetterling2Frames_Green_R, 1.0,
     0.05, 0.0},
    {QT_TRANSLATE_NOOP("SpriteKind", "Alphabet"), &FL::AlphabetFrames_L, &FL::AlphabetFrames_R, nullptr, nullptr, nullptr, nullptr, 1.0,
     std::nullopt, 0.0},
    {QT_TRANSLATE_NOOP("SpriteKind", "Ziffern"), &FL::ZiffernFrames_L, &FL::ZiffernFrames_R, nullptr, nullptr, nullptr, nullptr, 0.6, std::nullopt,
     0.0},
    {QT_TRANSLATE_NOOP("SpriteKind", "Vogel"), &FL::VogelFrames_L, &FL::VogelFrames_R, nullptr, nullptr, nullptr, nullptr, 0.8, 0.05, 0.0},
    {QT_TRANSLATE_NOOP("SpriteKind", "Smiley"), &FL::SmileyFrames_L, &FL::SmileyFrames_R, nullptr, nullptr, nullptr, nullptr, 1.0, 0.04, 0.0},
    {QT_TRANSLATE_NOOP("SpriteKind", "Auto"), &FL::AutoFrames_L, &FL::AutoFrames_R, nullptr, nullptr, nullptr, nullptr, 0.8, std::nullopt, 0.0},
    {QT_TRANSLATE_NOOP("SpriteKind", "Flugzeug"), &FL::FlugzeugFrames_L, &FL::FlugzeugFrames_R, nullptr, nullptr, nullptr, nullptr, 0.8,
     std::nullopt, 0.0},
    {QT_TRANSLATE_NOOP("SpriteKind", "Blasen"), &FL::BlasenFrames_L, &FL::BlasenFrames_R, nullptr, nullptr, nullptr, nullptr, 1.0, std::nullopt,
     0.0},
    {QT_TRANSLATE_NOOP("SpriteKind", "Luftballons"), &FL::BallonFrames_L, &FL::BallonFrames_R, nullptr, nullptr, nullptr, nullptr, 0.45,
     std::nullopt, 0.0},
    {QT_TRANSLATE_NOOP("SpriteKind", "Heißluftballons"), &FL::HeissluftFrames_L, &FL::HeissluftFrames_R, nullptr, nullptr, nullptr, nullptr, 0.6,
     std::nullopt, 0.0},
    {QT_TRANSLATE_NOOP("SpriteKind", "Rakete"), &FL::RaketeFrames_L, &FL::RaketeFrames_R, nullptr, nullptr, nullptr, nullptr, 0.4, std::nullopt,
     0.0},
    {QT_TRANSLATE_NOOP("SpriteKind", "Blumenrad"), &FL::SphereFrames_L, &FL::SphereFrames_R, nullptr, nullptr, nullptr, nullptr, 1.0, 0.1, 0.0},
};

// Kinds outside 0 to 14: nothing to draw, animated at 0.1 s, margin 100 px.
constexpr SpriteTypeInfo kFallback = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1.0, 0.1, 0.0};

// StimulusEngine doubles the margin for its left exit, so this value puts that exit at -200 px.
constexpr int kDefaultMargin = 100;

// Nearest whole number, halves to the even neighbour, whatever the
// floating-point rounding mode is set to.
int roundHalfEven(double v)
{
    // floor rounds downwards for negative values too, so frac stays within 0 to 1: -2.5 gives
    // lower -3 and frac 0.5, and the result is -2.
    const double lower = std::floor(v);
    const double frac = v - lower;
    double r = lower;
    // An exact half moves up only from an odd lower: 12.5 stays 12, 13.5 becomes 14. fmod gives -1
    // for a negative odd number, hence the test against 0 rather than 1.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(lower, 2.0) != 0.0))
        r = lower + 1.0;
    return static_cast<int>(r);
}

}  // namespace

namespace SpriteTypeTable {

// The reference is to a constant that lives as long as the program, so callers may hold on to it.
const SpriteTypeInfo& Row(int kind)
{
    if (kind < 0 || kind >= KindCount)
        return kFallback;
    return kRows[kind];
}

QString ShownName(int kind)
{
    const char* name = Row(kind).Name;
    // The context must match the one in the table's QT_TRANSLATE_NOOP entries, or the lookup finds
    // no translation and returns the source text.
    return name ? QCoreApplication::translate("SpriteKind", name) : QString();
}

bool HasColorVariants(int kind)
{
    // One column stands for all four, so a row must fill every colour column or none; DrawList
    // relies on this as well.
    return Row(kind).Color1_L != nullptr;
}

const ImageList* DrawList(const FrameLists& lists, int kind, int moveDirection, int colorVariant)
{
    const SpriteTypeInfo& row = Row(kind);
    if (!row.Base_L)
        return nullptr;
    // Any direction other than 1, including 0, counts as left.
    const bool right = moveDirection == 1;
    ImageList FrameLists::*member = right ? row.Base_R : row.Base_L;
    // A variant other than 1 or 2 keeps the base list, as does any variant for a kind without
    // colours.
    if (row.Color1_L) {
        if (colorVariant == 1)
            member = right ? row.Color1_R : row.Color1_L;
        else if (colorVariant == 2)
            member = right ? row.Color2_R : row.Color2_L;
    }
    // Points into the caller's object, so it is valid only while that object lives; the list
    // itself may be empty.
    return &(lists.*member);
}

const ImageList* BaseList(const FrameLists& lists, int kind)
{
    const SpriteTypeInfo& row = Row(kind);
    // The null test comes first because applying a null member pointer is undefined.
    return row.Base_L ? &(lists.*row.Base_L) : nullptr;
}

int SpriteWidth(const FrameLists& lists, int kind)
{
    const SpriteTypeInfo& row = Row(kind);
    if (row.WidthFactor <= 0.0 || !row.Base_L)
        return kDefaultMargin;
    const ImageList& base = lists.*row.Base_L;
    // The emptiness test must precede front(); an entry may also be nullptr, meaning no image.
    if (base.empty() || !base.front())
        return kDefaultMargin;
    // With factor 0.25, a first frame 130 px wide gives 32.5 and so a margin of 32.
    return roundHalfEven(row.WidthFactor * base.front()->width());
}

int FrameCount(const FrameLists& lists, int kind)
{
    const ImageList* base = BaseList(lists, kind);
    // Never 0, because StimulusEngine draws a random start frame below this count and wraps
    // FrameIndex at it; with 1 the index stays 0.
    if (!base || base->empty())
        return 1;
    return static_cast<int>(base->size());
}

}  // namespace SpriteTypeTable
