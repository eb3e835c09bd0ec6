#include "desktop_fakes.h"
#include "desktop_host.h"
#include "sound_mixer.h"
#include "sound_synth.h"
#include "support/event_loop.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The speakers as the program has them, minus the device: play() starts a
// mixer voice, and the sink's pulls are reads from the mixer stream.
struct MixerAudio final : AudioOutput {
    void play(SoundEffect effect) override { mixer.start(effect); }
    void setVolume(double volume) override { mixer.setGain(float(volume)); }
    SoundMixer mixer;
};

QAudioFormat cdMono()
{
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

class SoundTimingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < kSoundEffectCount; ++i)
            audio.mixer.setClip(SoundEffect(i), synthesiseEffect(SoundEffect(i), 44100));
        ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    }
    void TearDown() override { drainEvents(); }

    void playPop()
    {
        host.invokeMethod(QStringLiteral("playSound"), QVariantMap{{QStringLiteral("sound"), QStringLiteral("pop")}});
    }

    MixerAudio audio;
    FakeOpener opener;
    FakeClipboard clipboard;
    DesktopHost host{audio, opener, clipboard};
    QAudioFormat format = cdMono();
    MixerDevice stream{audio.mixer, format};
};

// Twenty balloons popping in one frame start at once as one louder pop, and
// the sink's next pull mixes it into a full period. How long both take is measured
// by bench/sound_bench (TwentyPopRequests, MixSinkPeriod).
TEST_F(SoundTimingTest, TwentyOverlappingPopsInOneFrameAllSoundInTheNextPull)
{
    for (int i = 0; i < 20; ++i)
        playPop();
    EXPECT_EQ(audio.mixer.activeVoices(), 1);

    const QByteArray period = stream.read(format.bytesForDuration(40000));
    ASSERT_EQ(period.size(), format.bytesForDuration(40000));
    // Twenty pops in step are louder than one.
    const std::vector<float> pop = synthesiseEffect(SoundEffect::pop, 44100);
    const auto* samples = reinterpret_cast<const qint16*>(period.constData());
    const qsizetype count = period.size() / qsizetype(sizeof(qint16));
    float onePeak = 0;
    float mixedPeak = 0;
    for (qsizetype i = 0; i < count && std::size_t(i) < pop.size(); ++i) {
        onePeak = std::max(onePeak, std::abs(pop[std::size_t(i)]));
        mixedPeak = std::max(mixedPeak, std::abs(samples[i] / 32767.0f));
    }
    EXPECT_GT(mixedPeak, onePeak + 0.01f);
}

TEST_F(SoundTimingTest, APopIsInTheVeryNextSamplesTheSinkPulls)
{
    stream.read(format.bytesForDuration(10000));  // the stream is already running
    QElapsedTimer clock;
    clock.start();
    playPop();
    const QByteArray next = stream.read(64 * format.bytesPerFrame());
    const qint64 requestToSamples = clock.nsecsElapsed();

    const std::vector<float> pop = synthesiseEffect(SoundEffect::pop, 44100);
    const auto* samples = reinterpret_cast<const qint16*>(next.constData());
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(samples[i], qint16(std::lround(pop[std::size_t(i)] * 32767.0f))) << "sample " << i;
    std::printf("[ timing ] playSound request to its first samples in the sink's stream: %.1f us "
                "(plus the sink's 40 ms buffer on a real device)\n",
                requestToSamples / 1000.0);
    RecordProperty("request_to_stream_ns", std::to_string(requestToSamples));
}

}  // namespace
