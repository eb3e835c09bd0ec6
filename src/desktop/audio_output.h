#pragma once

// The sounds the desktop build can play: the six game effects and the click
// that stands in for a failed pop or bomb.
enum class SoundEffect { shoot, pop, golden, bomb, freeze, victory, click };
inline constexpr int kSoundEffectCount = 7;

// Where sound effects go. play() starts the effect at once and returns without
// waiting; effects may overlap.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(SoundEffect effect) = 0;
    // Scales every effect, those already playing included: 0 is silence, 1
    // the effects as made.
    virtual void setVolume(double volume) = 0;
};
