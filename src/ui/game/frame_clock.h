#pragma once

#include <QElapsedTimer>

#include <optional>

// The main loop's timing: elapsed time from a monotonic clock in whole
// microseconds, and the seconds to advance on each displayed frame.
class FrameClock {
public:
    // Longest step one frame may simulate; a stalled window never jumps ahead.
    static constexpr double kMaxStep = 0.1;

    FrameClock() { _clock.start(); }

    qint64 elapsedMicros() const { return _clock.nsecsElapsed() / 1000; }

    // Returns the seconds to advance for a frame at `elapsedUs`, or nothing on
    // the first frame after a pause in play, which only records the time.
    std::optional<double> step(qint64 elapsedUs)
    {
        const std::optional<qint64> last = _last;
        _last = elapsedUs;
        if (!last)
            return std::nullopt;
        const double dt = double(elapsedUs - *last) / 1000000.0;
        return dt > kMaxStep ? kMaxStep : dt;
    }

    // Outside active play no time is carried over to the next frame.
    void forget() { _last.reset(); }

private:
    QElapsedTimer _clock;
    std::optional<qint64> _last;
};
