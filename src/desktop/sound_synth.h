#pragma once

#include "audio_output.h"

#include <vector>

// Builds one effect from code: mono samples in [-1, 1] at `sampleRate`. The
// same effect and rate always give the same samples, so the game ships no
// sound files and every build sounds alike.
std::vector<float> synthesiseEffect(SoundEffect effect, int sampleRate);
