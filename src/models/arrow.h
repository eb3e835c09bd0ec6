#pragma once

#include "game_types.h"

// A projectile in flight, whatever launcher fired it.
struct Arrow {
    double x = 0;
    double y = 0;
    double vx = 0;  // pixels per second
    double vy = 0;
    double angle = 0;  // atan2(vy, vx) after every step
    bool isActive = true;
    ToyShooterType shooterType = ToyShooterType::safetyBow;

    // Moves with the velocity from before the step, then accelerates downwards.
    // An inactive projectile is left exactly as it is.
    void update(double dt, double gravity);
};
