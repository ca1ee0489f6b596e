/*
 * Gathers drawing operations as a list and later carries them out band by band on the target's
 * pixels. Begin fixes target, clip and origin; Copy, Blend and Fill go through add, which clips
 * each operation and resolves its source address; Flush divides the rows they touch into bands and
 * runs drawBand on each, here or through the workers. The target must stay alive, with its pixels
 * in place, from Begin until the Flush that follows the last operation.
 */
#include "engine/FrameCompositor.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#include <immintrin.h>
#endif
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define SIRAVEL_HAVE_SSE2 1
#endif

namespace {

// Rows per band: about 128 KiB of target pixels, at least 8 rows.
int bandRows(int width)
{
    // 128 KiB hold 32768 pixels of 4 bytes: a width of 1920 gives 17 rows, a width of 8000 would
    // give 4 and is raised to 8.
    return std::max(8, (128 * 1024 / 4) / std::max(1, width));
}

// x * a / 255 on each byte of x, rounded as the raster engine rounds it.
inline uint32_t byteMul(uint32_t x, uint32_t a)
{
    // Two bytes are multiplied at once, each in its own 16-bit half. The largest sum is 65025 +
    // 254 + 128 = 65407, so nothing carries into the neighbour. For a byte of 200 and a = 128:
    // 25600 + 100 + 128 = 25828, and the high byte is 100.
    uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

inline void blendPixel(uint32_t& d, uint32_t s)
{
    // The plain addition needs premultiplied input: no channel of s exceeds its alpha, and the
    // scaled target adds at most 255 - alpha, so no byte overflows. An opaque target stays opaque.
    if (s >= 0xff000000u)
        d = s;
    else if (s != 0)
        d = s + byteMul(d, 255 - (s >> 24));
}

// Groups of pixels are blended by the same arithmetic without looking at
// their alpha first: an opaque source pixel gives itself (d * 0 adds
// nothing) and a transparent one the target unchanged (d * 255 / 255 is d).
// Only groups that are wholly transparent are skipped, which they mostly are
// in runs (the ground around a figure), so the test is well predicted.

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define SIRAVEL_HAVE_AVX2 1
// The attribute lets this one function use AVX2 whatever the build's baseline, so it may be called
// only after the processor has been asked for AVX2.
__attribute__((target("avx2"))) void blendRowAvx2(uint32_t* dst, const uint32_t* src, int n)
{
    const __m256i alphaMask = _mm256_set1_epi32(int(0xff000000u));
    const __m256i rbMask = _mm256_set1_epi32(0x00ff00ff);
    const __m256i c255 = _mm256_set1_epi16(255);
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i alphaToWords = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1,
                                                  3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_testz_si256(s, alphaMask))
            continue;
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        // The shuffle puts each pixel's alpha into both of its 16-bit words, giving 255 - alpha
        // for two channels at a time.
        const __m256i inv = _mm256_sub_epi16(c255, _mm256_shuffle_epi8(s, alphaToWords));
        __m256i ag = _mm256_mullo_epi16(_mm256_srli_epi16(d, 8), inv);
        __m256i rb = _mm256_mullo_epi16(_mm256_and_si256(d, rbMask), inv);
        rb = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), half), 8);
        // Alpha and green belong in the high bytes, where the division by 256 would be followed by
        // a shift back; masking off the low bytes does both.
        ag = _mm256_andnot_si256(rbMask, _mm256_add_epi16(_mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)), half));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_add_epi8(s, _mm256_or_si256(ag, rb)));
    }
    for (; i < n; ++i)
        blendPixel(dst[i], src[i]);
}
#endif

void blendRowPortable(uint32_t* dst, const uint32_t* src, int n)
{
    int i = 0;
#if defined(SIRAVEL_HAVE_SSE2)
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
    const __m128i rbMask = _mm_set1_epi32(0x00ff00ff);
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), zero)) == 0xffff)
            continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // SSE2 has no byte shuffle, so the alpha is shifted down and copied into the upper word.
        __m128i a = _mm_srli_epi32(s, 24);
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i inv = _mm_sub_epi16(c255, a);
        __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(d, 8), inv);
        __m128i rb = _mm_mullo_epi16(_mm_and_si128(d, rbMask), inv);
        rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
        ag = _mm_andnot_si128(rbMask, _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(s, _mm_or_si128(ag, rb)));
    }
#endif
    // The 0 to 3 pixels left after the groups of four, or the whole row without SSE2.
    for (; i < n; ++i)
        blendPixel(dst[i], src[i]);
}

using BlendRowFn = void (*)(uint32_t*, const uint32_t*, int);

// The widest version this processor runs, chosen once.
BlendRowFn chooseBlendRow()
{
#if defined(SIRAVEL_HAVE_AVX2)
    if (__builtin_cpu_supports("avx2"))
        return blendRowAvx2;
#endif
    return blendRowPortable;
}

// Returned by reference so that UsePortableBlending can replace the choice for every compositor in
// the process. The first call may come from several band threads at once; initialisation of a
// local static allows that.
BlendRowFn& blendRowFn()
{
    static BlendRowFn fn = chooseBlendRow();
    return fn;
}

// `n` premultiplied pixels of `src` over `dst`.
void blendRow(uint32_t* dst, const uint32_t* src, int n)
{
    blendRowFn()(dst, src, n);
}

void fillRow(uint32_t* dst, uint32_t color, int n)
{
    std::fill(dst, dst + n, color);
}

}  // namespace

void FrameCompositor::UsePortableBlending(bool portable)
{
    blendRowFn() = portable ? blendRowPortable : chooseBlendRow();
}

FrameCompositor::FrameCompositor(int helpers) : m_workers(helpers) {}

void FrameCompositor::Begin(QImage& target, const QRect& clip, QPoint origin)
{
    // Operations still waiting were clipped and placed for the old target, so they must be drawn
    // before its address is replaced.
    Flush();
    // The painter writes into these very pixels; taking them by the const
    // accessor leaves the image's sharing as the painter found it.
    m_bits = const_cast<uchar*>(target.constBits());
    m_stride = target.bytesPerLine();
    // Keeping the clip inside the target is what lets drawBand write without bounds checks.
    m_clip = clip & target.rect();
    m_origin = origin;
}

void FrameCompositor::add(Kind kind, const QImage* source, QRect canvasRect, uint32_t color)
{
    const QRect placed = canvasRect.translated(m_origin);
    const QRect area = placed & m_clip;
    if (area.isEmpty() || !m_bits)
        return;
    Op op{kind, area, QImage(), nullptr, 0, color};
    if (source) {
        op.picture = *source;
        op.sourceStride = source->bytesPerLine();
        // Skips the part of the source cut off by the clip. With origin x 10, a picture at canvas
        // x -30 lands at -20; clipped at 0, its rows start 20 pixels, or 80 bytes, in.
        op.source = source->constBits() + (area.top() - placed.top()) * op.sourceStride +
                    (area.left() - placed.left()) * 4;
    }
    m_ops.push_back(std::move(op));
}

void FrameCompositor::Copy(const QImage& source, int x, int y)
{
    add(Kind::Copy, &source, QRect(x, y, source.width(), source.height()), 0);
}

void FrameCompositor::Blend(const QImage& source, int x, int y)
{
    add(Kind::Blend, &source, QRect(x, y, source.width(), source.height()), 0);
}

void FrameCompositor::Fill(const QRect& rect, uint32_t premultiplied)
{
    add(Kind::Fill, nullptr, rect, premultiplied);
}

void FrameCompositor::Flush()
{
    if (m_ops.empty())
        return;
    // Start values are reversed so that the first operation sets both; bottom is exclusive, hence
    // the + 1 on QRect's inclusive bottom.
    int top = m_clip.bottom() + 1;
    int bottom = m_clip.top();
    int64_t pixels = 0;
    for (const Op& op : m_ops) {
        top = std::min(top, op.area.top());
        bottom = std::max(bottom, op.area.bottom() + 1);
        // Overlapping operations count repeatedly, so this measures work rather than covered area.
        pixels += int64_t(op.area.width()) * op.area.height();
    }
    m_bandTop = top;
    m_bandBottom = bottom;
    m_bandRows = bandRows(m_clip.width());
    // Rounded up: 50 rows in bands of 17 make 3 bands, the last one shorter.
    const int bands = (bottom - top + m_bandRows - 1) / m_bandRows;
    // Bands touch disjoint rows, so they may be done on several threads at
    // once; only worth the hand-over for a frame's worth of pixels.
    if (pixels >= kSharedPixels)
        m_workers.Run(bands, [](void* self, int band) { static_cast<FrameCompositor*>(self)->drawBand(band); },
                      this);
    else
        for (int band = 0; band < bands; ++band)
            drawBand(band);
    // Also lets go of the source pictures, while the vector keeps its capacity.
    m_ops.clear();
}

// May run on several threads at once, so it changes no member and writes only its own rows.
// Operations keep their order within a band, which is what makes overlaps come out right.
void FrameCompositor::drawBand(int band) const
{
    const int bandTop = m_bandTop + band * m_bandRows;
    const int bandBottom = std::min(m_bandBottom, bandTop + m_bandRows);
    for (const Op& op : m_ops) {
        const int y0 = std::max(bandTop, op.area.top());
        const int y1 = std::min(bandBottom, op.area.bottom() + 1);
        const int width = op.area.width();
        // An operation that misses this band has y0 >= y1 and does nothing.
        for (int y = y0; y < y1; ++y) {
            auto* dst = reinterpret_cast<uint32_t*>(m_bits + y * m_stride) + op.area.left();
            const auto* src =
                op.source ? reinterpret_cast<const uint32_t*>(op.source + (y - op.area.top()) * op.sourceStride)
                          : nullptr;
            switch (op.kind) {
            case Kind::Copy: std::memcpy(dst, src, size_t(width) * 4); break;
            case Kind::Blend: blendRow(dst, src, width); break;
            case Kind::Fill: fillRow(dst, op.color, width); break;
            }
        }
    }
}
