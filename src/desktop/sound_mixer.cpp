#include "sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Up to the knee samples pass unchanged; above it they bend smoothly towards
// full scale, so a pile of overlapping pops gets louder without ever clipping.
float limited(float x)
{
    constexpr float knee = 0.8f;
    const float a = std::abs(x);
    if (a <= knee)
        return x;
    const float bent = knee + (1.0f - knee) * std::tanh((a - knee) / (1.0f - knee));
    return std::copysign(std::min(bent, 0.999f), x);
}

}  // namespace

SoundMixer::SoundMixer()
{
    _voices.reserve(kMaxVoices);
}

void SoundMixer::setClip(SoundEffect effect, std::vector<float> samples)
{
    _voices.clear();  // no voice may point into a clip that is replaced
    _clips[std::size_t(effect)] = std::move(samples);
}

void SoundMixer::setGain(float gain)
{
    _gain = std::clamp(gain, 0.0f, 1.0f);
}

void SoundMixer::start(SoundEffect effect)
{
    const std::vector<float>& clip = _clips[std::size_t(effect)];
    if (clip.empty())
        return;
    if (_voices.size() == kMaxVoices)
        _voices.erase(_voices.begin());
    _voices.push_back({&clip, 0});
}

void SoundMixer::mix(float* out, qsizetype frames)
{
    std::fill(out, out + frames, 0.0f);
    for (Voice& voice : _voices) {
        const std::size_t n = std::min(std::size_t(frames), voice.clip->size() - voice.position);
        const float* source = voice.clip->data() + voice.position;
        for (std::size_t i = 0; i < n; ++i)
            out[i] += source[i];
        voice.position += n;
    }
    std::erase_if(_voices, [](const Voice& v) { return v.position >= v.clip->size(); });
    for (qsizetype i = 0; i < frames; ++i)
        out[i] = limited(out[i] * _gain);
}

MixerDevice::MixerDevice(SoundMixer& mixer, const QAudioFormat& format, QObject* parent)
    : QIODevice(parent), _mixer(mixer), _format(format)
{
}

qint64 MixerDevice::bytesAvailable() const
{
    // Endless: there is always a second's worth ready.
    return _format.bytesForDuration(1000000) + QIODevice::bytesAvailable();
}

qint64 MixerDevice::readData(char* data, qint64 maxSize)
{
    const int frameBytes = _format.bytesPerFrame();
    if (frameBytes <= 0)
        return 0;
    const qsizetype frames = qsizetype(maxSize / frameBytes);
    if (qsizetype(_scratch.size()) < frames)
        _scratch.resize(std::size_t(frames));
    _mixer.mix(_scratch.data(), frames);

    // The same mono signal on every channel, in whatever sample format the sink asked for.
    const int channels = _format.channelCount();
    const int sampleBytes = _format.bytesPerSample();
    char* out = data;
    for (qsizetype f = 0; f < frames; ++f) {
        const float v = _scratch[std::size_t(f)];
        for (int ch = 0; ch < channels; ++ch, out += sampleBytes) {
            switch (_format.sampleFormat()) {
            case QAudioFormat::UInt8: {
                const auto s = quint8(std::lround(128.0f + v * 127.0f));
                std::memcpy(out, &s, sizeof s);
                break;
            }
            case QAudioFormat::Int16: {
                const auto s = qint16(std::lround(v * 32767.0f));
                std::memcpy(out, &s, sizeof s);
                break;
            }
            case QAudioFormat::Int32: {
                const auto s = qint32(std::llround(double(v) * 2147483647.0));
                std::memcpy(out, &s, sizeof s);
                break;
            }
            case QAudioFormat::Float:
                std::memcpy(out, &v, sizeof v);
                break;
            default:
                std::memset(out, 0, std::size_t(sampleBytes));
                break;
            }
        }
    }
    return qint64(frames) * frameBytes;
}
