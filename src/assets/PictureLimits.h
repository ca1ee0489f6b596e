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
//  - a stimulus frame: 2048 x 2048. Frames are drawn at their own pixel size
//    times their kind's scale (the installed ones are at most 400 x 320), so
//    they are never scaled at decode: that would change their drawn size.
//
// Memory: a decoded picture is 4 bytes a pixel, so a decode of a picture at
// the limit makes at most 256 MiB (a background decoded whole, only on a
// canvas taller than 4096 rows) or 16 MiB (a frame; 32 MiB while a 16-bit
// PNG is converted). The decoders are given these amounts as their
// allocation limit (AllocationLimitMiB), a backstop should a header lie. A
// progressive JPEG background also holds its coefficients while it is
// decoded: 3 bytes a pixel of the file for the usual 4:2:0 sampling, 6 for
// 4:4:4, so at most 384 MiB at the limit, for that decode only.
namespace PictureLimits {

enum class Use { Background, Frame };

constexpr int MaxBackgroundSide = 8192;
constexpr int MaxFrameSide = 2048;

// The largest side a picture for `use` may have.
constexpr int MaxSide(Use use)
{
    return use == Use::Background ? MaxBackgroundSide : MaxFrameSide;
}

// The allocation limit for the decoder of a picture for `use`, in MiB.
constexpr int AllocationLimitMiB(Use use)
{
    return use == Use::Background ? 256 : 32;
}

enum class Format { Png, Jpeg };

struct Declared {
    bool read = false;  // the header names a size; false for other bytes
    int64_t width = 0;  // > 0 when read
    int64_t height = 0;
    bool progressive = false;  // a progressive JPEG
};

// The size the header of a `format` file declares, from the file's first
// bytes (all of them, or at least up to the header). PNG: the signature and
// the first chunk, which must be IHDR. JPEG: the start-of-image marker, then
// segment by segment up to the first start-of-frame marker, before the first
// scan. A size of 0 in either direction does not read.
Declared Read(std::string_view bytes, Format format);

// Within the limit of `use`: both sides at most MaxSide(use).
bool Fits(const Declared& declared, Use use);

// The line that says why `path` is left out: a declared size above the
// limit, like "picture /a/hgr01.jpg is left out: it declares 24000 x 24000
// pixels, more than the 8192 x 8192 a background may have".
std::string RefusalText(std::string_view path, const Declared& declared, Use use);

}  // namespace PictureLimits
