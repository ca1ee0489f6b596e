#pragma once

#include "engine/SkImage.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

// Pictures resampled once to the size they are drawn at, so that drawing one
// is a plain blend (or copy) of its pixels with nothing to filter. A copy is
// made the first time a picture is asked for at a size and kept while the
// picture lives: copies of released pictures go at the next Sweep, and when
// the copies together would exceed the pixel budget the least recently used
// go first. Sizes in pixels. Main thread only.
class PreparedFrames {
public:
    // 64 MB of ARGB32 pixels.
    static constexpr int64_t kDefaultMaxPixels = int64_t(16) * 1024 * 1024;

    explicit PreparedFrames(int64_t maxPixels = kDefaultMaxPixels) : m_maxPixels(maxPixels) {}

    // What to draw for `source` stretched to `drawnW` x `drawnH` (fractional
    // sizes allowed) with its top-left corner on a whole pixel: the picture
    // itself when it, or one of its levels, already has the drawn size rounded
    // (halves up); otherwise a copy of that rounded size, filtered exactly as
    // a stretched draw at a whole-pixel corner filters it. nullptr when no copy
    // can be made: no picture, a size not finite or under half a pixel, or a
    // copy larger than the whole budget. A copy stays valid until the next
    // Get or Sweep.
    const SkImage* Get(const ISkImage& source, double drawnW, double drawnH);

    // The picture Get would return now, without making or touching anything;
    // nullptr where Get would have to make a copy.
    const SkImage* Find(const SkImage& source, double drawnW, double drawnH) const;

    // A drawn side rounded to the whole pixels of the picture Get returns
    // (halves up); 0 when it is not a usable size.
    static int64_t RoundedSide(double drawn);

    // Drops the copies of pictures released since the last call and starts a
    // new round of use: what was used before counts as less recent.
    void Sweep();

    size_t Count() const { return m_entries.size(); }
    int64_t Pixels() const { return m_pixels; }

private:
    struct Key {
        const SkImage* source;
        double width;
        double height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            const size_t a = std::hash<const void*>()(k.source);
            const size_t b = std::hash<double>()(k.width);
            const size_t c = std::hash<double>()(k.height);
            return a ^ (b * 0x9E3779B97F4A7C15ull) ^ (c * 0xC2B2AE3D27D4EB4Full);
        }
    };
    struct Entry {
        std::weak_ptr<const SkImage> source;
        ISkImage prepared;
        uint64_t lastUse = 0;
    };

    void makeRoomFor(int64_t pixels);

    std::unordered_map<Key, Entry, KeyHash> m_entries;
    int64_t m_maxPixels;
    int64_t m_pixels = 0;
    uint64_t m_round = 0;
};
