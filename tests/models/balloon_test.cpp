/*
 * Checks how Balloon::create turns random draws into a balloon. A ScriptedRandom feeds known
 * values in a fixed order, so each field can be traced to its draw, and adding, dropping or
 * swapping a draw shifts all that follow. The first draw picks the kind and the last three set the
 * wobble. One test uses the default random source instead and checks ranges only.
 */
#include "balloon.h"
#include "support/qt_printers.h"
#include "support/scripted_random.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

struct KindCase {
    const char* name;
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
    double u1;
    BalloonType type;
    Argb color;
    double radius;
    double speedAtU4Half;  // speed with u4 = 0.5 and multiplier 2
    qint64 points;
};

// u1 sits on each threshold: every test is a strict "less than".
const KindCase kKindCases[] = {
    {"heart_below_005", 0.0499, BalloonType::heart, 0xFFFF5277, 28, (2.0 + 0.75) * 2, 15},
    {"freeze_at_005", 0.05, BalloonType::freeze, 0xFF40C4FF, 26, (1.8 + 0.6) * 2, 15},
    {"bomb_at_012", 0.12, BalloonType::bomb, 0xFF212121, 32, (1.2 + 0.75) * 2, -20},
    {"golden_at_022", 0.22, BalloonType::golden, 0xFFFFD700, 22, (3.5 + 1.25) * 2, 50},
};

class BalloonKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(BalloonKindTest, SpecialKindsTakeTheirFixedValuesAndDrawU4)
{
    const KindCase& c = GetParam();
    // u1, u2, u3, u4, u5, u6, u7
    ScriptedRandom random({c.u1, 0.9, 0.9, 0.5, 0.5, 0.5, 0.25});
    const Balloon b = Balloon::create(2.0, 100, 200, random);
    EXPECT_EQ(b.type, c.type);
    EXPECT_EQ(b.color, c.color);
    EXPECT_DOUBLE_EQ(b.radius, c.radius);
    EXPECT_DOUBLE_EQ(b.speed, c.speedAtU4Half);
    EXPECT_EQ(b.points, c.points);
    // Wobble speed is 1 + 0.5 * 2 = 2, amplitude 15 + 0.5 * 15 = 22.5 and phase a quarter of a
    // full turn.
    EXPECT_DOUBLE_EQ(b.wobbleSpeed, 2.0);
    EXPECT_DOUBLE_EQ(b.wobbleAmplitude, 22.5);
    EXPECT_DOUBLE_EQ(b.wobblePhase, std::numbers::pi / 2);
    EXPECT_EQ(random.draws(), 7);
    // Seven draws with nothing left over: special kinds use up as many values as normal ones.
    EXPECT_TRUE(random.scriptUsedUp());
    EXPECT_FALSE(b.isPopped);
    EXPECT_EQ(b.popAge, 0);
    EXPECT_EQ(b.x, 100);
    EXPECT_EQ(b.y, 200);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, BalloonKindTest, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BalloonTest, NormalKindUsesU2U3AndAPaletteIndex)
{
    for (int index = 0; index < 5; ++index) {
        // u1 = 0.32 is the first normal value; the index replaces u4.
        ScriptedRandom random({0.32, 0.5, 0.25, double(index), 0.0, 0.0, 0.0});
        const Balloon b = Balloon::create(1.5, 0, 0, random);
        EXPECT_EQ(b.type, BalloonType::normal);
        // The fourth scripted value is the palette index itself, 0 to 4, so the loop visits five
        // entries.
        EXPECT_EQ(b.color, kNormalBalloonPalette[index]);
        EXPECT_DOUBLE_EQ(b.radius, 30);
        EXPECT_DOUBLE_EQ(b.speed, (1.5 + 0.5) * 1.5);
        EXPECT_EQ(b.points, 10);
        EXPECT_DOUBLE_EQ(b.wobbleSpeed, 1);
        EXPECT_DOUBLE_EQ(b.wobbleAmplitude, 15);
        EXPECT_DOUBLE_EQ(b.wobblePhase, 0);
    }
}

TEST(BalloonTest, WobbledXIsTheDrawnAndHitCentre)
{
    Balloon b;
    b.x = 100;
    b.wobbleAmplitude = 20;
    b.wobblePhase = std::numbers::pi / 2;
    // The sine of pi/2 is 1, so the full amplitude is added: 100 + 20 = 120.
    EXPECT_DOUBLE_EQ(b.wobbledX(), 120);
    b.wobbleAmplitude = 0;
    EXPECT_DOUBLE_EQ(b.wobbledX(), 100);
}

TEST(BalloonTest, UnscriptedCreateStaysInRange)
{
    for (int i = 0; i < 2000; ++i) {
        const Balloon b = Balloon::create(1.0, 50, 60);
        // With multiplier 1 the slowest balloon is a bomb at 1.2 and the fastest a golden one just
        // below 3.5 + 2.5 = 6.0, never reached because a draw stays below 1.
        EXPECT_GE(b.speed, 1.2);
        EXPECT_LT(b.speed, 6.0);
        EXPECT_GE(b.wobbleSpeed, 1);
        EXPECT_LT(b.wobbleSpeed, 3);
        EXPECT_GE(b.wobbleAmplitude, 15);
        EXPECT_LT(b.wobbleAmplitude, 30);
        EXPECT_GE(b.wobblePhase, 0);
        EXPECT_LT(b.wobblePhase, 2 * std::numbers::pi);
    }
}

}  // namespace
