#include "frost_blur.h"

#include <gtest/gtest.h>

namespace {

QImage filled(QSize size, QRgb premultiplied)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(premultiplied);
    return image;
}

struct ShrinkCase {
    const char* name;
    QSize part;
    QSize reduced;
    QRgb corner;  // the last reduced pixel
};

class FrostShrinkTest : public ::testing::TestWithParam<ShrinkCase> {};

// Each reduced pixel is its block's mean; a block hanging over the part's
// edge counts what is missing as transparent, as a copy of the scene
// reaching past the scene reads.
TEST_P(FrostShrinkTest, AveragesBlocksAndCountsMissingPixelsAsTransparent)
{
    const QImage shrunk = FrostBlur::shrink(filled(GetParam().part, 0xFF804020), GetParam().reduced, 4);
    ASSERT_EQ(shrunk.size(), GetParam().reduced);
    EXPECT_EQ(shrunk.pixel(0, 0), 0xFF804020u);
    EXPECT_EQ(shrunk.pixel(shrunk.width() - 1, shrunk.height() - 1), GetParam().corner);
}

INSTANTIATE_TEST_SUITE_P(Parts, FrostShrinkTest,
                         ::testing::Values(ShrinkCase{"whole_blocks", {16, 8}, {4, 2}, 0xFF804020u},
                                           // 2 of 4 columns and 1 of 4 rows: an eighth of the block.
                                           ShrinkCase{"ragged_edge", {14, 5}, {4, 2}, 0x20100804u}),
                         [](const auto& info) { return std::string(info.param.name); });

// A flat picture stays flat to its edges (the taps' weights sum to one and
// reads past an edge take the edge pixel); the second pass darkens colours
// but not coverage; a bright line spreads evenly both ways.
TEST(FrostBlurTest, KeepsFlatPicturesFlatDarkensAndSpreadsEvenly)
{
    QImage flat = filled({23, 11}, 0xFF6040C0);
    FrostBlur::blur(flat, FrostBlur::stepFor(32), 1.0);
    EXPECT_EQ(flat, filled({23, 11}, 0xFF6040C0));

    QImage shaded = filled({9, 9}, 0xFF6040C0);
    FrostBlur::blur(shaded, FrostBlur::stepFor(20), 0.5);
    EXPECT_EQ(shaded.pixel(4, 4), 0xFF302060u);

    QImage line = filled({41, 3}, 0xFF000000);
    for (int y = 0; y < 3; ++y)
        line.setPixel(20, y, 0xFFFFFFFF);
    FrostBlur::blur(line, 1.0, 1.0);
    EXPECT_LT(qRed(line.pixel(20, 1)), 255);
    EXPECT_GT(qRed(line.pixel(25, 1)), 0);
    for (int d = 1; d < 10; ++d)
        EXPECT_EQ(line.pixel(20 - d, 1), line.pixel(20 + d, 1)) << d;
}

}  // namespace
