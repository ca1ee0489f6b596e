#pragma once

#include "engine/SkImage.h"

#include <QSize>

#include <cmath>
#include <cstdint>

// The background slots as the engine and the renderer read them: the size of
// each picture without its pixels, and the picture itself at the size it is
// drawn. Called on the main thread only.
class IBackgrounds {
public:
    virtual ~IBackgrounds() = default;

    // Number of slots.
    virtual int Count() const = 0;

    // The picture's own size in pixels (as its file gives it); an invalid
    // size when `index` is outside 0 .. Count-1 or the slot holds no picture.
    virtual QSize PictureSize(int index) const = 0;

    // The picture of slot `index` for drawing `drawn` pixels large. Ready at
    // exactly that size when it could be made so; a picture of another size
    // is to be stretched by the caller. Null when the slot holds no picture.
    // May make the picture now when it is not ready yet (the caller waits).
    virtual ISkImage Drawn(int index, QSize drawn) = 0;

    // Largest background tile kept at its drawn size, per side and in total.
    static constexpr int MaxTileSide = 16384;
    static constexpr int64_t MaxTilePixels = int64_t(32) * 1024 * 1024;

    // Width of a picture of size `picture` drawn at the full canvas height
    // (aspect kept), in single precision as the tiles are placed: the scroll
    // period. The canvas width for a picture without height.
    static float TileWidth(QSize picture, int clientWidth, int clientHeight)
    {
        return picture.height() > 0
                   ? static_cast<float>(double(picture.width()) / picture.height() * clientHeight)
                   : static_cast<float>(clientWidth);
    }

    // The whole-pixel size a tile of width `tileWidth` is kept at: the width
    // rounded up (a hair above a whole number counts as that number) by the
    // canvas height. Invalid when it is too large to keep.
    static QSize TileSize(float tileWidth, int clientHeight)
    {
        if (!(tileWidth > 0) || !std::isfinite(tileWidth))
            return {};
        const double columns = std::ceil(double(tileWidth) - 1e-3);
        if (clientHeight <= 0 || clientHeight > MaxTileSide || columns < 1 || columns > MaxTileSide ||
            static_cast<int64_t>(columns) * clientHeight > MaxTilePixels)
            return {};
        return QSize(static_cast<int>(columns), clientHeight);
    }
};
