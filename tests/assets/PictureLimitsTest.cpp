// The size a picture file declares, read from its header before any decoder
// sees it, and the limits held against it.

#include "assets/ImageConvert.h"
#include "assets/PictureLimits.h"

#include "support/CraftedPictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using PictureLimits::Format;
using PictureLimits::Use;
namespace Crafted = CraftedPictures;

// Copies by length, so the zero bytes inside a picture header survive the conversion.
std::string bytesOf(const QByteArray& bytes)
{
    return bytes.toStdString();
}

// A JPEG whose start-of-frame comes after segments a camera writes first
// (`count` blocks of `size` bytes, as an EXIF preview or a colour profile,
// fill bytes before a marker, a restart marker standing alone).
QByteArray withSegmentsBeforeTheFrame(const QByteArray& jpeg, int count = 1, int size = 3000)
{
    // Each segment is the two marker bytes, a two-byte length and the payload, so a block takes
    // size + 4 bytes in the file.
    QByteArray segments;
    for (int k = 0; k < count; ++k) {
        segments += QByteArray("\xFF\xE1", 2);
        // The length is written high byte first and counts its own two bytes but not the marker:
        // 3000 gives 3002, stored as 0x0B 0xBA. The field has 16 bits, so size must stay at or
        // below 65533.
        segments += char((size + 2) >> 8);
        segments += char((size + 2) & 0xFF);
        segments += QByteArray(size, 'x');
    }
    // The first two bytes are the start-of-image marker, which has to stay in front. Of the four
    // bytes added after the segments, two 0xFF are fill and 0xFF 0xD0 is the restart marker. It
    // has no length field, so a reader that skipped by a length here would lose its place.
    return jpeg.left(2) + segments + QByteArray("\xFF\xFF\xFF\xD0", 4) + jpeg.mid(2);
}

}  // namespace

TEST(PictureLimits, TheHeaderDeclaresTheSize)
{
    const QByteArray realJpeg = Crafted::Encoded(Crafted::Solid(40, 30, qRgb(1, 2, 3)), "JPEG");
    const QByteArray realPng = Crafted::Encoded(Crafted::Solid(40, 30, qRgb(1, 2, 3)), "PNG");
    // 0xC2 is the start-of-frame marker of a progressive JPEG, which is why this row expects
    // progressive to be true.
    const QByteArray huge = Crafted::JpegDeclaring(24000, 24000, 0xC2);
    struct Case {
        // More than a label: a name containing "cut" makes the loop below expect incomplete, so
        // renaming a row can change what is tested.
        const char* name;
        QByteArray bytes;
        Format format;
        bool read;
        // 64 bits wide because a PNG side is four unsigned bytes: the -1 below must come back as
        // 4294967295, not as a negative number that would pass an upper limit.
        int64_t width, height;
        bool progressive;
    };
    // The PNG cut at 20 bytes ends between the sides: 8 bytes of signature, 4 of length and 4 of
    // chunk type put the width at bytes 16 to 19 and the height at 20 to 23. A wrong signature or
    // a zero side is final, so those rows expect incomplete to be false.
    const Case cases[] = {
        {"real JPEG", realJpeg, Format::Jpeg, true, 40, 30, false},
        {"real PNG", realPng, Format::Png, true, 40, 30, false},
        {"JPEG declaring 24000 x 24000, progressive", huge, Format::Jpeg, true, 24000, 24000, true},
        {"PNG declaring 5600 x 5600", Crafted::PngDeclaring(5600, 5600), Format::Png, true, 5600, 5600, false},
        {"PNG declaring 2^32-1", Crafted::PngDeclaring(-1, 7), Format::Png, true, 4294967295LL, 7, false},
        {"segments before the frame", withSegmentsBeforeTheFrame(realJpeg), Format::Jpeg, true, 40, 30, false},
        {"JPEG read as PNG", realJpeg, Format::Png, false, 0, 0, false},
        {"PNG read as JPEG", realPng, Format::Jpeg, false, 0, 0, false},
        {"empty", QByteArray(), Format::Jpeg, false, 0, 0, false},
        {"JPEG cut inside its header", realJpeg.left(100), Format::Jpeg, false, 0, 0, false},
        {"PNG cut inside its header", realPng.left(20), Format::Png, false, 0, 0, false},
        {"JPEG declaring no width", Crafted::JpegDeclaring(0, 30), Format::Jpeg, false, 0, 0, false},
        {"PNG declaring no height", Crafted::PngDeclaring(30, 0), Format::Png, false, 0, 0, false},
        {"text", QByteArray("not a picture at all"), Format::Jpeg, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureLimits::Declared d = PictureLimits::Read(bytesOf(c.bytes), c.format);
        EXPECT_EQ(d.read, c.read);
        // Cut short, the header may still read from more of the file.
        EXPECT_EQ(d.incomplete, QByteArray(c.name).contains("cut") || c.bytes.isEmpty());
        // The zeros in the rows that do not read are placeholders and are not compared.
        if (!c.read)
            continue;
        EXPECT_EQ(d.width, c.width);
        EXPECT_EQ(d.height, c.height);
        EXPECT_EQ(d.progressive, c.progressive);
    }
}

TEST(PictureLimits, EachUseHasItsLimitPerSide)
{
    struct Case {
        int64_t width, height;
        Use use;
        bool fits;
    };
    // The limit is inclusive and holds for each side, not for the area: 8193 x 100 is refused
    // although it has far fewer pixels than 8192 x 8192, which fits.
    const Case cases[] = {
        {8192, 8192, Use::Background, true},  {8193, 100, Use::Background, false},
        {100, 8193, Use::Background, false},  {8000, 6000, Use::Background, true},
        {1024, 1024, Use::Frame, true},       {1025, 16, Use::Frame, false},
        {16, 1025, Use::Frame, false},        {24000, 24000, Use::Background, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(PictureLimits::Fits({true, c.width, c.height, false, false}, c.use), c.fits);
    }
    // A default Declared has to be refused for not having been read; compared by its sides alone
    // it could pass as a very small picture.
    EXPECT_FALSE(PictureLimits::Fits({}, Use::Background)) << "a header that does not read never fits";
    // The text comes without the program's prefix, which the loader test below expects in front of
    // it on stderr.
    EXPECT_EQ(PictureLimits::RefusalText("/a/hgr01.jpg", {true, 24000, 24000, true, false}, Use::Background),
              "picture /a/hgr01.jpg is left out: it declares 24000 x 24000 pixels, more than the 8192 x 8192 a "
              "background may have");
}

// A file above the limit is refused before it is decoded, with one line
// naming it; one at the limit is decoded.
TEST(PictureLimits, TheLoadersRefuseAFileAboveTheLimitAndNameIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Checked with EXPECT because ASSERT returns without a value and cannot be used in a lambda
    // that returns the path. The QFile closes as the lambda ends, so the bytes are on disk before
    // a loader opens the file.
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(name);
    };
    const QString hugeFrame = put("huge.png", Crafted::PngDeclaring(5600, 5600));
    const QString hugeBackground = put("huge.jpg", Crafted::JpegDeclaring(24000, 24000, 0xC2));
    const QString atLimit = put("limit.png", Crafted::Encoded(Crafted::Solid(1024, 1024, qRgb(0, 9, 0)), "PNG"));
    // One pixel too wide for a frame but well within a background's limit, so its refusal shows
    // that the PNG loader applies the frame limit.
    const QString backgroundAsFrame = put("wide.png", Crafted::Encoded(Crafted::Solid(1025, 2, qRgb(0, 9, 0)), "PNG"));
    // Headers far into the file, behind 120 KB of camera segments.
    const QString farJpeg =
        put("far.jpg", withSegmentsBeforeTheFrame(Crafted::Encoded(Crafted::Solid(40, 30, qRgb(0, 9, 0)), "JPEG"), 2,
                                                  60000));
    // Two segments of 60004 bytes come before the frame header. Only the width is above the limit,
    // and the refusal can name 9000 x 10 only if the header was found that far in.
    const QString farHuge = put("farhuge.jpg", withSegmentsBeforeTheFrame(Crafted::JpegDeclaring(9000, 10), 2, 60000));

    // Capturing starts before the first load and ends after the last, so the lines of all six
    // loads are collected together.
    testing::internal::CaptureStderr();
    // A null image could also come from a failed decode; the captured text is what tells a refusal
    // apart. The order of these calls is the order of the expected lines.
    EXPECT_TRUE(ImageConvert::LoadPngFile(hugeFrame).isNull());
    EXPECT_TRUE(ImageConvert::LoadJpegFile(hugeBackground).isNull());
    EXPECT_TRUE(ImageConvert::LoadPngFile(backgroundAsFrame).isNull());
    EXPECT_EQ(ImageConvert::LoadPngFile(atLimit).size(), QSize(1024, 1024));
    EXPECT_EQ(ImageConvert::LoadJpegFile(farJpeg).size(), QSize(40, 30));
    EXPECT_TRUE(ImageConvert::LoadJpegFile(farHuge).isNull());
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    // Comparing the whole list also proves that the two accepted files print nothing. Skipping
    // empty parts drops the piece after the final newline.
    EXPECT_EQ(said.split('\n', Qt::SkipEmptyParts),
              QStringList({"Siravel 4: picture " + hugeFrame +
                               " is left out: it declares 5600 x 5600 pixels, more than the 1024 x 1024 a stimulus "
                               "frame may have",
                           "Siravel 4: picture " + hugeBackground +
                               " is left out: it declares 24000 x 24000 pixels, more than the 8192 x 8192 a "
                               "background may have",
                           "Siravel 4: picture " + backgroundAsFrame +
                               " is left out: it declares 1025 x 2 pixels, more than the 1024 x 1024 a stimulus "
                               "frame may have",
                           "Siravel 4: picture " + farHuge +
                               " is left out: it declares 9000 x 10 pixels, more than the 8192 x 8192 a "
                               "background may have"}));
}
