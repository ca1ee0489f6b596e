#include "assets/ImageConvert.h"

#include "assets/PictureFile.h"

#include <QFileInfo>
#include <QImageReader>

#include <new>
#include <utility>

namespace {

// Decodes the file at `path` with the one handler named by `format`, never
// guessing another format from the content; null on any failure. A file
// whose header declares a size above the limit of `use` is not decoded; a
// file that is there but does not decode is named on stderr.
QImage readWith(const QString& path, const char* format, PictureLimits::Format kind, PictureLimits::Use use)
{
    const PictureFile::Checked checked = PictureFile::Check(path, kind, use);
    if (checked.refused)
        return {};
    QImage image;
    if (checked.fits) {
        QImageReader reader(path, format);
        reader.setAutoDetectImageFormat(false);
        reader.setAutoTransform(false);  // a picture keeps the pixel size and orientation of its file
        reader.setAllocationLimit(PictureLimits::AllocationLimitMiB(use));
        try {
            if (!reader.read(&image) || image.size() != checked.size)
                image = QImage();
        } catch (const std::bad_alloc&) {
            image = QImage();
        }
    }
    if (image.isNull() && QFileInfo(path).isFile())
        PictureFile::Report(PictureFile::UnreadableText(path));
    return image;
}

// Every pixel row of a 32-bit picture, with `op` applied to each pixel.
template <typename Op>
void forEachPixel(QImage& image, Op op)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = op(row[x]);
    }
}

}  // namespace

QImage ImageConvert::ToPngPicture(const QImage& decoded)
{
    if (decoded.isNull())
        return {};
    const QImage::Format target = decoded.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (decoded.format() == target)
        return decoded;
    return decoded.convertToFormat(target);
}

QImage ImageConvert::LoadPngFile(const QString& path)
{
    return ToPngPicture(readWith(path, "png", PictureLimits::Format::Png, PictureLimits::Use::Frame));
}

QImage ImageConvert::LoadJpegFile(const QString& path)
{
    QImage image = readWith(path, "jpeg", PictureLimits::Format::Jpeg, PictureLimits::Use::Background);
    if (image.isNull())
        return {};
    if (image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_RGB32);
    return image;
}

ISkImage ImageConvert::PngToSkImage(QImage png, bool withLevels)
{
    return SkImage::Make(std::move(png), withLevels);
}

ISkImage ImageConvert::BitmapToSkImage(QImage bmp, bool withLevels)
{
    return SkImage::Make(std::move(bmp), withLevels);
}

QImage ImageConvert::SkImageToBitmap(const ISkImage& image)
{
    if (!image)
        return {};
    // The picture knows whether every pixel is opaque: it found out when it
    // was made, so its pixels need not be looked through again.
    return image->image().convertToFormat(image->isOpaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

QImage ImageConvert::CreateMirroredPng(const QImage& src)
{
    // The copy shares its pixels with `src` until the first row is written.
    QImage out = ToPngPicture(src);
    if (out.isNull())
        return {};
    const int w = out.width();
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(out.scanLine(y));
        for (int x = 0; x < w / 2; ++x)
            std::swap(row[x], row[w - 1 - x]);
    }
    return out;
}

QImage ImageConvert::CreateColoredPng(const QImage& src, int colorMode)
{
    QImage out = ToPngPicture(src);
    if (out.isNull())
        return {};
    // Pixels are 0xAARRGGBB.
    switch (colorMode) {
    case 1:  // red <-> green
        forEachPixel(out, [](quint32 p) {
            return (p & 0xFF0000FFu) | ((p & 0x00FF0000u) >> 8) | ((p & 0x0000FF00u) << 8);
        });
        break;
    case 2:  // blue <-> green
        forEachPixel(out, [](quint32 p) {
            return (p & 0xFFFF0000u) | ((p & 0x0000FF00u) >> 8) | ((p & 0x000000FFu) << 8);
        });
        break;
    case 3:  // red <-> blue
        forEachPixel(out, [](quint32 p) {
            return (p & 0xFF00FF00u) | ((p & 0x00FF0000u) >> 16) | ((p & 0x000000FFu) << 16);
        });
        break;
    default:
        break;
    }
    return out;
}
