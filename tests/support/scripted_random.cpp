/*
 * Serves draws from the front of a queue and turns to a seeded generator once it is empty. Doubles
 * and integers share the one queue, so a script must list its values in the order the code under
 * test draws them.
 */
#include "support/scripted_random.h"

#include <algorithm>
#include <memory>

ScriptedRandom::ScriptedRandom(std::vector<double> script, std::uint64_t seed)
    : _script(script.begin(), script.end()), _fallback(seed)
{
}

double ScriptedRandom::nextDouble()
{
    ++_draws;
    if (_script.empty())
        return _fallback.nextDouble();
    const double value = _script.front();
    _script.pop_front();
    return value;
}

int ScriptedRandom::nextInt(int n)
{
    ++_draws;
    if (_script.empty())
        return _fallback.nextInt(n);
    // The fraction is cut off and the result held in range: with n = 3, 5.9 gives 2 and -1 gives
    // 0.
    const int value = int(_script.front());
    _script.pop_front();
    return std::clamp(value, 0, std::max(0, n - 1));
}

void ScriptedRandom::push(std::vector<double> values)
{
    _script.insert(_script.end(), values.begin(), values.end());
}

RandomFactory scriptedFactory(std::vector<std::vector<double>> scripts)
{
    // Shared pointers, so copies of the factory use up one list and one seed.
    auto remaining = std::make_shared<std::deque<std::vector<double>>>(scripts.begin(), scripts.end());
    auto seed = std::make_shared<std::uint64_t>(100);
    return [remaining, seed]() -> std::unique_ptr<RandomSource> {
        std::vector<double> script;
        if (!remaining->empty()) {
            script = std::move(remaining->front());
            remaining->pop_front();
        }
        // The seed rises before use: the first source gets 101, the next 102.
        return std::make_unique<ScriptedRandom>(std::move(script), ++*seed);
    };
}
