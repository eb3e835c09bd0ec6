#pragma once

#include "audio_output.h"
#include "sink_recorder.h"

#include <atomic>
#include <thread>
#include <vector>

class QTimer;

// The load a busy machine puts on the game: two threads that never rest and,
// on the calling (user-interface) thread, a frame that waits 40 ms out of
// every 50 as if for the render thread.
class SyntheticLoad {
public:
    SyntheticLoad();
    ~SyntheticLoad();

private:
    std::atomic<bool> _stop{false};
    std::vector<std::thread> _busy;
    QTimer* _frames;
};

struct PlaythroughFigures {
    int effects = 0;
    int cut = 0;
    int missing = 0;
    int gaps = 0;
    int clicks = 0;
    double insertedMs = 0;
    double lostMs = 0;
    double medianLatencyMs = 0;
    double maxLatencyMs = 0;
};

// Plays every effect in turn through `audio` for about `seconds`, from this
// thread and with this thread's events running, while `recorder` records the
// sink; then matches the recording against the effects at `gain`.
PlaythroughFigures playThrough(AudioOutput& audio, const SinkRecorder& recorder, double seconds, float gain);
