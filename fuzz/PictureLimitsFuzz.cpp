// Reads the size a picture header declares from arbitrary bytes, as PNG and
// as JPEG, and holds it against the limits. Besides crashes and sanitizer
// reports it checks that the size depends on the header alone (bytes added
// after the file change nothing), that a size read is one the format can
// declare, that only a header cut short reads with more bytes, and that the
// limits judge it by its sides.
#include "assets/PictureLimits.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "picture limits: %s\n", what);
        std::abort();
    }
}

void CheckFormat(std::string_view bytes, PictureLimits::Format format)
{
    using PictureLimits::Use;
    const PictureLimits::Declared d = PictureLimits::Read(bytes, format);
    const std::string longer = std::string(bytes) + std::string(64, '\xFF');
    const PictureLimits::Declared again = PictureLimits::Read(longer, format);
    if (!d.read) {
        Check(!PictureLimits::Fits(d, Use::Background) && !PictureLimits::Fits(d, Use::Frame), "unread fits");
        Check(d.incomplete || !again.read, "a header that did not read reads with bytes after it");
        return;
    }
    Check(!d.incomplete, "a header that read is incomplete");
    Check(again.read && again.width == d.width && again.height == d.height && again.progressive == d.progressive,
          "bytes after the header change the size");
    const int64_t most = format == PictureLimits::Format::Png ? int64_t(0xFFFFFFFF) : int64_t(0xFFFF);
    Check(d.width > 0 && d.height > 0 && d.width <= most && d.height <= most, "size the format cannot declare");
    Check(format == PictureLimits::Format::Jpeg || !d.progressive, "a progressive PNG");
    for (const Use use : {Use::Background, Use::Frame}) {
        const bool fits = d.width <= PictureLimits::MaxSide(use) && d.height <= PictureLimits::MaxSide(use);
        Check(PictureLimits::Fits(d, use) == fits, "limit judged by anything but the sides");
        if (!fits)
            Check(PictureLimits::RefusalText("x", d, use).find(std::to_string(d.width) + " x " +
                                                              std::to_string(d.height)) != std::string::npos,
                  "refusal without the declared size");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckFormat(bytes, PictureLimits::Format::Png);
    CheckFormat(bytes, PictureLimits::Format::Jpeg);
    return 0;
}
