/*
 * Pins down single update() steps of arrows and particles with numbers worked out by hand. In
 * both, the position moves with the velocity from before the step, and only then does the velocity
 * change, so swapping the two would alter each expected position. The particle tests also cover
 * the end of life, where update() returns false to report a dead particle.
 */
#include "arrow.h"
#include "particle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ArrowTest, MovesWithTheOldVelocityThenAccelerates)
{
    // x = 10 + 100 * 0.5 = 60, y = 20 - 200 * 0.5 = -80, then vy = -200 + 580 * 0.5 = 90. The
    // angle follows the new vy.
    Arrow a{10, 20, 100, -200, 0, true, ToyShooterType::carnivalDart};
    a.update(0.5, 580);
    EXPECT_DOUBLE_EQ(a.x, 60);
    EXPECT_DOUBLE_EQ(a.y, -80);
    EXPECT_DOUBLE_EQ(a.vy, 90);
    EXPECT_DOUBLE_EQ(a.angle, std::atan2(90.0, 100.0));
}

TEST(ArrowTest, InactiveArrowIsLeftExactlyAsItIs)
{
    // The angle 1.25 does not match the direction of this velocity, so even an angle that was
    // merely worked out again would show.
    Arrow a{10, 20, 100, -200, 1.25, false, ToyShooterType::safetyBow};
    a.update(0.5, 580);
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.y, 20);
    EXPECT_EQ(a.vy, -200);
    EXPECT_EQ(a.angle, 1.25);
}

// Position, rotation and life stay at their defaults, which the tests expect to be zero. With
// maxLife 1, the opacity after one step is simply 1 - dt.
Particle particleOf(ParticleType type)
{
    Particle p;
    p.vx = 1;
    p.vy = 2;
    p.maxLife = 1;
    p.rotationSpeed = 2;
    p.type = type;
    return p;
}

struct VelocityCase {
    const char* name;
    friend void PrintTo(const VelocityCase& c, std::ostream* os) { *os << c.name; }
    ParticleType type;
    double dt;
    double expectedVx;
    double expectedVy;
};

// Gravity 600: others gain 600/60*dt, water drops 1.25 times that; bubbles a
// fixed -0.06 and x0.98 whatever dt is.
const VelocityCase kVelocityCases[] = {
    {"confetti", ParticleType::confetti, 0.5, 1, 2 + 5},
    {"star", ParticleType::star, 0.5, 1, 2 + 5},
    {"candy", ParticleType::candy, 0.25, 1, 2 + 2.5},
    {"water_drop", ParticleType::waterDrop, 0.5, 1, 2 + 6.25},
    {"bubble_fast_frame", ParticleType::bubble, 0.01, 0.98, 2 - 0.06},
    {"bubble_slow_frame", ParticleType::bubble, 0.5, 0.98, 2 - 0.06},
};

class ParticleVelocityTest : public ::testing::TestWithParam<VelocityCase> {};

TEST_P(ParticleVelocityTest, StepsByKind)
{
    const VelocityCase& c = GetParam();
    Particle p = particleOf(c.type);
    EXPECT_TRUE(p.update(c.dt, 600));
    // Velocities count per sixtieth of a second, hence the 60: with dt 0.5, x becomes 30 and y
    // becomes 60.
    EXPECT_DOUBLE_EQ(p.x, 1 * 60 * c.dt);
    EXPECT_DOUBLE_EQ(p.y, 2 * 60 * c.dt);
    EXPECT_DOUBLE_EQ(p.vx, c.expectedVx);
    EXPECT_DOUBLE_EQ(p.vy, c.expectedVy);
    EXPECT_DOUBLE_EQ(p.rotation, 2 * c.dt);
    EXPECT_DOUBLE_EQ(p.opacity, 1 - c.dt);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ParticleVelocityTest, ::testing::ValuesIn(kVelocityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleTest, LifeReachingMaxLifeExactlyIsDeadAndInvisible)
{
    Particle p = particleOf(ParticleType::confetti);
    p.maxLife = 0.5;
    // 0.25 and 0.5 are exact in binary, so the second step lands precisely on maxLife.
    EXPECT_TRUE(p.update(0.25, 0));
    EXPECT_FALSE(p.update(0.25, 0));
    EXPECT_EQ(p.opacity, 0);
}

TEST(ParticleTest, NaNLifeCountsAsDead)
{
    Particle p = particleOf(ParticleType::star);
    p.life = std::numeric_limits<double>::quiet_NaN();
    // NaN compares false with everything, so update() has to ask whether life is still below
    // maxLife; asking whether it has passed maxLife would keep this particle alive.
    EXPECT_FALSE(p.update(0.1, 0));
}

}  // namespace
