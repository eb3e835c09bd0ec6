/*
 * Moves a particle by its old velocity, changes that velocity by type, then fades it linearly over
 * its life.
 */
#include "particle.h"

#include <algorithm>

bool Particle::update(double dt, double gravity)
{
    x += vx * 60 * dt;
    y += vy * 60 * dt;
    switch (type) {
    case ParticleType::bubble:
        vy = vy - 0.06;
        vx = vx * 0.98;
        break;
    case ParticleType::waterDrop:
        // Gravity is per second squared but velocity is per 1/60 s, hence the division: gravity
        // 600 adds 10 per second before the 1.25 factor.
        vy += gravity * 1.25 / 60 * dt;
        break;
    default:
        vy += gravity / 60 * dt;
        break;
    }
    rotation += rotationSpeed * dt;
    life += dt;
    // The last step can take life past maxLife, which would make the opacity negative without the
    // clamp.
    opacity = std::max(0.0, 1 - life / maxLife);
    return life < maxLife;
}
