#pragma once

#include "random_source.h"

#include <deque>
#include <vector>

// Hands out scripted values in order, then values of a seeded generator.
// nextInt(n) takes the next scripted value as the integer itself.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> script = {}, std::uint64_t seed = 7);

    double nextDouble() override;
    int nextInt(int n) override;

    void push(std::vector<double> values);
    int draws() const { return _draws; }
    bool scriptUsedUp() const { return _script.empty(); }

private:
    std::deque<double> _script;
    SystemRandom _fallback;
    int _draws = 0;
};

// A factory handing out ScriptedRandoms, each with the next script of the list.
RandomFactory scriptedFactory(std::vector<std::vector<double>> scripts);
