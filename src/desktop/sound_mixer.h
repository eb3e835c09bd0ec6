#pragma once

#include "audio_output.h"
#include "sound_limiter.h"
#include "sound_requests.h"

#include <QAudioFormat>
#include <QIODevice>

#include <array>
#include <atomic>
#include <vector>

// Mixes any number of effects, each started at once, into one stream. Starting
// an effect is cheap (no allocation) because many can start in one frame. The
// same effect started again within a few milliseconds joins the voice already
// playing it, a little louder, instead of doubling the wave in step.
class SoundMixer {
public:
    static constexpr int kMaxVoices = 32;
    // A voice that many effects joined plays this much louder at most (+6 dB).
    static constexpr float kMaxJoinedWeight = 2.0f;

    explicit SoundMixer(int sampleRate = 44100);
    void setClip(SoundEffect effect, std::vector<float> samples);
    // Plays the effect from the next mixed sample on; past kMaxVoices the oldest
    // voice gives way.
    void start(SoundEffect effect);
    void stopAll() { _voices.clear(); }
    // Scales the mix before it is limited; clamped into 0..1.
    void setGain(float gain);
    float gain() const { return _gain; }
    // Writes the next `frames` mono samples to `out`, never beyond the
    // limiter's ceiling.
    void mix(float* out, qsizetype frames);
    int activeVoices() const { return int(_voices.size()); }

private:
    struct Voice {
        SoundEffect effect;
        const std::vector<float>* clip;
        std::size_t position;
        int joined;
        // The weight glides from `from` to `to` over a few milliseconds from
        // `glideStart` on, so a voice that others join does not click.
        float from;
        float to;
        std::size_t glideStart;
        float weightAt(std::size_t at, std::size_t glide) const;
    };
    void addVoice(const Voice& voice, float* out, qsizetype frames) const;

    std::array<std::vector<float>, kSoundEffectCount> _clips;
    std::vector<Voice> _voices;
    std::vector<float> _block;
    SoundLimiter _limiter;
    std::size_t _joinWindow;
    std::size_t _glide;
    float _gain = 1.0f;
};

// The mixer as an endless stream in a sink's format: a sink pulls from it and
// always gets audio (silence between effects), so it never idles and a new
// effect is heard after the sink's own buffer and nothing more. With
// `requests`, each pull first starts what the game asked for since the last.
class MixerDevice final : public QIODevice {
public:
    MixerDevice(SoundMixer& mixer, const QAudioFormat& format, QObject* parent = nullptr,
                SoundRequests* requests = nullptr);
    // Always unbuffered: a read-ahead buffer would hold stale silence in
    // front of an effect that just started.
    bool open(OpenMode mode) override { return QIODevice::open(mode | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    // How many times the sink pulled: a sink that stops pulling is stuck.
    quint64 pulls() const { return _pulls.load(std::memory_order_relaxed); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    SoundMixer& _mixer;
    QAudioFormat _format;
    SoundRequests* _requests;
    std::vector<float> _scratch;
    std::atomic<quint64> _pulls{0};
};
