#pragma once

#include <QImage>

#include <memory>
#include <vector>

// An immutable decoded picture, shared by reference between the frame lists
// and the drawing code. Pixels are premultiplied ARGB32, converted once when
// the picture is made. A picture may carry a chain of half-size levels
// (level 0 is the picture itself) so that drawing at small scales can
// sample from the nearest level. Whether every pixel is opaque is found
// once when the picture is made, so drawing can copy instead of blend.
class SkImage {
public:
    // Converts `image` to premultiplied ARGB32. With `withLevels` the chain of
    // half-size levels down to 1 pixel is built here, once.
    static std::shared_ptr<const SkImage> Make(const QImage& image, bool withLevels = false);
    // The same; converts in place when `image` holds the only reference to
    // its pixels, so no second copy of a large picture is made.
    static std::shared_ptr<const SkImage> Make(QImage&& image, bool withLevels = false);
    // A premultiplied ARGB32 picture whose every pixel is opaque, taken as it
    // is: neither converted nor looked through again. No levels. Any other
    // format goes through Make.
    static std::shared_ptr<const SkImage> MakeOpaque(QImage&& premultiplied);

    int width() const { return m_levels.front().width(); }
    int height() const { return m_levels.front().height(); }

    // Level 0, the picture at its own pixel size.
    const QImage& image() const { return m_levels.front(); }

    // Every pixel of the picture has alpha 255.
    bool isOpaque() const { return m_opaque; }

    int levelCount() const { return static_cast<int>(m_levels.size()); }
    const QImage& level(int i) const { return m_levels[static_cast<size_t>(i)]; }

    // The level nearest to drawing the picture at `destW` x `destH` pixels
    // (nearest in log2 of the shrink factor); level 0 when it is not shrunk.
    const QImage& levelFor(double destW, double destH) const;

private:
    SkImage(std::vector<QImage> levels, bool opaque) : m_levels(std::move(levels)), m_opaque(opaque) {}
    std::vector<QImage> m_levels;
    bool m_opaque;
};

// The shared picture reference held by the frame lists; nullptr is "no image".
using ISkImage = std::shared_ptr<const SkImage>;

// An ordered frame list.
using ImageList = std::vector<ISkImage>;
