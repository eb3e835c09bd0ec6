#pragma once

#include <functional>
#include <memory>
#include <random>

// Every random draw of the game goes through this interface so tests can
// script exact values.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform double in [0, 1).
    virtual double nextDouble() = 0;
    // Uniform integer in [0, n); n must be at least 1.
    virtual int nextInt(int n) = 0;
};

// The game's own generator: std::mt19937_64 seeded from std::random_device.
class SystemRandom final : public RandomSource {
public:
    SystemRandom();
    explicit SystemRandom(std::uint64_t seed);
    double nextDouble() override;
    int nextInt(int n) override;

private:
    std::mt19937_64 _engine;
};

using RandomFactory = std::function<std::unique_ptr<RandomSource>()>;

// Makes a freshly seeded SystemRandom each time.
RandomFactory systemRandomFactory();
