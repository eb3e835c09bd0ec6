/*
 * Fills the shared particles list with effects that burst from one point. A burst draws values
 * from _random, lets launched turn an angle and a speed into a velocity, adds looks and lifetime,
 * and appends the result. _popBalloon picks the burst that follows a pop, _triggerStageVictory
 * reuses the confetti, and update later ages the particles and drops them. The same _random also
 * places balloons and rolls bonuses, so adding or reordering a draw here shifts the results of
 * later draws there.
 */
#include "game_state.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// The last colour has alpha 0xB3, so about 70% opaque (179 of 255); the others are fully opaque.
constexpr Argb kWaterPalette[5] = {0xFF00B0FF, 0xFF40C4FF, 0xFF80D8FF, 0xFF00E5FF, 0xB3FFFFFF};
constexpr Argb kCandyPalette[6] = {0xFFFF4081, 0xFFFF9100, 0xFFFFEA00, 0xFF00E676, 0xFF7C4DFF, 0xFF00E5FF};

double uniform(RandomSource& random, double a, double b)
{
    return a + (b - a) * random.nextDouble();
}

// y grows downward on screen, so subtracting `lift` biases the burst upward. With s = 5, theta =
// pi/2 and lift = 1.5, a particle thrown straight down starts at vy = 3.5 instead of 5.
Particle launched(double x, double y, double theta, double s, double lift, ParticleType type)
{
    Particle p;
    p.x = x;
    p.y = y;
    p.vx = s * std::cos(theta);
    p.vy = s * std::sin(theta) - lift;
    p.type = type;
    return p;
}

}  // namespace

// Each burst draws its count first, then every particle's values in a fixed order.

void GameState::_createConfetti(Argb color, double x, double y)
{
    const int count = 14 + _random->nextInt(6);
    for (int i = 0; i < count; ++i) {
        const double theta = uniform(*_random, 0, 2 * kPi);
        const double s = uniform(*_random, 1, 5);
        Particle p = launched(x, y, theta, s, 1.5, ParticleType::confetti);
        p.color = color;
        p.size = uniform(*_random, 3, 6);
        p.maxLife = uniform(*_random, 0.5, 0.9);
        p.rotation = uniform(*_random, 0, 2 * kPi);
        p.rotationSpeed = uniform(*_random, -3, 3);
        particles.push_back(p);
    }
}

void GameState::_createWaterSplash(double x, double y)
{
    const int count = 24 + _random->nextInt(10);
    for (int i = 0; i < count; ++i) {
        const double theta = uniform(*_random, 0, 2 * kPi);
        const double s = uniform(*_random, 1.5, 6.5);
        Particle p = launched(x, y, theta, s, 2.5, ParticleType::waterDrop);
        // The bound passed to nextInt must match the palette's length, or the index could run past
        // its end or miss colours.
        p.color = kWaterPalette[_random->nextInt(5)];
        p.size = uniform(*_random, 3.5, 8);
        p.maxLife = uniform(*_random, 0.9, 1.4);
        particles.push_back(p);
    }
}

void GameState::_createCandyBurst(double x, double y)
{
    const int count = 12 + _random->nextInt(6);
    for (int i = 0; i < count; ++i) {
        // These angles have a negative sine, so candy starts upward in a fan instead of a full
        // circle. Even the slowest, flattest throw has vy = 2 * sin(-0.1 pi) - 1.5, about -2.1.
        const double theta = uniform(*_random, -0.9 * kPi, -0.1 * kPi);
        const double s = uniform(*_random, 2, 6.5);
        Particle p = launched(x, y, theta, s, 1.5, ParticleType::candy);
        p.color = kCandyPalette[_random->nextInt(6)];
        p.size = uniform(*_random, 7, 11);
        p.maxLife = uniform(*_random, 1.1, 1.7);
        p.rotation = uniform(*_random, 0, 2 * kPi);
        p.rotationSpeed = uniform(*_random, -4, 4);
        particles.push_back(p);
    }
}

void GameState::_createBubbleBurst(double x, double y)
{
    const int count = 14 + _random->nextInt(6);
    for (int i = 0; i < count; ++i) {
        const double theta = uniform(*_random, 0, 2 * kPi);
        const double s = uniform(*_random, 1, 4);
        Particle p = launched(x, y, theta, s, 2.0, ParticleType::bubble);
        p.color = 0xFF80D8FF;
        p.size = uniform(*_random, 7, 12);
        p.maxLife = uniform(*_random, 1.3, 2.0);
        particles.push_back(p);
    }
}

void GameState::_createStarShower(double x, double y)
{
    const int count = 16 + _random->nextInt(8);
    for (int i = 0; i < count; ++i) {
        const double theta = uniform(*_random, 0, 2 * kPi);
        const double s = uniform(*_random, 1.5, 5.5);
        Particle p = launched(x, y, theta, s, 1.8, ParticleType::star);
        p.color = 0xFFFFD700;
        p.size = uniform(*_random, 6, 9.5);
        p.maxLife = uniform(*_random, 1.0, 1.5);
        p.rotation = uniform(*_random, 0, 2 * kPi);
        p.rotationSpeed = uniform(*_random, -2, 2);
        particles.push_back(p);
    }
}
