#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Every effect peaks here, leaving room for a few to overlap before the mixer
// has to limit them.
constexpr float kPeak = 0.6f;
// A short fade at the end of each note so a cut-off tail never clicks.
constexpr double kTailFade = 0.005;

// Fixed-seed white noise: a "random" whoosh that is the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed) {}
    double next()
    {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return double(_state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t _state;
};

struct Canvas {
    std::vector<double> samples;
    int rate;

    Canvas(double seconds, int sampleRate)
        : samples(std::size_t(std::lround(seconds * sampleRate)), 0.0), rate(sampleRate)
    {
    }
    std::size_t at(double seconds) const { return std::min(samples.size(), std::size_t(std::lround(seconds * rate))); }
};

struct Shape {
    double attack;  // seconds to full level
    double decay;   // time constant of the exponential fall
};

double envelope(double t, double length, Shape shape)
{
    double level = std::min(1.0, t / shape.attack) * std::exp(-t / shape.decay);
    if (t > length - kTailFade)
        level *= std::max(0.0, (length - t) / kTailFade);
    return level;
}

// A note whose pitch glides exponentially from f0 to f1; `partials` weigh the
// harmonics 1, 2, 3... and give each effect its colour.
void addTone(Canvas& c, double start, double length, double f0, double f1, double amplitude, Shape shape,
             std::initializer_list<double> partials = {1.0}, double tremoloHz = 0.0)
{
    const std::size_t first = c.at(start);
    const std::size_t last = c.at(start + length);
    double phase = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        const double t = double(i - first) / c.rate;
        const double f = f0 * std::pow(f1 / f0, t / length);
        phase += kTwoPi * f / c.rate;
        double v = 0.0;
        int k = 1;
        for (double weight : partials) {
            if (weight != 0.0 && f * k < c.rate / 2.0)
                v += weight * std::sin(phase * k);
            ++k;
        }
        const double tremolo = tremoloHz > 0 ? 0.75 + 0.25 * std::sin(kTwoPi * tremoloHz * t) : 1.0;
        c.samples[i] += amplitude * tremolo * envelope(t, length, shape) * v;
    }
}

// Noise through a low-pass filter whose cut-off sweeps from c0 to c1 Hz: the
// falling cut-off is what makes noise sound like air rushing past.
void addNoise(Canvas& c, double start, double length, double c0, double c1, double amplitude, Shape shape,
              std::uint32_t seed)
{
    Noise noise(seed);
    const std::size_t first = c.at(start);
    const std::size_t last = c.at(start + length);
    double low = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        const double t = double(i - first) / c.rate;
        const double cutoff = c0 * std::pow(c1 / c0, t / length);
        low += (1.0 - std::exp(-kTwoPi * cutoff / c.rate)) * (noise.next() - low);
        c.samples[i] += amplitude * envelope(t, length, shape) * low;
    }
}

std::vector<float> normalised(const Canvas& c)
{
    double peak = 0.0;
    for (double v : c.samples)
        peak = std::max(peak, std::abs(v));
    const double gain = peak > 0 ? kPeak / peak : 0.0;
    std::vector<float> out(c.samples.size());
    std::transform(c.samples.begin(), c.samples.end(), out.begin(), [gain](double v) { return float(v * gain); });
    return out;
}

}  // namespace

std::vector<float> synthesiseEffect(SoundEffect effect, int rate)
{
    switch (effect) {
    case SoundEffect::shoot: {
        Canvas c(0.24, rate);
        addNoise(c, 0, 0.24, 7000, 500, 1.0, {0.012, 0.07}, 0x5eed01);
        addTone(c, 0, 0.12, 720, 190, 0.35, {0.002, 0.04});
        return normalised(c);
    }
    case SoundEffect::pop: {
        Canvas c(0.15, rate);
        addTone(c, 0, 0.15, 950, 240, 1.0, {0.002, 0.035}, {1.0, 0.3});
        addNoise(c, 0, 0.02, 9000, 3000, 0.5, {0.0005, 0.004}, 0x5eed02);
        return normalised(c);
    }
    case SoundEffect::golden: {
        // A rising major arpeggio on bell-like partials: E6, B6, E7.
        Canvas c(0.75, rate);
        const double notes[] = {1318.5, 1975.5, 2637.0};
        for (int i = 0; i < 3; ++i)
            addTone(c, 0.07 * i, 0.75 - 0.07 * i, notes[i], notes[i], 1.0, {0.003, 0.16}, {1.0, 0.25, 0.1});
        return normalised(c);
    }
    case SoundEffect::bomb: {
        Canvas c(1.0, rate);
        addTone(c, 0, 1.0, 110, 36, 1.0, {0.004, 0.28}, {1.0, 0.5, 0.25});
        addNoise(c, 0, 1.0, 500, 120, 2.5, {0.004, 0.22}, 0x5eed03);
        addNoise(c, 0, 0.05, 6000, 2000, 0.6, {0.0005, 0.012}, 0x5eed04);
        return normalised(c);
    }
    case SoundEffect::freeze: {
        // High, slightly detuned partials entering one after another, with a
        // tremolo: it glitters like ice.
        Canvas c(1.0, rate);
        const double notes[] = {2093.0, 2637.0, 3136.0, 3951.1, 4186.0};
        for (int i = 0; i < 5; ++i) {
            const double start = 0.06 * i;
            addTone(c, start, 1.0 - start, notes[i], notes[i] * 1.012, 0.8, {0.02, 0.3}, {1.0, 0.0, 0.08},
                    7.0 + i);
        }
        return normalised(c);
    }
    case SoundEffect::victory: {
        // C5-E5-G5 then a held C6 chord on a square-ish, brassy tone.
        Canvas c(1.3, rate);
        const std::initializer_list<double> brass = {1.0, 0.0, 0.33, 0.0, 0.2};
        const double run[] = {523.25, 659.25, 783.99};
        for (int i = 0; i < 3; ++i)
            addTone(c, 0.12 * i, 0.14, run[i], run[i], 0.8, {0.006, 0.2}, brass);
        for (double note : {1046.5, 783.99, 659.25})
            addTone(c, 0.36, 0.94, note, note, note > 1000 ? 0.8 : 0.45, {0.01, 0.35}, brass);
        return normalised(c);
    }
    case SoundEffect::click: {
        Canvas c(0.025, rate);
        addTone(c, 0, 0.025, 2200, 1800, 1.0, {0.0005, 0.003});
        addNoise(c, 0, 0.01, 8000, 4000, 0.4, {0.0002, 0.002}, 0x5eed05);
        return normalised(c);
    }
    }
    return {};
}
