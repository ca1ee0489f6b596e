// Half-size levels of the shared picture type and the choice of level.

#include "engine/SkImage.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

// An opaque grey picture whose pixel (x, y) has the grey value values[y][x].
QImage Greys(const std::vector<std::vector<int>>& values)
{
    // The width comes from the first row alone, so there must be at least one row and the others
    // must be no shorter than it.
    QImage img(int(values[0].size()), int(values.size()), QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(values[y][x], values[y][x], values[y][x]));
    return img;
}

// Flattens a level row by row, in the order in which Case::level1 is written. Red alone is enough
// because the pictures from Greys have equal channels.
std::vector<int> GreysOf(const QImage& level)
{
    std::vector<int> out;
    for (int y = 0; y < level.height(); ++y)
        for (int x = 0; x < level.width(); ++x)
            out.push_back(qRed(level.pixel(x, y)));
    return out;
}

TEST(SkImageLevels, EverySourcePixelCountsAlsoAtOddSizes)
{
    struct Case {
        const char* what;
        std::vector<std::vector<int>> pixels;
        std::vector<int> level1;  // row by row
    };
    // Each expected value is the mean of its box. In the odd width case, five columns give two
    // boxes: (0 + 20) / 2 = 10, and (90 + 90 + 240) / 3 = 140, so the fifth column is not dropped.
    // In the 3x3 case, five pixels of 90 make 450, and 450 / 9 = 50.
    const Case cases[] = {
        {"even: 2x2 boxes", {{0, 40, 100, 100}, {80, 120, 100, 100}}, {60, 100}},
        {"odd width: the last box is three wide", {{0, 20, 90, 90, 240}, {0, 20, 90, 90, 240}}, {10, 140}},
        {"odd height: the last box is three high", {{30}, {0}, {90}}, {40}},
        {"3x3 halves to one pixel of all nine", {{0, 0, 90}, {0, 0, 90}, {90, 90, 90}}, {50}},
        {"one pixel wide", {{10}, {30}}, {20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ISkImage image = SkImage::Make(Greys(c.pixels), true);
        // Stops the test here if there is no level 1, since the next line reads it.
        ASSERT_GE(image->levelCount(), 2);
        EXPECT_EQ(GreysOf(image->level(1)), c.level1);
    }
}

TEST(SkImageLevels, ChainHalvesDownToOnePixel)
{
    // Halving rounds down but not below 1: 5x3, then 2x1, then 1x1, which makes three levels.
    QImage pic(5, 3, QImage::Format_ARGB32);
    pic.fill(0x80402010u);  // half transparent: stored premultiplied
    const ISkImage image = SkImage::Make(pic, true);
    ASSERT_EQ(image->levelCount(), 3);
    EXPECT_EQ(image->level(1).size(), QSize(2, 1));
    EXPECT_EQ(image->level(2).size(), QSize(1, 1));
    for (int i = 0; i < image->levelCount(); ++i) {
        EXPECT_EQ(image->level(i).format(), QImage::Format_ARGB32_Premultiplied);
        // In a picture of one colour every box averages to that same colour, so a difference here
        // would be a rounding or alpha error that grows down the chain.
        EXPECT_EQ(image->level(i).pixel(0, 0), image->image().pixel(0, 0)) << "level " << i;
    }
    EXPECT_EQ(SkImage::Make(pic)->levelCount(), 1);
}

TEST(SkImageLevels, LevelForPicksTheNearestShrink)
{
    QImage pic(64, 64, QImage::Format_ARGB32);
    pic.fill(0xFF000000u);
    const ISkImage image = SkImage::Make(pic, true);  // 64, 32, 16, 8, 4, 2, 1
    struct Case {
        double w, h;
        int width;  // of the chosen level
    };
    // The switch lies at the geometric middle between two levels. 64 / 46 = 1.39 is below 1.41 and
    // keeps 64, while 64 / 45 = 1.42 takes 32. Likewise 64 / 22 = 2.91 is above 2.83 and takes 16.
    // A shrink beyond the chain ends at the 1 pixel level, and a size of zero or less gives the
    // full picture.
    const Case cases[] = {
        {64, 64, 64},  {200, 10, 64}, {46, 46, 64},  // not shrunk, or by less than 2^0.5
        {45, 45, 32},  {32, 32, 32},  {23, 23, 32},  // shrink 2.78: nearer 2 than 4
        {22, 22, 16},  {16, 16, 16},  {64, 16, 64},  // the axis shrunk least decides
        {0.25, 0.25, 1}, {0, 5, 64},  {-3, -3, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(image->levelFor(c.w, c.h).width(), c.width);
    }
    EXPECT_EQ(SkImage::Make(pic)->levelFor(8, 8).width(), 64) << "a picture without levels";
}

}  // namespace
