#pragma once

#include "audio_output.h"

#include <array>
#include <atomic>
#include <cstddef>

// What the game asks of the sound thread: effects to start and the volume.
// One thread asks (the user-interface thread), one thread mixes (the sound
// thread). A single-producer, single-consumer ring of atomics rather than a
// lock: the mixer must never wait for a frame that holds a lock, and a frame
// must never wait for a mix, and with exactly one thread on each side two
// indices are all the agreement needed.
class SoundRequests {
public:
    // Far more than one frame ever asks for; past it a request is dropped
    // rather than making the asker wait.
    static constexpr std::size_t kCapacity = 256;

    // Asker's side. Returns false when the ring is full.
    bool push(SoundEffect effect)
    {
        const std::size_t tail = _tail.load(std::memory_order_relaxed);
        if (tail - _head.load(std::memory_order_acquire) == kCapacity)
            return false;
        _ring[tail % kCapacity] = effect;
        _tail.store(tail + 1, std::memory_order_release);
        return true;
    }
    void setGain(float gain) { _gain.store(gain, std::memory_order_relaxed); }

    // Mixer's side: hands every waiting request to `start`, oldest first.
    template <typename Start>
    void drain(Start start)
    {
        const std::size_t tail = _tail.load(std::memory_order_acquire);
        std::size_t head = _head.load(std::memory_order_relaxed);
        for (; head != tail; ++head)
            start(_ring[head % kCapacity]);
        _head.store(head, std::memory_order_release);
    }
    float gain() const { return _gain.load(std::memory_order_relaxed); }

private:
    std::array<SoundEffect, kCapacity> _ring{};
    alignas(64) std::atomic<std::size_t> _head{0};
    alignas(64) std::atomic<std::size_t> _tail{0};
    std::atomic<float> _gain{1.0f};
};
