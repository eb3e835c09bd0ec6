#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// Records the private server's sink "game" as the player would hear it (its
// monitor, through parec) on a thread of its own, noting when each chunk
// arrived so that a sample can be dated against the moment an effect was
// asked for.
class SinkRecorder {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kRate = 44100;

    ~SinkRecorder();
    bool start(const QProcessEnvironment& server);
    // Stops parec and waits for the last chunk.
    void stop();

    // Copies of what arrived so far.
    std::vector<std::int16_t> samples() const;
    // When sample `index` reached us (the end of its chunk, less what followed it).
    Clock::time_point arrivalOf(std::size_t index) const;
    // The first sample that reached us at or after `at`.
    std::size_t indexAt(Clock::time_point at) const;
    QString error() const { return _error; }

private:
    void readLoop(int fd);

    struct Chunk {
        std::size_t end;
        Clock::time_point at;
    };
    mutable std::mutex _lock;
    std::vector<std::int16_t> _samples;
    std::vector<Chunk> _chunks;
    std::thread _reader;
    int _pid = -1;
    QString _error;
};
