#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// How a recording of effects played one after another, with silence between
// them, compares with the effects themselves: the recording is cut at runs of
// exact zeros of 1 ms or more, and each piece is matched sample for sample
// against the effect it belongs to. A dropout is silence inserted inside an
// effect; a click is a cut edge louder than 1% of full scale.
struct PlayedEffect {
    std::vector<std::int16_t> expected;  // the effect at the set gain, as the sink should receive it
    // Where in the recording it may begin: not before it was asked for, and
    // not so late that it would be taken for a later copy of itself.
    std::size_t earliest = 0;
    std::size_t latest = SIZE_MAX;
};

struct EffectFinding {
    bool found = false;
    std::size_t onset = 0;  // recording index of its first sample
    int gaps = 0;
    std::size_t insertedSamples = 0;
    std::size_t lostSamples = 0;
    std::size_t wrongSamples = 0;
    int clicks = 0;
    bool intact() const { return found && gaps == 0 && lostSamples == 0 && wrongSamples == 0; }
};

struct PiecesReport {
    std::vector<EffectFinding> effects;
    int gaps() const;
    int clicks() const;
    int cutEffects() const;  // effects with a dropout, a loss or a wrong sample
    int missingEffects() const;
    double insertedMs(int rate) const;
    double lostMs(int rate) const;
};

// The effect as the sink receives it at `gain`, 16-bit, without the silent
// samples at either end (those cannot be told from the gaps around it).
std::vector<std::int16_t> expectedAtGain(const std::vector<float>& effect, float gain);

PiecesReport matchPieces(const std::vector<std::int16_t>& recording, const std::vector<PlayedEffect>& played);
