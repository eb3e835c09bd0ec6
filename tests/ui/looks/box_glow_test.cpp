#include "box_glow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct BoxCase {
    const char* name;
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
    QSizeF size;
    qreal glowRadius, spread, cornerRadius;
    qreal reach;  // how far the glow reaches beyond the box
    bool fullInside;  // a small box's glow never reaches its full color
};

const BoxCase kBoxes[] = {
    {"menu_button", {250, 50}, 12, 0.15, 28, 40, true},
    {"menu_button_hovered", {250, 50}, 16, 0.15, 32, 48, true},
    {"legend_dot", {12, 12}, 4, 0, 10, 14, false},
    {"corner_rounder_than_the_box", {40, 20}, 5, 0, 100, 20, false},
};

// Returns success when alpha never rises from `from` to `to` along row `y`.
::testing::AssertionResult fades(const QImage& image, int y, int from, int to)
{
    const int step = to > from ? 1 : -1;
    int last = 256;
    for (int x = from; x != to; x += step) {
        const int alpha = qAlpha(image.pixel(x, y));
        if (alpha > last)
            return ::testing::AssertionFailure() << "alpha rises to " << alpha << " at x " << x;
        last = alpha;
    }
    return ::testing::AssertionSuccess();
}

class BoxGlowTest : public ::testing::TestWithParam<BoxCase> {};

// Strongest under the box's middle (full there unless the box is small), fading outwards evenly on both sides, gone at
// the corners of its reach.
TEST_P(BoxGlowTest, FallsOffAroundTheBox)
{
    const BoxCase& c = GetParam();
    const QColor color = QColor::fromRgbF(0.31f, 0.85f, 0.92f, 0.35f);
    EXPECT_DOUBLE_EQ(BoxGlow::reach(c.size, c.glowRadius, c.cornerRadius), c.reach);
    const QImage image = BoxGlow::glowImage(c.size, c.glowRadius, c.spread, c.cornerRadius, color);
    ASSERT_EQ(image.size(), QSize(int(std::ceil(c.size.width() + 2 * c.reach)),
                                  int(std::ceil(c.size.height() + 2 * c.reach))));
    const int midY = image.height() / 2;
    const QRgb middle = image.pixel(image.width() / 2, midY);
    if (c.fullInside)
        EXPECT_NEAR(qAlpha(middle), color.alpha(), 2);
    else
        EXPECT_GT(qAlpha(middle), color.alpha() / 2);
    EXPECT_TRUE(fades(image, midY, image.width() / 2, 0));
    EXPECT_TRUE(fades(image, midY, image.width() / 2, image.width()));
    for (int x = 0; x < image.width() / 2; ++x)
        EXPECT_EQ(qAlpha(image.pixel(x, midY)), qAlpha(image.pixel(image.width() - 1 - x, midY))) << "x " << x;
    EXPECT_LE(qAlpha(image.pixel(0, 0)), 1);
}

INSTANTIATE_TEST_SUITE_P(Looks, BoxGlowTest, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoxGlowNothing, ClearOrEmptyMakesNoPicture)
{
    EXPECT_TRUE(BoxGlow::glowImage({0, 0}, 0, 0, 0, Qt::white).isNull());
    EXPECT_TRUE(BoxGlow::glowImage({10, 10}, 4, 0, 4, Qt::transparent).isNull());
}

}  // namespace
