/*
 * Moves a projectile before gravity changes its velocity: with vy -600, gravity 580 and dt 0.1, y
 * changes by -60 and vy becomes -542.
 */
#include "arrow.h"

#include <cmath>

void Arrow::update(double dt, double gravity)
{
    if (!isActive)
        return;
    x += vx * dt;
    y += vy * dt;
    vy += gravity * dt;
    angle = std::atan2(vy, vx);
}
