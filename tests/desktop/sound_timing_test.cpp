#include "desktop_fakes.h"
#include "desktop_host.h"
#include "sound_mixer.h"
#include "sound_synth.h"
#include "support/event_loop.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The speakers as the program has them, minus the device: play() starts a
// mixer voice, and the sink's pulls are reads from the mixer stream.
struct MixerAudio final : AudioOutput {
    void play(SoundEffect effect) override { mixer.start(effect); }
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

// A frame at 60 Hz lasts 16.7 ms; the sound work of one frame must be a small
// part of it even on a slow machine.
constexpr qint64 kFrameBudgetNs = 2'000'000;

TEST_F(SoundTimingTest, TwentyOverlappingPopsInOneFrameDoNotStallIt)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 20; ++i)
        playPop();
    const qint64 requests = clock.nsecsElapsed();
    EXPECT_EQ(audio.mixer.activeVoices(), 20);

    // The sink's next pull mixes all twenty.
    clock.restart();
    const QByteArray period = stream.read(format.bytesForDuration(40000));
    const qint64 pull = clock.nsecsElapsed();
    EXPECT_EQ(period.size(), format.bytesForDuration(40000));

    std::printf("[ timing ] 20 playSound(pop) requests: %.1f us; mixing one 40 ms sink period of them: %.1f us\n",
                requests / 1000.0, pull / 1000.0);
    RecordProperty("twenty_pops_ns", std::to_string(requests));
    RecordProperty("mix_period_ns", std::to_string(pull));
    EXPECT_LT(requests, kFrameBudgetNs);
    EXPECT_LT(pull, kFrameBudgetNs);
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
