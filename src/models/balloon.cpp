/*
 * Builds a balloon from a sequence of random draws: the first picks the kind, the next ones its
 * size and speed, the last three its sway. Each kind takes seven draws in total, so a scripted
 * source stays in step whichever kind comes out.
 */
#include "balloon.h"

#include "random_source.h"

#include <numbers>

Balloon Balloon::create(double speedMultiplier, double x, double y, RandomSource& random)
{
    // Separate statements fix the order of the draws. The special kinds leave u2 and u3 unused,
    // but they are still taken.
    const double u1 = random.nextDouble();
    const double u2 = random.nextDouble();
    const double u3 = random.nextDouble();
    const double m = speedMultiplier;

    Balloon b;
    b.x = x;
    b.y = y;
    // The limits are cumulative: 5% heart, 7% freeze, 10% bomb, 10% golden and the remaining 68%
    // normal. A u1 of 0.12 is already a bomb.
    if (u1 < 0.05) {
        const double u4 = random.nextDouble();
        b.type = BalloonType::heart;
        b.color = 0xFFFF5277;
        b.radius = 28;
        b.speed = (2.0 + 1.5 * u4) * m;
        b.points = 15;
    } else if (u1 < 0.12) {
        const double u4 = random.nextDouble();
        b.type = BalloonType::freeze;
        b.color = 0xFF40C4FF;
        b.radius = 26;
        b.speed = (1.8 + 1.2 * u4) * m;
        b.points = 15;
    } else if (u1 < 0.22) {
        const double u4 = random.nextDouble();
        b.type = BalloonType::bomb;
        b.color = 0xFF212121;
        b.radius = 32;
        b.speed = (1.2 + 1.5 * u4) * m;
        b.points = -20;
    } else if (u1 < 0.32) {
        const double u4 = random.nextDouble();
        b.type = BalloonType::golden;
        b.color = 0xFFFFD700;
        b.radius = 22;
        b.speed = (3.5 + 2.5 * u4) * m;
        b.points = 50;
    } else {
        const int index = random.nextInt(5);
        b.type = BalloonType::normal;
        b.color = kNormalBalloonPalette[index];
        b.radius = 25 + 10 * u2;
        // With m at 1 the speed runs from 1.5 up to just under 3.5.
        b.speed = (1.5 + 2.0 * u3) * m;
        b.points = 10;
    }
    const double u5 = random.nextDouble();
    const double u6 = random.nextDouble();
    const double u7 = random.nextDouble();
    b.wobbleSpeed = 1 + 2 * u5;
    b.wobbleAmplitude = 15 + 15 * u6;
    // A phase from the whole circle starts balloons at different points of their sway.
    b.wobblePhase = 2 * std::numbers::pi * u7;
    return b;
}

Balloon Balloon::create(double speedMultiplier, double x, double y)
{
    SystemRandom random;
    return create(speedMultiplier, x, y, random);
}
