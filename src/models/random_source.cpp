/*
 * Draws the game's random numbers from one 64-bit engine per object; a given seed repeats its
 * sequence, the default constructor seeds from the system.
 */
#include "random_source.h"

SystemRandom::SystemRandom()
{
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    _engine.seed(seed);
}

SystemRandom::SystemRandom(std::uint64_t seed) : _engine(seed) {}

double SystemRandom::nextDouble()
{
    // 53 random bits give every representable double in [0, 1) on the grid 2^-53.
    return double(_engine() >> 11) * 0x1.0p-53;
}

int SystemRandom::nextInt(int n)
{
    // Returns without using a draw; the distribution below needs an upper bound of at least 0.
    if (n <= 1)
        return 0;
    std::uniform_int_distribution<int> dist(0, n - 1);
    return dist(_engine);
}

RandomFactory systemRandomFactory()
{
    return [] { return std::make_unique<SystemRandom>(); };
}
