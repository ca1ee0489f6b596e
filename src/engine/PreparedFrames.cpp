/*
 * Keeps pictures already stretched to their drawn size, so that repeated draws need no new
 * filtering. Get returns a stored picture or makes one within a pixel budget, Find only looks, and
 * Sweep starts a new round and drops entries whose source is gone. Entries are keyed by source
 * address and exact drawn size, with a weak reference to tell a reused address from the same
 * picture. The total in m_pixels must follow each insertion and removal.
 */
#include "engine/PreparedFrames.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace {

// `level` stretched onto (0, 0, drawnW, drawnH) of a transparent w x h
// picture with smooth filtering: the pixels a stretched draw at a whole-pixel
// corner puts there, before they are blended over the scene.
QImage resample(const QImage& level, int w, int h, double drawnW, double drawnH)
{
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The unrounded size keeps the scale of a direct draw: 40.6 wide is stretched to 40.6 inside a
    // picture 41 wide.
    p.drawImage(QRectF(0, 0, drawnW, drawnH), level);
    return out;
}

}  // namespace

int64_t PreparedFrames::RoundedSide(double drawn)
{
    // The negated comparisons also turn away NaN. 0.49 gives 0, meaning nothing to prepare; 0.5
    // gives 1 and 41.5 gives 42.
    if (!(drawn >= 0.5) || !(drawn < double(std::numeric_limits<int>::max())))
        return 0;
    return static_cast<int64_t>(std::floor(drawn + 0.5));
}

const SkImage* PreparedFrames::Find(const SkImage& source, double drawnW, double drawnH) const
{
    const int64_t w = RoundedSide(drawnW);
    const int64_t h = RoundedSide(drawnH);
    if (w == 0 || h == 0)
        return nullptr;
    const QImage& level = source.levelFor(drawnW, drawnH);
    if (level.width() == w && level.height() == h)
        return &source;
    const auto it = m_entries.find(Key{&source, drawnW, drawnH});
    // A lookup neither removes a stale entry nor renews lastUse; only Get and Sweep change the
    // store.
    if (it == m_entries.end() || it->second.source.expired())
        return nullptr;
    return it->second.prepared.get();
}

// The returned pointer is owned by the source or by the store, so a later Get that makes room, or
// a Sweep, can end its life.
const SkImage* PreparedFrames::Get(const ISkImage& source, double drawnW, double drawnH)
{
    if (!source)
        return nullptr;
    const int64_t w = RoundedSide(drawnW);
    const int64_t h = RoundedSide(drawnH);
    if (w == 0 || h == 0)
        return nullptr;
    const QImage& level = source->levelFor(drawnW, drawnH);
    if (level.width() == w && level.height() == h)
        return source.get();

    const Key key{source.get(), drawnW, drawnH};
    auto it = m_entries.find(key);
    if (it != m_entries.end()) {
        // A live weak reference means the very same picture; an expired one
        // was left by a released picture whose address has been reused.
        if (!it->second.source.expired()) {
            it->second.lastUse = m_round;
            return it->second.prepared.get();
        }
        m_pixels -= int64_t(it->second.prepared->width()) * it->second.prepared->height();
        m_entries.erase(it);
    }

    // Refused before making room, as a picture above the whole budget would empty the store in
    // vain.
    if (w > m_maxPixels / h)
        return nullptr;
    makeRoomFor(w * h);
    ISkImage prepared = SkImage::Make(resample(level, int(w), int(h), drawnW, drawnH));
    if (!prepared)
        return nullptr;
    m_pixels += w * h;
    Entry& entry = m_entries[key];
    entry.source = source;
    entry.prepared = std::move(prepared);
    entry.lastUse = m_round;
    return entry.prepared.get();
}

void PreparedFrames::Sweep()
{
    ++m_round;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.source.expired()) {
            m_pixels -= int64_t(it->second.prepared->width()) * it->second.prepared->height();
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void PreparedFrames::makeRoomFor(int64_t pixels)
{
    // With a budget of 100, 90 held and 30 wanted, entries go until at most 70 remain. The lowest
    // round goes first, but entries of the current round can go too.
    while (!m_entries.empty() && m_pixels + pixels > m_maxPixels) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse)
                oldest = it;
        m_pixels -= int64_t(oldest->second.prepared->width()) * oldest->second.prepared->height();
        m_entries.erase(oldest);
    }
}
