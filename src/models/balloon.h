#pragma once

#include "game_types.h"

#include <cmath>

class RandomSource;

struct Balloon {
    double x = 0;  // base centre; drawn and hit at wobbledX()
    double y = 0;
    BalloonType type = BalloonType::normal;
    Argb color = 0;
    double radius = 0;
    double speed = 0;  // pixels per 1/60 s
    double wobbleSpeed = 0;  // radians per second
    double wobbleAmplitude = 0;
    double wobblePhase = 0;
    bool isPopped = false;
    double popAge = 0;
    qint64 points = 0;

    // The balloon's effective centre for drawing, hits, blasts, texts and bursts.
    double wobbledX() const { return x + std::sin(wobblePhase) * wobbleAmplitude; }

    // A new balloon of random kind at (x, y), drawing u1, u2, u3, then u4 for the
    // special kinds or a palette index for the normal kind, then u5, u6, u7.
    static Balloon create(double speedMultiplier, double x, double y, RandomSource& random);
    // The same with a freshly seeded generator of its own.
    static Balloon create(double speedMultiplier, double x, double y);
};

inline constexpr Argb kNormalBalloonPalette[5] = {0xFFFF3D00, 0xFF00E676, 0xFF2979FF, 0xFFD500F9, 0xFFFFEA00};
