#pragma once

#include "audio_output.h"

#include <QAudioFormat>
#include <QIODevice>

#include <array>
#include <vector>

// Mixes any number of effects, each started at once, into one stream. Starting
// an effect is cheap (no allocation) because many can start in one frame.
class SoundMixer {
public:
    static constexpr int kMaxVoices = 32;

    SoundMixer();
    void setClip(SoundEffect effect, std::vector<float> samples);
    // Plays the effect from the next mixed sample on; past kMaxVoices the oldest
    // voice gives way.
    void start(SoundEffect effect);
    void stopAll() { _voices.clear(); }
    // Scales the mix before it is limited; clamped into 0..1.
    void setGain(float gain);
    float gain() const { return _gain; }
    // Writes the next `frames` mono samples to `out`, never outside (-1, 1).
    void mix(float* out, qsizetype frames);
    int activeVoices() const { return int(_voices.size()); }

private:
    struct Voice {
        const std::vector<float>* clip;
        std::size_t position;
    };
    std::array<std::vector<float>, kSoundEffectCount> _clips;
    std::vector<Voice> _voices;
    float _gain = 1.0f;
};

// The mixer as an endless stream in a sink's format: a sink pulls from it and
// always gets audio (silence between effects), so it never idles and a new
// effect is heard after the sink's own buffer and nothing more.
class MixerDevice final : public QIODevice {
public:
    MixerDevice(SoundMixer& mixer, const QAudioFormat& format, QObject* parent = nullptr);
    // Always unbuffered: a read-ahead buffer would hold stale silence in
    // front of an effect that just started.
    bool open(OpenMode mode) override { return QIODevice::open(mode | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    SoundMixer& _mixer;
    QAudioFormat _format;
    std::vector<float> _scratch;
};
