#include "window/PanelScaling.h"
#include "assets/SettingsPreview.h"
#include "assets/ImageConvert.h"
#include "widgets/TPictureBox.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

struct ScaleCase {
    int clientW, clientH;
    int expectedM;  // 0: not scaled
};

TEST(PanelScaling, MultiplierForClientSizes)
{
    const ScaleCase cases[] = {
        {1920, 1080, 132},  // the height decides: 1080 / 776 * 0.95
        {1078, 776, 95},    // the design size itself
        {1280, 720, 88},
        {3840, 2160, 264},
        {8000, 2716, 332},  // exactly 332.5: the half goes to the even neighbour
        {2156, 776, 95},    // a wide screen: still the height
        {114, 5000, 10},    // just above the 0.1 limit
        {113, 5000, 0},     // 0.0996: left unscaled
        {101, 71, 0},
        {0, 0, 0},
    };
    for (const ScaleCase& c : cases)
        EXPECT_EQ(PanelScaling::ScaleMultiplier(c.clientW, c.clientH, 1078, 776), c.expectedM)
            << c.clientW << " x " << c.clientH;
}

TEST(PanelScaling, NoMultiplierWithoutDesignSize)
{
    EXPECT_EQ(PanelScaling::ScaleMultiplier(1920, 1080, 0, 776), 0);
    EXPECT_EQ(PanelScaling::ScaleMultiplier(1920, 1080, 1078, -1), 0);
}

TEST(PanelScaling, ScaledRoundsToNearest)
{
    EXPECT_EQ(PanelScaling::Scaled(1078, 132), 1423);  // 1422.96
    EXPECT_EQ(PanelScaling::Scaled(776, 132), 1024);   // 1024.32
    EXPECT_EQ(PanelScaling::Scaled(50, 95), 48);       // 47.5 goes up
    EXPECT_EQ(PanelScaling::Scaled(-6, 132), -8);      // -7.92
    EXPECT_EQ(PanelScaling::Scaled(0, 132), 0);
}

TEST(PanelScaling, CentringTruncatesTowardZero)
{
    EXPECT_EQ(PanelScaling::CentredPos(1920, 1080, 1423, 1024), QPoint(248, 28));
    // A panel larger than the window overhangs on both sides; an odd
    // difference is truncated toward zero, not floored.
    EXPECT_EQ(PanelScaling::CentredPos(101, 71, 1078, 776), QPoint(-488, -352));
    EXPECT_EQ(PanelScaling::CentredPos(1079, 777, 1078, 776), QPoint(0, 0));
}

struct FitCase {
    QSize box, picture;
    QRect expected;
};

TEST(SettingsPreview, FitIsCentredProportionalAndShrinkOnly)
{
    const FitCase cases[] = {
        {{305, 217}, {800, 600}, {8, 0, 289, 217}},     // wide, limited by the height
        {{305, 217}, {1920, 1080}, {0, 23, 305, 171}},  // wide, limited by the width
        {{153, 137}, {64, 64}, {44, 36, 64, 64}},       // fits: own size
        {{153, 137}, {153, 137}, {0, 0, 153, 137}},     // exactly the box
        {{153, 137}, {100, 400}, {59, 0, 34, 137}},     // tall: height first, width truncated
        {{153, 137}, {200, 2000}, {70, 0, 13, 137}},
        {{100, 100}, {50, 300}, {42, 0, 16, 100}},
        {{20, 100}, {50, 100}, {0, 30, 20, 40}},        // tall, but then still too wide
        {{100, 100}, {300, 300}, {0, 0, 100, 100}},     // square counts as tall
        {{100, 50}, {120, 40}, {0, 8, 100, 33}},        // only wider than the box
        {{305, 217}, {0, 0}, {}},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(SettingsPreview::FitRect(c.box, c.picture), c.expected)
            << c.picture.width() << " x " << c.picture.height() << " in " << c.box.width() << " x "
            << c.box.height();
}

// A box shows an opaque picture in the picture's own pixels, not in a copy
// (a background's preview is some megabytes); a picture with transparent
// parts in straight colour. Either stays as it was when its source changes.
TEST(SettingsPreview, ABoxSharesAnOpaquePicturesPixelsAndKeepsItsOwnPicture)
{
    QImage opaque(2, 1, QImage::Format_RGB32);
    opaque.setPixel(0, 0, qRgb(200, 100, 50));
    opaque.setPixel(1, 0, qRgb(1, 2, 3));
    QImage frame(2, 1, QImage::Format_ARGB32);
    frame.setPixel(0, 0, qRgba(200, 100, 50, 255));
    frame.setPixel(1, 0, qRgba(255, 255, 255, 128));
    for (const QImage& source : {opaque, frame}) {
        const ISkImage picture = ImageConvert::BitmapToSkImage(source);
        TPictureBox box(TPictureBox::Mode::CenterProportional);
        box.SetPicture(SettingsPreview::BoxPicture(picture));
        const QImage& shown = box.Picture();
        EXPECT_EQ(shown.constBits() == picture->image().constBits(), !source.hasAlphaChannel())
            << "shared only when opaque";
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(shown.pixel(x, 0), source.pixel(x, 0)) << x;
        QImage written = picture->image();
        written.fill(Qt::black);
        EXPECT_EQ(shown.pixel(0, 0), source.pixel(0, 0)) << "the box keeps the picture it was given";
    }
}

}  // namespace
