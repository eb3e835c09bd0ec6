#pragma once

#include "game_types.h"

struct Particle {
    double x = 0;
    double y = 0;
    double vx = 0;  // pixels per 1/60 s
    double vy = 0;
    double size = 0;
    Argb color = 0;
    double opacity = 1.0;
    double maxLife = 0;  // seconds
    double life = 0;
    ParticleType type = ParticleType::confetti;
    double rotation = 0;
    double rotationSpeed = 0;  // radians per second

    // Advances by dt seconds; returns true while the particle is still alive.
    // Bubbles change speed by fixed per-call amounts, not scaled by dt.
    bool update(double dt, double gravity);
};
