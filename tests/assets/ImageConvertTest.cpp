/*
 * Runs the ImageConvert functions on tiny pictures whose pixels are set by hand: mirroring,
 * channel swaps, the way into an ISkImage and back, and the decoding of PNG and JPEG files. The
 * in-memory tests build a source with one helper, convert it, and read rows back as plain colour
 * vectors with another. The file tests share a fixture that writes into a temporary folder and
 * hands the path to the loader. Several tests also compare the source with a deep copy taken
 * before the call.
 */
#include "assets/ImageConvert.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row of straight ARGB32 pixels, or several rows of the same width.
QImage picture(const std::vector<std::vector<QRgb>>& rows, QImage::Format format = QImage::Format_ARGB32)
{
    // The first row sets the width, so there must be at least one row, and no row may be shorter
    // than the first, or the loop reads past its end.
    QImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), format);
    // A new QImage has undefined contents, so every pixel is set here. With Format_RGB32 the alpha
    // given is dropped and the pixel reads back as opaque.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)]);
    return image;
}

// pixel() returns an ARGB value whatever the storage format, so one expected vector works for
// ARGB32 and RGB32 alike; pixels without alpha come back with alpha 255.
std::vector<QRgb> row(const QImage& image, int y)
{
    std::vector<QRgb> out;
    for (int x = 0; x < image.width(); ++x)
        out.push_back(image.pixel(x, y));
    return out;
}

}  // namespace

TEST(ImageConvertMirror, ReversesEveryRowWithItsAlpha)
{
    // The low alphas show a detour through premultiplied colour: C would lose its blue at alpha 0,
    // and the red 200 of E at alpha 1 would round to 1 and come back as 255.
    const QRgb A = qRgba(255, 0, 0, 255), B = qRgba(0, 255, 0, 128), C = qRgba(0, 0, 255, 0),
               D = qRgba(10, 20, 30, 40), E = qRgba(200, 150, 100, 1);
    struct Case {
        std::vector<QRgb> in, out;
    };
    const Case cases[] = {
        {{A, B, C, D}, {D, C, B, A}},
        {{A, B, C, D, E}, {E, D, C, B, A}},  // the middle column stays
        {{B}, {B}},
        {{A, B}, {B, A}},
    };
    for (const Case& c : cases) {
        // The second row is the input backwards, so its mirror is the input itself; that is why
        // row 1 is compared with c.in below.
        std::vector<QRgb> reversed(c.in.rbegin(), c.in.rend());
        // Two rows, the second different, so a mirror that mixes rows shows.
        const QImage src = picture({c.in, reversed});
        // copy() duplicates the pixels. A plain assignment would share them with src, and a write
        // into the shared data could change both sides of the comparison.
        const QImage before = src.copy();
        const QImage mirrored = ImageConvert::CreateMirroredPng(src);
        ASSERT_EQ(mirrored.format(), QImage::Format_ARGB32);
        EXPECT_EQ(row(mirrored, 0), c.out);
        EXPECT_EQ(row(mirrored, 1), c.in);
        EXPECT_EQ(src, before) << "the source is never changed";
    }
}

TEST(ImageConvertMirror, PictureWithoutAlphaStaysWithoutAlpha)
{
    const QImage src = picture({{qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)}}, QImage::Format_RGB32);
    const QImage mirrored = ImageConvert::CreateMirroredPng(src);
    EXPECT_EQ(mirrored.format(), QImage::Format_RGB32);
    EXPECT_FALSE(mirrored.hasAlphaChannel());
    EXPECT_EQ(row(mirrored, 0), (std::vector<QRgb>{qRgb(7, 8, 9), qRgb(4, 5, 6), qRgb(1, 2, 3)}));
    EXPECT_EQ(src.pixel(0, 0), qRgb(1, 2, 3));
}

// Mode 1 swaps red and green, mode 2 green and blue, mode 3 red and blue; 0, 4 and -1 leave the
// picture as it is.
TEST(ImageConvertColour, SwapsTheTabledChannelsAndKeepsAlpha)
{
    struct Case {
        int mode;
        QRgb in, out;
    };
    // Three different channel values tell the swaps apart: 10, 20, 30 becomes 20, 10, 30 in mode
    // 1, 10, 30, 20 in mode 2 and 30, 20, 10 in mode 3. Pure red stays put in mode 2 because both
    // swapped channels are 0. The row with alpha 0 must keep its invisible colour too.
    const Case cases[] = {
        {1, qRgb(255, 0, 0), qRgb(0, 255, 0)},
        {2, qRgb(255, 0, 0), qRgb(255, 0, 0)},
        {3, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {2, qRgb(0, 0, 255), qRgb(0, 255, 0)},
        {1, qRgba(10, 20, 30, 128), qRgba(20, 10, 30, 128)},
        {2, qRgba(10, 20, 30, 128), qRgba(10, 30, 20, 128)},
        {3, qRgba(10, 20, 30, 128), qRgba(30, 20, 10, 128)},
        {3, qRgba(10, 20, 30, 0), qRgba(30, 20, 10, 0)},
        {0, qRgba(10, 20, 30, 128), qRgba(10, 20, 30, 128)},
        {4, qRgba(10, 20, 30, 128), qRgba(10, 20, 30, 128)},
        {-1, qRgba(10, 20, 30, 128), qRgba(10, 20, 30, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Two equal pixels show whether the swap goes beyond the first one.
        const QImage src = picture({{c.in, c.in}});
        const QImage before = src.copy();
        const QImage coloured = ImageConvert::CreateColoredPng(src, c.mode);
        EXPECT_EQ(row(coloured, 0), (std::vector<QRgb>{c.out, c.out}));
        EXPECT_EQ(src, before);
        // Each swap is its own inverse.
        EXPECT_EQ(ImageConvert::CreateColoredPng(coloured, c.mode), src);
    }
}

TEST(ImageConvertColour, PictureWithoutAlphaStaysWithoutAlpha)
{
    const QImage src = picture({{qRgb(1, 2, 3)}}, QImage::Format_RGB32);
    const QImage coloured = ImageConvert::CreateColoredPng(src, 3);
    EXPECT_EQ(coloured.format(), QImage::Format_RGB32);
    EXPECT_EQ(coloured.pixel(0, 0), qRgb(3, 2, 1));
}

TEST(ImageConvertNil, NoPictureGivesNoPicture)
{
    EXPECT_EQ(ImageConvert::PngToSkImage(QImage()), nullptr);
    EXPECT_EQ(ImageConvert::BitmapToSkImage(QImage()), nullptr);
    EXPECT_TRUE(ImageConvert::SkImageToBitmap(nullptr).isNull());
    EXPECT_TRUE(ImageConvert::CreateMirroredPng(QImage()).isNull());
    // Mode 0 is in the list because the mode that changes nothing must also cope with a null
    // picture.
    for (int mode : {0, 1, 2, 3})
        EXPECT_TRUE(ImageConvert::CreateColoredPng(QImage(), mode).isNull());
}

TEST(ImageConvertSkImage, HandsPixelsOverPremultiplied)
{
    // One opaque, one half-transparent and one fully transparent pixel. Premultiplied, the middle
    // one becomes 100, 50, 25 at alpha 128, and the last one becomes all zero.
    const QImage src = picture({{qRgba(200, 100, 50, 255), qRgba(200, 100, 50, 128), qRgba(9, 9, 9, 0)}});
    const ISkImage image = ImageConvert::PngToSkImage(src);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 3);
    EXPECT_EQ(image->height(), 1);
    EXPECT_EQ(image->image().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(image->image(), src.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(src.pixel(1, 0), qRgba(200, 100, 50, 128)) << "the source is never changed";
    // Without the second argument there is one level; with true there are more, even for a picture
    // 3 pixels wide and 1 high.
    EXPECT_EQ(image->levelCount(), 1);
    EXPECT_GT(ImageConvert::PngToSkImage(src, true)->levelCount(), 1);
}

TEST(ImageConvertSkImage, BackToBitmapKeepsColoursAndTransparency)
{
    const QImage opaque = picture({{qRgb(200, 100, 50), qRgb(1, 2, 3)}}, QImage::Format_RGB32);
    const QImage opaqueBack = ImageConvert::SkImageToBitmap(ImageConvert::BitmapToSkImage(opaque));
    // An opaque picture must come back without an alpha channel, while the frame below comes back
    // as ARGB32.
    EXPECT_EQ(opaqueBack.format(), QImage::Format_RGB32);
    EXPECT_EQ(opaqueBack, opaque);

    // A frame with transparent parts must not turn them black.
    const QImage frame = picture({{qRgba(200, 100, 50, 255), qRgba(0, 0, 0, 0), qRgba(255, 255, 255, 128)}});
    const QImage frameBack = ImageConvert::SkImageToBitmap(ImageConvert::PngToSkImage(frame));
    ASSERT_EQ(frameBack.format(), QImage::Format_ARGB32);
    EXPECT_EQ(frameBack.pixel(0, 0), qRgba(200, 100, 50, 255));
    // Premultiplying wipes the colour of a pixel with alpha 0, so just its alpha can be compared.
    // White at alpha 128 is stored as 128 and divides back to exactly 255.
    EXPECT_EQ(qAlpha(frameBack.pixel(1, 0)), 0);
    EXPECT_EQ(frameBack.pixel(2, 0), qRgba(255, 255, 255, 128));
}

// Each test gets its own temporary folder, which is removed with the fixture. The helpers return
// full paths, ready for the loaders.
class ImageFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // The format is passed explicitly, so the suffix in the name has no say in how the file is
    // encoded.
    QString save(const QString& name, const QImage& image, const char* format)
    {
        EXPECT_TRUE(image.save(path(name), format)) << name.toStdString();
        return path(name);
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        // The QFile closes when the function returns, so the bytes are flushed before the caller
        // opens the path. WriteOnly also empties a file that already exists.
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }
    QByteArray read(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir dir;
};

TEST_F(ImageFiles, EveryPngKindDecodesTo8BitColour)
{
    QImage palette(2, 1, QImage::Format_Indexed8);
    palette.setColorCount(2);
    palette.setColor(0, qRgba(255, 0, 0, 255));
    palette.setColor(1, qRgba(0, 0, 255, 128));
    // For an indexed picture setPixel takes an index into the colour table, not a colour.
    palette.setPixel(0, 0, 0);
    palette.setPixel(1, 0, 1);

    QImage opaquePalette = palette.copy();
    // With the one translucent entry made opaque, the table holds no transparency and the expected
    // format changes from ARGB32 to RGB32.
    opaquePalette.setColor(1, qRgb(0, 0, 255));

    // 16 bits per channel: 255 is stored as 65535 and 128 as 32896, both multiples of 257, so
    // narrowing to 8 bits gives the exact values back.
    QImage deep(2, 1, QImage::Format_RGBA64);
    deep.setPixelColor(0, 0, QColor(255, 0, 0, 255));
    deep.setPixelColor(1, 0, QColor(0, 0, 255, 128));

    QImage deepOpaque(2, 1, QImage::Format_RGBX64);
    deepOpaque.setPixelColor(0, 0, QColor(255, 0, 0));
    deepOpaque.setPixelColor(1, 0, QColor(0, 0, 255));

    QImage grey(2, 1, QImage::Format_Grayscale8);
    grey.setPixel(0, 0, qRgb(20, 20, 20));
    grey.setPixel(1, 0, qRgb(240, 240, 240));

    struct Case {
        const char* name;
        QImage image;
        QImage::Format format;
        std::vector<QRgb> pixels;
    };
    // The expected format follows transparency, not the kind of file: ARGB32 where the file
    // carries alpha, RGB32 otherwise. In rgba.png the colour 1, 2, 3 at alpha 4 would round to
    // zero if decoding went through premultiplied pixels.
    const Case cases[] = {
        {"palette.png", palette, QImage::Format_ARGB32, {qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 128)}},
        {"palette-opaque.png", opaquePalette, QImage::Format_RGB32, {qRgb(255, 0, 0), qRgb(0, 0, 255)}},
        {"deep.png", deep, QImage::Format_ARGB32, {qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 128)}},
        {"deep-opaque.png", deepOpaque, QImage::Format_RGB32, {qRgb(255, 0, 0), qRgb(0, 0, 255)}},
        {"grey.png", grey, QImage::Format_RGB32, {qRgb(20, 20, 20), qRgb(240, 240, 240)}},
        {"rgba.png", picture({{qRgba(1, 2, 3, 4), qRgb(5, 6, 7)}}), QImage::Format_ARGB32,
         {qRgba(1, 2, 3, 4), qRgb(5, 6, 7)}},
        {"rgb.png", picture({{qRgb(1, 2, 3), qRgb(5, 6, 7)}}, QImage::Format_RGB32), QImage::Format_RGB32,
         {qRgb(1, 2, 3), qRgb(5, 6, 7)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage loaded = ImageConvert::LoadPngFile(save(c.name, c.image, "PNG"));
        ASSERT_FALSE(loaded.isNull());
        EXPECT_EQ(loaded.format(), c.format);
        EXPECT_EQ(row(loaded, 0), c.pixels);
        // The transforms work on it as on any other picture.
        EXPECT_EQ(row(ImageConvert::CreateMirroredPng(loaded), 0), (std::vector<QRgb>{c.pixels[1], c.pixels[0]}));
    }
}

// A PNG whose header claims a size far above what may be allocated.
QByteArray withHugeSize(QByteArray png)
{
    // IHDR data starts at byte 16: width, height (big-endian), then its CRC at 29.
    qToBigEndian<quint32>(40000, png.data() + 16);
    // 40000 by 40000 pixels at 4 bytes each would need 6.4 GB. The array came in by value and
    // data() detaches it, so the caller's bytes stay intact.
    qToBigEndian<quint32>(40000, png.data() + 20);
    quint32 crc = 0xFFFFFFFFu;
    // The checksum covers 4 type bytes and 13 data bytes, 12 to 28, but not the length before
    // them. With a stale checksum the file would be refused for that, and the size would go
    // untested.
    for (int i = 12; i < 29; ++i) {  // chunk type and data
        crc ^= static_cast<quint8>(png[i]);
        // Bits leave at the low end. 0 - (crc & 1) is all ones when that bit is set and zero
        // otherwise, so the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    qToBigEndian<quint32>(crc ^ 0xFFFFFFFFu, png.data() + 29);
    return png;
}

TEST_F(ImageFiles, UndecodableFilesGiveNoPicture)
{
    // The factors keep each channel within 0 to 255: at most 63 * 4 = 252, 47 * 5 = 235 and 63 * 3
    // = 189.
    QImage sample(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < sample.height(); ++y)
        for (int x = 0; x < sample.width(); ++x)
            sample.setPixel(x, y, qRgb(x * 4, y * 5, (x ^ y) * 3));
    const QByteArray png = read(save("good.png", sample, "PNG"));
    const QByteArray jpeg = read(save("good.jpg", sample, "JPEG"));

    // The intact files must load first; otherwise the null results below would prove nothing about
    // the damage.
    ASSERT_FALSE(ImageConvert::LoadPngFile(path("good.png")).isNull());
    const QImage goodJpeg = ImageConvert::LoadJpegFile(path("good.jpg"));
    // JPEG is lossy, so format and size are compared, not pixels.
    EXPECT_EQ(goodJpeg.format(), QImage::Format_RGB32);
    EXPECT_EQ(goodJpeg.size(), sample.size());

    struct Case {
        const char* name;
        QByteArray bytes;
        bool jpeg;
    };
    // Half a file must give a null picture, not a partly decoded one, and a picture of the other
    // format is refused although its suffix fits the loader.
    const Case cases[] = {
        {"truncated.png", png.left(png.size() / 2), false},
        {"text.png", "this is not a picture", false},
        {"empty.png", {}, false},
        {"jpeg-inside.png", jpeg, false},
        {"huge.png", withHugeSize(png), false},
        {"truncated.jpg", jpeg.left(jpeg.size() / 2), true},
        {"text.jpg", "this is not a picture", true},
        {"png-inside.jpg", png, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = write(c.name, c.bytes);
        EXPECT_TRUE((c.jpeg ? ImageConvert::LoadJpegFile(file) : ImageConvert::LoadPngFile(file)).isNull());
    }
    EXPECT_TRUE(ImageConvert::LoadPngFile(path("absent.png")).isNull());
}
