/*
 * Checks the path a sound effect takes from synthesis to the bytes a sink reads. synthesiseEffect
 * is tried alone for length, level and repeatability; then its clips, or flat ones whose sums can
 * be worked out by hand, go into a SoundMixer that is pulled by sample count. No clock runs: time
 * passes only as samples are mixed, so the order of start and mix calls decides which voices
 * overlap. The last tests add SoundRequests, which carries requests between threads, and
 * MixerDevice, which writes the mix in a given QAudioFormat.
 */
#include "sound_mixer.h"
#include "sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>
#include <thread>

namespace {

constexpr int kRate = 44100;

struct EffectCase {
    const char* name;
    SoundEffect effect;
    // GoogleTest finds this friend by argument lookup and shows the name in failure messages;
    // without it the struct would print as raw bytes.
    friend void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }
};

const EffectCase kEffects[] = {
    {"shoot", SoundEffect::shoot},   {"pop", SoundEffect::pop},         {"golden", SoundEffect::golden},
    {"bomb", SoundEffect::bomb},     {"freeze", SoundEffect::freeze},   {"victory", SoundEffect::victory},
    {"click", SoundEffect::click},
};

double rms(const std::vector<float>& s)
{
    // Squares are summed in double, since adding thousands of small floats in single precision
    // would lose digits. An empty clip yields 0 instead of 0/0.
    const double sum = std::accumulate(s.begin(), s.end(), 0.0, [](double a, float v) { return a + double(v) * v; });
    return s.empty() ? 0.0 : std::sqrt(sum / double(s.size()));
}

float peak(const std::vector<float>& s)
{
    float p = 0;
    for (float v : s)
        p = std::max(p, std::abs(v));
    return p;
}

class EffectTest : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EffectTest, IsAudibleShortAndUnclipped)
{
    const std::vector<float> s = synthesiseEffect(GetParam().effect, kRate);
    EXPECT_GT(rms(s), 0.02);
    // 44100 / 100 is 441 samples, so a clip has to last longer than 10 ms.
    EXPECT_GT(s.size(), std::size_t(kRate / 100)) << "too short to hear";
    EXPECT_LT(double(s.size()) / kRate, 1.5);
    EXPECT_LE(peak(s), 0.9f);
    EXPECT_GE(peak(s), 0.3f);
    // A clip that ends away from zero clicks when it stops.
    EXPECT_LT(std::abs(s.back()), 0.01f);
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
}

TEST_P(EffectTest, IsTheSameEveryTimeAndLastsAsLongAtAnyRate)
{
    const std::vector<float> first = synthesiseEffect(GetParam().effect, kRate);
    // If synthesis kept state between calls, such as a shared noise generator, making all the
    // effects here would change the next result.
    for (const EffectCase& other : kEffects)
        synthesiseEffect(other.effect, kRate);
    EXPECT_EQ(synthesiseEffect(GetParam().effect, kRate), first);
    const std::vector<float> at48k = synthesiseEffect(GetParam().effect, 48000);
    // Lengths are compared in seconds: half a second is 22050 samples at 44100 Hz but 24000 at
    // 48000 Hz. The 1 ms allowance leaves room for rounding to whole samples.
    EXPECT_NEAR(double(at48k.size()) / 48000, double(first.size()) / kRate, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectTest, ::testing::ValuesIn(kEffects),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EffectsTest, EachSoundsDifferent)
{
    for (const EffectCase& a : kEffects) {
        for (const EffectCase& b : kEffects) {
            if (a.effect != b.effect) {
                EXPECT_NE(synthesiseEffect(a.effect, kRate), synthesiseEffect(b.effect, kRate)) << a.name << " " << b.name;
            }
        }
    }
}

std::vector<float> mixed(SoundMixer& mixer, qsizetype frames)
{
    // 99 is far outside any expected level, so a sample that mix() leaves alone or merely adds to
    // fails the comparison.
    std::vector<float> out(std::size_t(frames), 99.0f);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(SoundMixerTest, OverlappingVoicesAddUpAndEndWithTheirClips)
{
    SoundMixer mixer;
    mixer.setClip(SoundEffect::pop, {0.25f, 0.25f, 0.25f, 0.25f});
    mixer.setClip(SoundEffect::shoot, {0.5f, 0.5f});
    mixer.start(SoundEffect::pop);
    EXPECT_EQ(mixed(mixer, 1), std::vector<float>{0.25f});
    mixer.start(SoundEffect::shoot);  // joins one sample later
    // 0.25 + 0.5 = 0.75 for two samples, which uses up the shoot clip and leaves one sample of the
    // pop.
    EXPECT_EQ(mixed(mixer, 2), (std::vector<float>{0.75f, 0.75f}));
    EXPECT_EQ(mixed(mixer, 3), (std::vector<float>{0.25f, 0.0f, 0.0f}));
    EXPECT_EQ(mixer.activeVoices(), 0);
    EXPECT_EQ(mixed(mixer, 2), (std::vector<float>{0.0f, 0.0f})) << "silence between effects";
}

TEST(SoundMixerTest, TheGainScalesTheMixOfEveryVoiceUntilChanged)
{
    SoundMixer mixer;
    mixer.setClip(SoundEffect::pop, {0.4f, 0.4f, 0.4f});
    mixer.setClip(SoundEffect::click, {0.2f, 0.2f, 0.2f});
    mixer.start(SoundEffect::pop);
    mixer.setGain(0.5f);
    mixer.start(SoundEffect::click);
    // (0.4 + 0.2) * 0.5 = 0.3: the gain reaches the pop started before it was set as well as the
    // click started after.
    EXPECT_EQ(mixed(mixer, 1), std::vector<float>{0.3f});
    mixer.setGain(0.0f);
    EXPECT_EQ(mixed(mixer, 1), std::vector<float>{0.0f});
    // The gain is held between 0 and 1, so 7 becomes 1 and -1 becomes 0.
    mixer.setGain(7.0f);
    EXPECT_EQ(mixer.gain(), 1.0f) << "never louder than the effects as made";
    mixer.setGain(-1.0f);
    EXPECT_EQ(mixer.gain(), 0.0f);
}

float synthesiseEffectSample(SoundEffect effect, std::size_t i)
{
    static std::array<std::vector<float>, kSoundEffectCount> clips;
    std::vector<float>& clip = clips[std::size_t(effect)];
    // Each clip is made on first use and kept for the life of the process, because the caller asks
    // for one sample at a time and would otherwise synthesise the whole effect thousands of times.
    if (clip.empty())
        clip = synthesiseEffect(effect, kRate);
    // Past its end a clip counts as silence, as it does in the mixer, so effects of different
    // lengths can be summed at the same index.
    return i < clip.size() ? clip[i] : 0.0f;
}

double decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}

// The mix as the sink pulls it: in 20 ms periods.
std::vector<float> pulled(SoundMixer& mixer, qsizetype frames)
{
    std::vector<float> out(static_cast<std::size_t>(frames));
    // 882 samples are 20 ms at 44100 Hz. The last period is cut to what remains, so the buffer is
    // never overrun when frames is not a multiple of 882.
    for (qsizetype at = 0; at < frames; at += 882)
        mixer.mix(out.data() + at, std::min<qsizetype>(882, frames - at));
    return out;
}

TEST(SoundMixerTest, ThirtyPopsInOneFrameComeOutLouderButClean)
{
    const std::vector<float> pop = synthesiseEffect(SoundEffect::pop, kRate);
    SoundMixer one;
    one.setClip(SoundEffect::pop, pop);
    one.start(SoundEffect::pop);
    // One pop goes through the same mixer path as the pile, so the level ratio below measures only
    // what the repeats add.
    const std::vector<float> single = pulled(one, qsizetype(pop.size()));

    SoundMixer mixer;
    mixer.setClip(SoundEffect::pop, pop);
    // Nothing is mixed between these starts, so all thirty fall on the same sample and join the
    // first voice.
    for (int i = 0; i < 30; ++i)
        mixer.start(SoundEffect::pop);
    EXPECT_EQ(mixer.activeVoices(), 1) << "pops of one frame are one louder pop";
    const std::vector<float> pile = pulled(mixer, qsizetype(pop.size()));
    const auto nearFull = std::count_if(pile.begin(), pile.end(), [](float v) { return std::abs(v) > 0.99f; });
    EXPECT_LT(double(nearFull), 0.01 * double(pile.size()));
    EXPECT_GT(decibels(rms(pile) / rms(single)), 2.0);
    // Twice the amplitude is 20 * log10(2) = 6.02 dB, so thirty joined pops may come out at most
    // about twice as loud as one, not thirty times.
    EXPECT_LE(decibels(rms(pile) / rms(single)), 6.1);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(SoundMixerTest, ARepeatJoinsOnlyAVoiceThatJustStartedAndGlidesInWithoutAJump)
{
    SoundMixer mixer;
    // With a flat clip the output divided by 0.2 is the voice's gain, so a change of level can be
    // read straight from the samples. 4410 samples are 100 ms, long enough to outlast the test.
    mixer.setClip(SoundEffect::freeze, std::vector<float>(4410, 0.2f));
    mixer.start(SoundEffect::freeze);
    mixed(mixer, 220);  // 5 ms in: still the same moment to the ear
    mixer.start(SoundEffect::freeze);
    EXPECT_EQ(mixer.activeVoices(), 1);
    const std::vector<float> glide = mixed(mixer, 441);
    EXPECT_FLOAT_EQ(glide.front(), 0.2f) << "the joined voice does not jump";
    // Two joined starts settle at the square root of 2 times the level, 0.2 * 1.4142 = 0.2828, not
    // at 0.4, and have to get there within these 441 samples (10 ms).
    EXPECT_NEAR(glide.back(), 0.2f * std::sqrt(2.0f), 1e-6);
    float step = 0;
    for (std::size_t i = 1; i < glide.size(); ++i)
        step = std::max(step, std::abs(glide[i] - glide[i - 1]));
    // The whole rise is about 0.083, so a sudden change of gain would break this bound many times
    // over, while an even glide over 441 samples moves only about 0.0002 a sample.
    EXPECT_LT(step, 0.001f);
    mixed(mixer, 441);  // 15 ms in: a repeat is a new event now
    // The first voice has played 1102 of its 4410 samples and is still sounding, so a start that
    // no longer joins it makes the count two.
    mixer.start(SoundEffect::freeze);
    EXPECT_EQ(mixer.activeVoices(), 2);
}

TEST(SoundMixerTest, ALoudPileIsLimitedByASmoothGainAndAQuietMixPassesUnchanged)
{
    SoundMixer mixer;
    const SoundEffect loud[] = {SoundEffect::bomb, SoundEffect::golden, SoundEffect::freeze, SoundEffect::victory,
                                SoundEffect::shoot};
    for (SoundEffect e : loud)
        mixer.setClip(e, synthesiseEffect(e, kRate));
    SoundMixer reference;
    for (SoundEffect e : loud)
        reference.setClip(e, synthesiseEffect(e, kRate));
    // Quiet times 5 gives back the level the pile would have without limiting, which is what the
    // gain below is measured against. Both mixers need the same clips and starts for their samples
    // to line up.
    reference.setGain(0.2f);  // the same pile, quiet enough to need no limiting
    for (SoundEffect e : loud) {
        mixer.start(e);
        reference.start(e);
    }
    const std::vector<float> limited = pulled(mixer, kRate);
    const std::vector<float> quiet = pulled(reference, kRate);
    EXPECT_LE(peak(limited), 0.98f);
    EXPECT_LE(peak(quiet), 0.98f);
    // The limiter only ever turns the level: each sample is the quiet one times
    // a gain that moves slowly (no wave-shaping, no clipping).
    double largestStep = 0;
    // -1 means no gain has been measured yet. Real gains cannot be mistaken for it, as each is
    // asserted to be above zero before it is stored.
    double previous = -1;
    for (std::size_t i = 0; i < limited.size(); ++i) {
        // Near a zero crossing the division would magnify rounding errors, so those samples are
        // passed over. previous keeps its value, and the next step is taken from the last sample
        // that was measured.
        if (std::abs(quiet[i]) < 0.05f)
            continue;
        const double gain = limited[i] / (quiet[i] * 5.0);
        ASSERT_GT(gain, 0.0) << "sample " << i;
        ASSERT_LE(gain, 1.0 + 1e-5) << "sample " << i;
        if (previous > 0)
            largestStep = std::max(largestStep, std::abs(gain - previous));
        previous = gain;
    }
    EXPECT_LT(largestStep, 0.05);
    // Below the ceiling the limiter is not there at all.
    for (std::size_t i = 0; i < 4410; ++i) {
        // Added in the order the voices were started: the comparison below is exact, and floats
        // summed in another order can round differently.
        float sum = 0;
        for (SoundEffect e : loud)
            sum += synthesiseEffectSample(e, i);
        ASSERT_EQ(quiet[i], sum * 0.2f) << "sample " << i;
    }
}

TEST(SoundMixerTest, PastTheVoiceLimitTheOldestGivesWay)
{
    SoundMixer mixer;
    // The clips last 44100 samples, fifty of the 882-sample gaps below, so with fewer than 50
    // voices none ends by itself and a missing one must have been dropped.
    mixer.setClip(SoundEffect::pop, std::vector<float>(44100, 0.01f));
    mixer.setClip(SoundEffect::bomb, std::vector<float>(44100, 0.02f));
    mixer.start(SoundEffect::bomb);
    for (int i = 0; i < SoundMixer::kMaxVoices; ++i) {
        mixed(mixer, 882);  // one frame apart, so each pop is a voice of its own
        mixer.start(SoundEffect::pop);
    }
    EXPECT_EQ(mixer.activeVoices(), SoundMixer::kMaxVoices);
    // Had a pop been dropped or refused in place of the bomb, the bomb's 0.02 would put the sum
    // 0.01 higher.
    EXPECT_FLOAT_EQ(mixed(mixer, 1)[0], 0.01f * SoundMixer::kMaxVoices) << "the bomb started first and was dropped";
}

TEST(SoundRequestsTest, RequestsArriveInOrderAcrossThreadsAndAFullRingRefusesWithoutWaiting)
{
    SoundRequests requests;
    std::vector<SoundEffect> seen;
    constexpr int kCount = 100000;
    std::thread asker([&] {
        for (int i = 0; i < kCount; ++i) {
            // push() returns false while the ring is full, so the asker tries again until the
            // other thread has drained some. Giving up here would lose a request.
            while (!requests.push(SoundEffect(i % kSoundEffectCount))) {
            }
        }
    });
    // Draining goes on until the full count is in, so a lost request would keep this loop running
    // forever instead of failing an assertion.
    while (int(seen.size()) < kCount)
        requests.drain([&](SoundEffect e) { seen.push_back(e); });
    asker.join();
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(seen[std::size_t(i)], SoundEffect(i % kSoundEffectCount)) << i;

    // Every request has been drained and the asker has ended, so the ring is empty and takes
    // exactly kCapacity more. Nobody drains it now: a push that waited for room would hang the
    // next check.
    for (std::size_t i = 0; i < SoundRequests::kCapacity; ++i)
        ASSERT_TRUE(requests.push(SoundEffect::pop));
    EXPECT_FALSE(requests.push(SoundEffect::bomb));
}

TEST(SoundRequestsTest, EachPullStartsWhatWasAskedAtTheVolumeLastSet)
{
    SoundMixer mixer;
    mixer.setClip(SoundEffect::pop, std::vector<float>(10, 0.5f));
    SoundRequests requests;
    QAudioFormat format;
    format.setSampleRate(kRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Float);
    MixerDevice device(mixer, format, nullptr, &requests);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    requests.push(SoundEffect::pop);
    // Set after the push, yet it applies to that pop, because the device takes up both only when
    // it is read: 0.5 * 0.5 = 0.25.
    requests.setGain(0.5f);
    const QByteArray data = device.read(4 * format.bytesPerFrame());
    EXPECT_EQ(reinterpret_cast<const float*>(data.constData())[0], 0.25f);
    EXPECT_EQ(device.pulls(), 1u);
}

struct FormatCase {
    const char* name;
    QAudioFormat::SampleFormat sampleFormat;
    int channels;
    std::vector<unsigned char> expectedFrame;  // one frame of a 0.5 signal, little-endian host
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

template <typename T>
std::vector<unsigned char> bytesOf(T value, int copies)
{
    // The same sample is repeated once per channel, which is how an interleaved frame looks when a
    // mono mix goes to every channel.
    std::vector<unsigned char> out(sizeof(T) * std::size_t(copies));
    for (int i = 0; i < copies; ++i)
        std::memcpy(out.data() + sizeof(T) * std::size_t(i), &value, sizeof(T));
    return out;
}

class MixerDeviceTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MixerDeviceTest, WritesTheMixInTheSinksFormatOnEveryChannel)
{
    SoundMixer mixer;
    mixer.setClip(SoundEffect::pop, std::vector<float>(10, 0.5f));
    mixer.start(SoundEffect::pop);
    QAudioFormat format;
    format.setSampleRate(kRate);
    format.setChannelCount(GetParam().channels);
    format.setSampleFormat(GetParam().sampleFormat);
    MixerDevice device(mixer, format);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    // The clip has 10 samples, so of these 12 frames the last two lie past its end and still have
    // to be delivered, as silence.
    const QByteArray data = device.read(format.bytesPerFrame() * 12);
    ASSERT_EQ(data.size(), format.bytesPerFrame() * 12) << "the stream never runs dry";
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + format.bytesPerFrame()), GetParam().expectedFrame);
    const auto* last = bytes + format.bytesPerFrame() * 11;
    // Unsigned 8-bit samples swing around 128, so that is their silence; in the other formats it
    // is all zero bytes.
    const std::vector<unsigned char> silence = GetParam().sampleFormat == QAudioFormat::UInt8
                                                   ? std::vector<unsigned char>(std::size_t(GetParam().channels), 128)
                                                   : std::vector<unsigned char>(std::size_t(format.bytesPerFrame()), 0);
    EXPECT_EQ(std::vector<unsigned char>(last, last + format.bytesPerFrame()), silence);
}

// 0.5 in each format: 0.5 * 32767 = 16383.5 rounds to 16384 in 16 bits, half of 2^31 is 1073741824
// in 32 bits, and 128 + 64 = 192 in unsigned 8 bits.
INSTANTIATE_TEST_SUITE_P(
    Formats, MixerDeviceTest,
    ::testing::Values(FormatCase{"int16_mono", QAudioFormat::Int16, 1, bytesOf(qint16(16384), 1)},
                      FormatCase{"int16_stereo", QAudioFormat::Int16, 2, bytesOf(qint16(16384), 2)},
                      FormatCase{"float_stereo", QAudioFormat::Float, 2, bytesOf(0.5f, 2)},
                      FormatCase{"int32_mono", QAudioFormat::Int32, 1, bytesOf(qint32(1073741824), 1)},
                      FormatCase{"uint8_stereo", QAudioFormat::UInt8, 2, bytesOf(quint8(192), 2)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
