#include "game_state_fixture.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Bursts are private; a pop with a scripted roll runs exactly one of them.
class BurstTest : public GameStateFixture {
protected:
    // Pops a balloon of `type` with the hit radius covering the arrow, with the
    // draws `script` queued for the model's generator.
    void popWithScript(BalloonType type, std::vector<double> script, Argb color = 0xFF123456)
    {
        GameState& s = open();
        s.setScreenSize({400, 800});
        s.startEndlessGame();
        s.lives = 3;
        Balloon b;
        b.x = 200;
        b.y = 300;
        b.type = type;
        b.color = color;
        b.radius = 25;
        b.points = 10;
        s.balloons.push_back(b);
        Arrow a{200, 300, 0, 0, 0, true, ToyShooterType::safetyBow};
        s.arrows.push_back(a);
        random->push(std::move(script));
        s.spawnTimer = -100;  // no spawn draws this frame
        s.update(0);
    }
};

struct BurstCase {
    const char* name;
    friend void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }
    BalloonType type;
    double roll;  // ignored by golden and freeze
    ParticleType particle;
    int countExtra;  // the count draw
    int expectedCount;
    std::vector<double> perParticle;  // one particle's draws
    double lift;
    Argb color;
    double size, maxLife, rotation, rotationSpeed;
};

// u = 0.5 everywhere except θ = 0.25 (a quarter of its range) and s = 0.5.
const BurstCase kBursts[] = {
    {"confetti", BalloonType::normal, 0.8, ParticleType::confetti, 5, 19, {0.25, 0.5, 0.5, 0.5, 0.5, 0.5}, 1.5,
     0xFF123456, 4.5, 0.7, kPi, 0},
    {"water_splash", BalloonType::normal, 0.3, ParticleType::waterDrop, 9, 33, {0.25, 0.5, 4, 0.5, 0.5}, 2.5,
     0xB3FFFFFF, 5.75, 1.15, 0, 0},
    {"candy", BalloonType::heart, 0.1, ParticleType::candy, 0, 12, {0.25, 0.5, 5, 0.5, 0.5, 0.5, 0.5}, 1.5, 0xFF00E5FF,
     9, 1.4, kPi, 0},
    {"bubbles_by_roll", BalloonType::bomb, 0.6, ParticleType::bubble, 3, 17, {0.25, 0.5, 0.5, 0.5}, 2.0, 0xFF80D8FF,
     9.5, 1.65, 0, 0},
    {"freeze_bubbles", BalloonType::freeze, 0.99, ParticleType::bubble, 0, 14, {0.25, 0.5, 0.5, 0.5}, 2.0, 0xFF80D8FF,
     9.5, 1.65, 0, 0},
    {"golden_stars", BalloonType::golden, 0.01, ParticleType::star, 7, 23, {0.25, 0.5, 0.5, 0.5, 0.5, 0.5}, 1.8,
     0xFFFFD700, 7.75, 1.25, kPi, 0},
};

class BurstKindTest : public BurstTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstKindTest, DrawsCountThenEachParticleInOrder)
{
    const BurstCase& c = GetParam();
    std::vector<double> script{c.roll, double(c.countExtra)};
    for (int i = 0; i < c.expectedCount; ++i)
        script.insert(script.end(), c.perParticle.begin(), c.perParticle.end());
    popWithScript(c.type, script);
    ASSERT_TRUE(random->scriptUsedUp());
    // The bomb blast and victory add none here: one burst only.
    ASSERT_EQ(int(state->particles.size()), c.expectedCount);
    const Particle& p = state->particles.front();
    EXPECT_EQ(p.type, c.particle);
    EXPECT_EQ(p.color, c.color);
    EXPECT_DOUBLE_EQ(p.size, c.size);
    EXPECT_DOUBLE_EQ(p.maxLife, c.maxLife);
    EXPECT_DOUBLE_EQ(p.rotation, c.rotation);
    EXPECT_DOUBLE_EQ(p.rotationSpeed, c.rotationSpeed);
    EXPECT_EQ(p.opacity, 1.0);
    EXPECT_EQ(p.life, 0);
    EXPECT_EQ(p.x, 200);
    EXPECT_EQ(p.y, 300);
    // vy carries the constant upward kick.
    const double speed = std::hypot(p.vx, p.vy + c.lift);
    EXPECT_GT(speed, 0);
    EXPECT_NEAR(std::atan2(p.vy + c.lift, p.vx),
                c.particle == ParticleType::candy ? -0.9 * kPi + 0.25 * 0.8 * kPi : 0.5 * kPi, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BurstKindTest, ::testing::ValuesIn(kBursts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BurstTest, CandyNeverLaunchesDownwardAndDropsAndBubblesNeverSpin)
{
    for (BalloonType type : {BalloonType::normal, BalloonType::heart, BalloonType::bomb}) {
        for (double roll : {0.1, 0.3, 0.6}) {
            popWithScript(type, {roll});
            for (const Particle& p : state->particles) {
                if (p.type == ParticleType::candy) {
                    EXPECT_LT(p.vy, 0);
                }
                if (p.type == ParticleType::waterDrop || p.type == ParticleType::bubble) {
                    EXPECT_EQ(p.rotation, 0);
                    EXPECT_EQ(p.rotationSpeed, 0);
                }
            }
        }
    }
}

}  // namespace
