#pragma once

#include "engine/SkImage.h"

#include <QImage>
#include <QString>

// Conversions between the picture classes and the two pixel transforms that
// make the rightward frames and the colour variants.
//
// Picture classes:
//  - a PNG picture is a QImage in 8-bit colour, Format_ARGB32 (straight
//    alpha) when its file has an alpha channel, Format_RGB32 when it has none;
//  - a bitmap is an 8-bit QImage without alpha (Format_RGB32); a bitmap made
//    from a drawable image that has transparency keeps it (Format_ARGB32);
//  - a drawable image is an ISkImage (premultiplied ARGB32).
// A null QImage and a null ISkImage stand for "no picture": every function
// gives "no picture" for "no picture". No function changes its argument.
class ImageConvert {
public:
    // Brings any decoded picture (palette, grey, 16-bit, premultiplied, ...)
    // into the PNG picture form; pixels and transparency are kept, a picture
    // without alpha stays without alpha.
    static QImage ToPngPicture(const QImage& decoded);

    // Reads the PNG file of a stimulus frame at `path` into a PNG picture. A
    // file that cannot be read or decoded (damaged, truncated, no PNG) gives
    // a null picture, and so does one whose header declares more than the
    // frame limit (PictureLimits.h), which is not decoded at all. A file that
    // is there but gives no picture is named in one line on stderr.
    static QImage LoadPngFile(const QString& path);

    // Reads the JPEG file of a background at `path` into a bitmap, the same
    // way with the background limit.
    static QImage LoadJpegFile(const QString& path);

    // The drawable image of a PNG picture, pixel for pixel, with its
    // transparency. `withLevels` builds the half-size levels for drawing at
    // small scales. A picture handed over by std::move is converted in place.
    static ISkImage PngToSkImage(QImage png, bool withLevels = false);

    // The drawable image of a bitmap, pixel for pixel.
    static ISkImage BitmapToSkImage(QImage bmp, bool withLevels = false);

    // A new bitmap with the pixels of `image` (straight colour). Fully opaque
    // pictures give Format_RGB32, pictures with any transparency
    // Format_ARGB32 so that their transparent parts stay transparent.
    static QImage SkImageToBitmap(const ISkImage& image);

    // The exact left-right mirror of `src`: colour and transparency move
    // together; with an odd width the middle column stays in place.
    static QImage CreateMirroredPng(const QImage& src);

    // A copy of `src` with two colour channels exchanged in every pixel:
    // mode 1 red/green, 2 blue/green, 3 red/blue; any other mode gives an
    // unchanged copy. Alpha is never touched.
    static QImage CreateColoredPng(const QImage& src, int colorMode);
};
