#include "sound_limiter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLookAheadSeconds = 0.002;
// Slow enough that the gain does not follow the wave back up between its peaks.
constexpr double kReleaseSeconds = 0.08;
// Closer than this to 1 the gain is 1, so the mix is again left exactly as it is.
constexpr float kUnity = 0.9995f;

}  // namespace

SoundLimiter::SoundLimiter(int sampleRate)
    : _lookAhead(std::max(1, int(std::lround(kLookAheadSeconds * sampleRate)))),
      _release(float(1.0 - std::exp(-1.0 / (kReleaseSeconds * sampleRate))))
{
}

// The highest gain at sample n that still brings every sample up to `end`
// under the ceiling when the gain goes on falling in a straight line: a peak k
// samples ahead allows its own gain plus a share k / lookAhead of the rest.
float SoundLimiter::gainFor(const float* mix, qsizetype n, qsizetype end) const
{
    float allowed = 1.0f;
    for (qsizetype k = n; k < end; ++k) {
        const float level = std::abs(mix[k]);
        if (level <= kCeiling)
            continue;
        const float need = kCeiling / level;
        allowed = std::min(allowed, need + (1.0f - need) * float(k - n) / float(_lookAhead));
    }
    return allowed;
}

void SoundLimiter::apply(float* mix, qsizetype frames)
{
    const qsizetype total = frames + _lookAhead;
    const bool loud = std::any_of(mix, mix + total, [](float v) { return std::abs(v) > kCeiling; });
    if (!loud && _gain == 1.0f)
        return;
    for (qsizetype n = 0; n < frames; ++n) {
        float gain = _gain + (1.0f - _gain) * _release;
        if (gain > kUnity)
            gain = 1.0f;
        if (loud)
            gain = std::min(gain, gainFor(mix, n, std::min(total, n + _lookAhead + 1)));
        _gain = gain;
        mix[n] *= gain;
    }
}
