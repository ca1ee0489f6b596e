/*
 * Finds the pixel size that a PNG or JPEG header declares by walking the raw bytes, and holds it
 * against the limit of its use. Read hands the bytes to one of two parsers, which answer with a
 * size, a plain "not read", or incomplete when the bytes end too early; on the last,
 * PictureFile::Check tries again with the whole file. Fits and RefusalText work from that answer
 * alone, and no state is kept between calls.
 */
#include "assets/PictureLimits.h"

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";

// Does no range check: the caller makes sure that `at + count` lies within `bytes`, and `count` is
// at most 4 so the value fits. The cast keeps bytes from 0x80 up from being sign-extended; 04 00
// gives 4 * 256 + 0 = 1024.
uint32_t bigEndian(std::string_view bytes, size_t at, size_t count)
{
    uint32_t value = 0;
    for (size_t k = 0; k < count; ++k)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

PictureLimits::Declared incomplete()
{
    PictureLimits::Declared d;
    d.incomplete = true;
    return d;
}

PictureLimits::Declared readPng(std::string_view bytes)
{
    // Signature, then the first chunk: its length (13), "IHDR", width, height.
    constexpr size_t kEnd = 8 + 4 + 4 + 8;
    // Too short for both sizes: bytes that agree with the signature as far as they go, even none
    // at all, are incomplete rather than another kind of file.
    if (bytes.size() < kEnd)
        return kPngSignature.substr(0, bytes.size()) == bytes.substr(0, 8) ? incomplete() : PictureLimits::Declared();
    if (bytes.substr(0, 8) != kPngSignature || bytes.substr(12, 4) != "IHDR")
        return {};
    // Held in 64 bits, so a declared side of 0xFFFFFFFF stays a large positive number that Fits
    // turns down, instead of becoming negative and passing.
    const int64_t width = bigEndian(bytes, 16, 4);
    const int64_t height = bigEndian(bytes, 20, 4);
    if (width == 0 || height == 0)
        return {};
    return {true, width, height, false, false};
}

// A start-of-frame marker: C0-CF but C4 (Huffman tables), C8 (reserved) and
// CC (arithmetic conditioning).
bool isStartOfFrame(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

PictureLimits::Declared readJpeg(std::string_view bytes)
{
    const auto byte = [&bytes](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    // A lone FF may still be the start of a JPEG; any other single byte cannot.
    if (bytes.size() < 2)
        return bytes.empty() || byte(0) == 0xFF ? incomplete() : PictureLimits::Declared();
    if (byte(0) != 0xFF || byte(1) != 0xD8)
        return {};
    size_t at = 2;
    for (;;) {
        // A marker: FF, any number of FF fill bytes, then its code.
        if (at >= bytes.size())
            return incomplete();
        if (byte(at) != 0xFF)
            return {};
        while (at < bytes.size() && byte(at) == 0xFF)
            ++at;
        if (at >= bytes.size())
            return incomplete();
        const unsigned char marker = byte(at++);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // stands alone, no length
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || marker == 0x00)
            return {};  // a second start, the end or a scan before any frame
        if (at + 2 > bytes.size())
            return incomplete();
        const size_t length = bigEndian(bytes, at, 2);  // counts its own two bytes
        if (length < 2)
            return {};
        // The whole segment must be present, which also keeps the reads of the frame header below
        // within `bytes`.
        if (at + length > bytes.size())
            return incomplete();
        if (isStartOfFrame(marker)) {
            // Precision, height, width.
            if (length < 2 + 5)
                return {};
            // `at` still points to the length: two bytes of it and one of precision put the height
            // at +3 and the width at +5, height first, unlike PNG.
            const int64_t height = bigEndian(bytes, at + 3, 2);
            const int64_t width = bigEndian(bytes, at + 5, 2);
            if (width == 0 || height == 0)
                return {};
            const bool progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            return {true, width, height, progressive, false};
        }
        // The length counts itself, so this lands on the next marker: from 4 with length 16 to 20.
        // Being at least 2, it moves forward each time, so the loop ends.
        at += length;
    }
}

}  // namespace

namespace PictureLimits {

Declared Read(std::string_view bytes, Format format)
{
    return format == Format::Png ? readPng(bytes) : readJpeg(bytes);
}

bool Fits(const Declared& declared, Use use)
{
    // Without the test of `read`, an unread header with its sizes of 0 would pass as within the
    // limit.
    return declared.read && declared.width <= MaxSide(use) && declared.height <= MaxSide(use);
}

std::string RefusalText(std::string_view path, const Declared& declared, Use use)
{
    const std::string side = std::to_string(MaxSide(use));
    return "picture " + std::string(path) + " is left out: it declares " + std::to_string(declared.width) + " x " +
           std::to_string(declared.height) + " pixels, more than the " + side + " x " + side + " a " +
           (use == Use::Background ? "background" : "stimulus frame") + " may have";
}

}  // namespace PictureLimits
