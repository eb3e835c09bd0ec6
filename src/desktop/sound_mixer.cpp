/*
 * Sums the playing voices into one limited mono stream and converts it to the sample format a sink
 * asks for. A pull drives it: readData() drains waiting requests into start(), sets the gain, lets
 * mix() fill a scratch block and writes that out per channel. Voices point into the stored clips
 * and are erased once they reach the clip's end, so a voice that stays has samples left. Nothing
 * here locks, so calls on one mixer must not overlap.
 */
#include "sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Requests this close together are one event to the ear: they join one voice.
constexpr double kJoinSeconds = 0.010;
constexpr double kGlideSeconds = 0.003;

}  // namespace

// At 44100 Hz the join window is 441 samples and the glide 132.
SoundMixer::SoundMixer(int sampleRate)
    : _limiter(sampleRate),
      _joinWindow(std::size_t(std::lround(kJoinSeconds * sampleRate))),
      _glide(std::size_t(std::max(1L, std::lround(kGlideSeconds * sampleRate))))
{
    _voices.reserve(kMaxVoices);
}

void SoundMixer::setClip(SoundEffect effect, std::vector<float> samples)
{
    // Clearing them all also cuts off effects whose clips stay the same.
    _voices.clear();  // no voice may point into a clip that is replaced
    _clips[std::size_t(effect)] = std::move(samples);
}

void SoundMixer::setGain(float gain)
{
    _gain = std::clamp(gain, 0.0f, 1.0f);
}

float SoundMixer::Voice::weightAt(std::size_t at, std::size_t glide) const
{
    // Halfway through a glide from 1 to 1.41, 66 of 132 samples in, the weight is about 1.21.
    const std::size_t into = at > glideStart ? at - glideStart : 0;
    if (into >= glide)
        return to;
    return from + (to - from) * float(into) / float(glide);
}

void SoundMixer::start(SoundEffect effect)
{
    const std::vector<float>& clip = _clips[std::size_t(effect)];
    if (clip.empty())
        return;
    for (Voice& voice : _voices) {
        // Past the join window the effect gets a voice of its own and overlaps the earlier one.
        if (voice.effect != effect || voice.position >= _joinWindow)
            continue;
        ++voice.joined;
        // Louder by the square root of the count, as uncorrelated sounds add up.
        const float weight = std::min(std::sqrt(float(voice.joined)), kMaxJoinedWeight);
        // A voice at position 0 has not been heard yet, so it takes the new weight at once.
        // Otherwise the glide sets out from the weight reached so far, even in mid-glide, so the
        // level does not jump. Two joined starts weigh 1.41; four reach the cap of 2.
        voice.from = voice.position == 0 ? weight : voice.weightAt(voice.position, _glide);
        voice.to = weight;
        voice.glideStart = voice.position;
        return;
    }
    // New voices go to the back, so the front one is the oldest. Staying within the reserved
    // capacity also keeps push_back from allocating.
    if (_voices.size() == kMaxVoices)
        _voices.erase(_voices.begin());
    _voices.push_back({effect, &clip, 0, 1, 1.0f, 1.0f, 0});
}

void SoundMixer::addVoice(const Voice& voice, float* out, qsizetype frames) const
{
    // The position lies below the clip's size here, so the unsigned subtraction cannot wrap.
    const std::size_t n = std::min(std::size_t(frames), voice.clip->size() - voice.position);
    const float* source = voice.clip->data() + voice.position;
    if (voice.from == voice.to || voice.position >= voice.glideStart + _glide) {
        const float weight = voice.to;
        for (std::size_t i = 0; i < n; ++i)
            out[i] += weight * source[i];
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        out[i] += voice.weightAt(voice.position + i, _glide) * source[i];
}

void SoundMixer::mix(float* out, qsizetype frames)
{
    // The block and what follows it: the limiter sees peaks before they play.
    const qsizetype total = frames + _limiter.lookAhead();
    _block.assign(std::size_t(total), 0.0f);
    for (const Voice& voice : _voices)
        addVoice(voice, _block.data(), total);
    // Voices advance by the frames played, not by the look-ahead, which is mixed again at the head
    // of the next block. At 44100 Hz a pull of 512 mixes 600 samples and advances 512.
    for (Voice& voice : _voices)
        voice.position += std::min(std::size_t(frames), voice.clip->size() - voice.position);
    std::erase_if(_voices, [](const Voice& v) { return v.position >= v.clip->size(); });
    for (float& v : _block)
        v *= _gain;
    // Limiting comes after the gain, so the ceiling holds for the level that is played.
    _limiter.apply(_block.data(), frames);
    std::copy(_block.begin(), _block.begin() + frames, out);
}

MixerDevice::MixerDevice(SoundMixer& mixer, const QAudioFormat& format, QObject* parent, SoundRequests* requests)
    : QIODevice(parent), _mixer(mixer), _format(format), _requests(requests)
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
    // Whole frames only: leftover bytes stay unwritten and are not counted in the result.
    const qsizetype frames = qsizetype(maxSize / frameBytes);
    _pulls.fetch_add(1, std::memory_order_relaxed);
    if (_requests) {
        _requests->drain([this](SoundEffect effect) { _mixer.start(effect); });
        _mixer.setGain(_requests->gain());
    }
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
                // In double because a float would round 2147483647 up to 2147483648, one past the
                // largest qint32.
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
