#include "engine/SkImage.h"

#include <algorithm>
#include <cmath>

namespace {

// The average of the box of columns x0..x1-1 and rows y0..y1-1, per channel.
quint32 boxAverage(const QImage& src, int x0, int x1, int y0, int y1)
{
    const quint32 n = quint32((x1 - x0) * (y1 - y0));
    quint32 sum[4] = {0, 0, 0, 0};
    for (int sy = y0; sy < y1; ++sy) {
        const auto* row = reinterpret_cast<const quint32*>(src.constScanLine(sy));
        for (int sx = x0; sx < x1; ++sx)
            for (int c = 0; c < 4; ++c)
                sum[c] += (row[sx] >> (8 * c)) & 0xFFu;
    }
    quint32 result = 0;
    for (int c = 0; c < 4; ++c)
        result |= ((sum[c] + n / 2) / n) << (8 * c);
    return result;
}

// Halves a premultiplied ARGB32 picture with a 2x2 box filter; an odd last
// row or column is folded into its neighbour (a box 3 wide or high there),
// so every source pixel counts.
QImage halve(const QImage& src)
{
    const int w = std::max(1, src.width() / 2);
    const int h = std::max(1, src.height() / 2);
    // Columns and rows whose box is 2 wide or high; only the last may differ
    // (3 at an odd size, 1 at a size of 1).
    const int fastW = src.width() - 2 * (w - 1) == 2 ? w : w - 1;
    const int fastH = src.height() - 2 * (h - 1) == 2 ? h : h - 1;
    QImage dst(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<quint32*>(dst.scanLine(y));
        if (y >= fastH) {
            for (int x = 0; x < w; ++x)
                out[x] = boxAverage(src, 2 * x, x == w - 1 ? src.width() : 2 * x + 2, 2 * y, src.height());
            continue;
        }
        const auto* r0 = reinterpret_cast<const quint32*>(src.constScanLine(2 * y));
        const auto* r1 = reinterpret_cast<const quint32*>(src.constScanLine(2 * y + 1));
        for (int x = 0; x < fastW; ++x) {
            const quint32 p[4] = {r0[2 * x], r0[2 * x + 1], r1[2 * x], r1[2 * x + 1]};
            quint32 result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                quint32 sum = 0;
                for (quint32 v : p)
                    sum += (v >> shift) & 0xFFu;
                result |= ((sum + 2) / 4) << shift;
            }
            out[x] = result;
        }
        if (fastW < w)
            out[w - 1] = boxAverage(src, 2 * (w - 1), src.width(), 2 * y, 2 * y + 2);
    }
    return dst;
}

// Every pixel of a premultiplied ARGB32 picture has alpha 255; stops at the
// first that has not.
bool allOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<const SkImage> SkImage::Make(const QImage& image, bool withLevels)
{
    return Make(QImage(image), withLevels);
}

std::shared_ptr<const SkImage> SkImage::MakeOpaque(QImage&& premultiplied)
{
    if (premultiplied.format() != QImage::Format_ARGB32_Premultiplied)
        return Make(std::move(premultiplied));
    std::vector<QImage> levels;
    levels.push_back(std::move(premultiplied));
    return std::shared_ptr<const SkImage>(new SkImage(std::move(levels), true));
}

std::shared_ptr<const SkImage> SkImage::Make(QImage&& image, bool withLevels)
{
    if (image.isNull())
        return nullptr;
    const bool knownOpaque = !image.hasAlphaChannel();
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const bool opaque = knownOpaque || allOpaque(image);
    std::vector<QImage> levels;
    levels.push_back(std::move(image));
    if (withLevels) {
        while (levels.back().width() > 1 || levels.back().height() > 1)
            levels.push_back(halve(levels.back()));
    }
    return std::shared_ptr<const SkImage>(new SkImage(std::move(levels), opaque));
}

const QImage& SkImage::levelFor(double destW, double destH) const
{
    if (m_levels.size() == 1 || destW <= 0 || destH <= 0)
        return m_levels.front();
    // Shrink factor along the axis that is shrunk least, as a mip lookup does.
    const double shrink = std::min(width() / destW, height() / destH);
    if (shrink <= 1.0)
        return m_levels.front();
    const int level = static_cast<int>(std::lround(std::log2(shrink)));
    return m_levels[static_cast<size_t>(std::clamp(level, 0, levelCount() - 1))];
}
