#pragma once

#include "engine/BandWorkers.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

// Copies, blends and fills of premultiplied 32-bit pixels into one target
// image, gathered while a frame is drawn and carried out together in bands
// of rows small enough to stay in the cache: every operation touching a band
// is done on it before the next band is begun, so a pixel covered by the
// background and several pictures goes out to memory once. The result is
// bit for bit what QPainter's raster engine gives for the same operations in
// the same order (SourceOver blends, Source copies and fills).
//
// Bands are shared out over a few helper threads when there is a frame's
// worth of pixels to do.
// The pictures' pixels are shared (not copied) until Flush, so a picture may
// be released by its owner before then; they must not be changed meanwhile.
// Main thread use, like all painting.
class FrameCompositor {
public:
    // Up to `helpers` threads besides the caller's; 0 does all on the caller.
    explicit FrameCompositor(int helpers = BandWorkers::HelpersFor(BandWorkers::UsableCores()));

    // Draws into `target` (ARGB32_Premultiplied or RGB32), only inside
    // `clip` (target pixels), with canvas pixel (0, 0) at `origin` of the
    // target. Any operations still gathered are carried out first.
    void Begin(QImage& target, const QRect& clip, QPoint origin);

    // `source`'s pixels replace the canvas's, its top-left corner at canvas
    // pixel (x, y). `source` must be ARGB32_Premultiplied or RGB32.
    void Copy(const QImage& source, int x, int y);
    // `source` (ARGB32_Premultiplied) blended over the canvas.
    void Blend(const QImage& source, int x, int y);
    // `rect` (canvas pixels) set to `premultiplied`.
    void Fill(const QRect& rect, uint32_t premultiplied);

    // Carries out every gathered operation, in order.
    void Flush();

    // Blending by the version that runs on any processor instead of the
    // widest this one has (for tests; not while a flush is under way).
    static void UsePortableBlending(bool portable);


private:
    enum class Kind : uint8_t { Copy, Blend, Fill };
    struct Op {
        Kind kind;
        QRect area;                // target pixels, inside the clip
        QImage picture;            // keeps the source's pixels alive
        const uchar* source;       // the pixel of `area`'s top-left corner
        qsizetype sourceStride;    // bytes
        uint32_t color;            // Fill
    };

    void add(Kind kind, const QImage* source, QRect canvasRect, uint32_t color);
    void drawBand(int band) const;

    // Pixels of operations from which the bands are shared out.
    static constexpr int64_t kSharedPixels = 256 * 1024;

    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    QRect m_clip;
    QPoint m_origin;
    std::vector<Op> m_ops;  // kept between frames, so gathering allocates nothing
    int m_bandTop = 0;      // rows of the flush under way
    int m_bandBottom = 0;
    int m_bandRows = 0;
    BandWorkers m_workers;
};
