#pragma once

// Picture files made by tests: real small pictures, and small files whose
// header declares a size their few bytes do not hold, as a hostile file
// does.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

namespace CraftedPictures {

// A w x h picture of one colour.
inline QImage Solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The file bytes of `image` in `format` ("JPEG", "PNG").
inline QByteArray Encoded(const QImage& image, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, format == QByteArray("JPEG") ? 95 : -1);
    return buffer.data();
}

// A small JPEG whose start-of-frame declares w x h: a 16 x 16 picture, in
// baseline (0xC0) or progressive (0xC2) form, with its size bytes written
// over. A decoder believes the header and makes room for w x h.
inline QByteArray JpegDeclaring(int w, int h, unsigned char frameMarker = 0xC0)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(frameMarker == 0xC2);
    writer.write(Solid(16, 16, qRgb(0, 0, 255)));
    QByteArray jpeg = buffer.data();
    for (int p = 2; p + 9 <= jpeg.size();) {
        const auto marker = static_cast<unsigned char>(jpeg[p + 1]);
        const int length = (static_cast<unsigned char>(jpeg[p + 2]) << 8) | static_cast<unsigned char>(jpeg[p + 3]);
        if (marker == 0xC0 || marker == 0xC2) {
            jpeg[p + 5] = char(h >> 8);
            jpeg[p + 6] = char(h & 0xFF);
            jpeg[p + 7] = char(w >> 8);
            jpeg[p + 8] = char(w & 0xFF);
            break;
        }
        p += 2 + length;
    }
    return jpeg;
}

// A small PNG whose header chunk declares w x h: a 16 x 16 picture with its
// size bytes written over (its checksum no longer fits, which a decoder
// would find; the size is read before).
inline QByteArray PngDeclaring(int w, int h)
{
    QByteArray png = Encoded(Solid(16, 16, qRgb(0, 0, 255)), "PNG");
    for (int k = 0; k < 4; ++k) {
        png[16 + k] = char((uint32_t(w) >> (24 - 8 * k)) & 0xFF);
        png[20 + k] = char((uint32_t(h) >> (24 - 8 * k)) & 0xFF);
    }
    return png;
}

}  // namespace CraftedPictures
