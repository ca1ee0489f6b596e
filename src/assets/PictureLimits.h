#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The largest pictures the program decodes, and the size a file declares in
// its header, read from its bytes before any decoder sees them. Needs
// nothing but the standard library (so arbitrary bytes can be tried on it).
//
// Limits, in pixels per side (a file larger in either direction is refused):
//  - a background: 8192 x 8192. Backgrounds are drawn at the canvas height
//    (2160 rows on a 4K screen) and decoded at the smallest reduction that
//    still covers it, so a 48-megapixel camera picture (8000 x 6000) is
//    accepted and decoded at a half, a quarter or an eighth of its size;
//  - a stimulus frame: 1024 x 1024. Frames are drawn at their own pixel size
//    times their kind's scale (the installed ones are at most 400 x 320; at
//    scale 1 a frame of the limit is as tall as a 1080-row screen), so they
//    are never scaled at decode: that would change their drawn size.
//
// Memory: a decoded picture is 4 bytes a pixel. A background decode at the
// limit makes at most 256 MiB (decoded whole only on a canvas taller than
// 4096 rows; on a 1080-row canvas at an eighth or a quarter of its size); a
// progressive JPEG also holds its coefficients meanwhile, 3 bytes a pixel of
// the file for the usual 4:2:0 sampling (6 for 4:4:4). A frame at the limit
// holds 4 MiB, 5.3 MiB with its half-size levels, and a file of a colour-set
// kind makes six such pictures. Measured (bench_PictureMemory, growth of the
// peak resident size): the preview and a run's pictures of an 8192 x 8192
// progressive background 240 MiB (for each decode under way; the background
// workers are at most two); a background declaring 24000 x
// 24000 10 MiB (refused; 1760 MiB when it was decoded); six frames of a
// colour-set kind at 1024 x 1024 210 MiB (at 2048 x 2048 830 MiB, which is
// why the limit is 1024; at 5600 x 5600 6.2 GB). The decoders are given an
// allocation limit (AllocationLimitMiB) as a backstop should a header lie.

namespace PictureLimits {

enum class Use { Background, Frame };

constexpr int MaxBackgroundSide = 8192;
constexpr int MaxFrameSide = 1024;

// The largest side a picture for `use` may have.
constexpr int MaxSide(Use use)
{
    return use == Use::Background ? MaxBackgroundSide : MaxFrameSide;
}

// The allocation limit for the decoder of a picture for `use`, in MiB.
constexpr int AllocationLimitMiB(Use use)
{
    return use == Use::Background ? 256 : 16;  // a frame: 8 bytes a pixel while a 16-bit PNG is converted
}

enum class Format { Png, Jpeg };

struct Declared {
    bool read = false;  // the header names a size; false for other bytes
    int64_t width = 0;  // > 0 when read
    int64_t height = 0;
    bool progressive = false;  // a progressive JPEG
    bool incomplete = false;   // not read because the bytes end inside the header
};

// The size the header of a `format` file declares, from the file's first
// bytes (all of them, or at least up to the header). PNG: the signature and
// the first chunk, which must be IHDR. JPEG: the start-of-image marker, then
// segment by segment up to the first start-of-frame marker, before the first
// scan. A size of 0 in either direction does not read. Bytes that end before
// the header does are `incomplete`: more of the file may still make it read.
Declared Read(std::string_view bytes, Format format);

// Within the limit of `use`: both sides at most MaxSide(use).
bool Fits(const Declared& declared, Use use);

// The line that says why `path` is left out: a declared size above the
// limit, like "picture /a/hgr01.jpg is left out: it declares 24000 x 24000
// pixels, more than the 8192 x 8192 a background may have".
std::string RefusalText(std::string_view path, const Declared& declared, Use use);

}  // namespace PictureLimits
