#include "engine/SkImage.h"

#include <algorithm>
#include <cmath>

namespace {

// Halves a premultiplied ARGB32 picture with a 2x2 box filter; an odd last
// row or column is folded into its neighbour.
QImage halve(const QImage& src)
{
    const int w = std::max(1, src.width() / 2);
    const int h = std::max(1, src.height() / 2);
    QImage dst(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        const int y0 = std::min(2 * y, src.height() - 1);
        const int y1 = std::min(2 * y + 1, src.height() - 1);
        const auto* r0 = reinterpret_cast<const quint32*>(src.constScanLine(y0));
        const auto* r1 = reinterpret_cast<const quint32*>(src.constScanLine(y1));
        auto* out = reinterpret_cast<quint32*>(dst.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, src.width() - 1);
            const int x1 = std::min(2 * x + 1, src.width() - 1);
            const quint32 p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
            quint32 result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                quint32 sum = 0;
                for (quint32 v : p)
                    sum += (v >> shift) & 0xFFu;
                result |= ((sum + 2) / 4) << shift;
            }
            out[x] = result;
        }
    }
    return dst;
}

}  // namespace

std::shared_ptr<const SkImage> SkImage::Make(const QImage& image, bool withLevels)
{
    return Make(QImage(image), withLevels);
}

std::shared_ptr<const SkImage> SkImage::Make(QImage&& image, bool withLevels)
{
    if (image.isNull())
        return nullptr;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    std::vector<QImage> levels;
    levels.push_back(std::move(image));
    if (withLevels) {
        while (levels.back().width() > 1 || levels.back().height() > 1)
            levels.push_back(halve(levels.back()));
    }
    return std::shared_ptr<const SkImage>(new SkImage(std::move(levels)));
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
