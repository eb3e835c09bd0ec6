#pragma once

#include <QtGlobal>

// A peak limiter that knows the next few milliseconds of the mix (the mixer
// has every playing clip in hand, so it looks ahead without delaying the
// sound). The gain glides down in a straight line to what a peak needs,
// reaching it exactly when the peak plays, and recovers slowly afterwards: the
// wave keeps its shape and only its level moves, so a pile of effects comes
// out loud but clean. A mix below the ceiling passes bit for bit.
class SoundLimiter {
public:
    static constexpr float kCeiling = 0.98f;

    explicit SoundLimiter(int sampleRate);
    // How many samples past the block apply() wants to see.
    int lookAhead() const { return _lookAhead; }
    // Scales mix[0, frames) in place; mix[frames, frames + lookAhead()) is
    // what follows, read only.
    void apply(float* mix, qsizetype frames);
    float gain() const { return _gain; }

private:
    float gainFor(const float* mix, qsizetype n, qsizetype end) const;

    int _lookAhead;
    float _release;
    float _gain = 1.0f;
};
