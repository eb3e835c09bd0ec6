// Cost of the game's sound work on the user-interface thread and in the
// sink's pulls, with the desktop host and mixer as the program has them but
// no audio device.
//
// TwentyPopRequests: a frame in which twenty balloons pop at once, each a
// playSound request to the desktop host that starts a mixer voice.
// MixSinkPeriod/N: one 40 ms pull of the sink with N pops sounding.
// PopRequestToSamples: from a request to its first samples in the stream.

#include "desktop_host.h"
#include "sound_mixer.h"
#include "sound_synth.h"

#include <QAudioFormat>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

struct MixerAudio final : AudioOutput {
    void play(SoundEffect effect) override { mixer.start(effect); }
    void setVolume(double volume) override { mixer.setGain(float(volume)); }
    SoundMixer mixer;
};

struct NoOpener final : UrlOpener {
    bool open(const QUrl&) override { return false; }
};

struct NoClipboard final : TextClipboard {
    void setText(const QString&) override {}
};

QAudioFormat cdMono()
{
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// The speakers' side of the program with every effect synthesised.
struct Speakers {
    Speakers()
    {
        for (int i = 0; i < kSoundEffectCount; ++i)
            audio.mixer.setClip(SoundEffect(i), synthesiseEffect(SoundEffect(i), 44100));
        stream.open(QIODevice::ReadOnly);
    }

    void playPop()
    {
        host.invokeMethod(QStringLiteral("playSound"), QVariantMap{{QStringLiteral("sound"), QStringLiteral("pop")}});
    }

    // The host's replies come on the next turn of the event loop.
    void settle()
    {
        QCoreApplication::processEvents();
        audio.mixer.stopAll();
    }

    MixerAudio audio;
    NoOpener opener;
    NoClipboard clipboard;
    DesktopHost host{audio, opener, clipboard};
    QAudioFormat format = cdMono();
    MixerDevice stream{audio.mixer, format};
};

void TwentyPopRequests(benchmark::State& bench)
{
    Speakers speakers;
    for (auto _ : bench) {
        for (int i = 0; i < 20; ++i)
            speakers.playPop();
        bench.PauseTiming();
        speakers.settle();
        bench.ResumeTiming();
    }
}

void MixSinkPeriod(benchmark::State& bench)
{
    Speakers speakers;
    const qint64 periodBytes = speakers.format.bytesForDuration(40000);
    for (auto _ : bench) {
        bench.PauseTiming();
        speakers.settle();
        for (int i = 0; i < bench.range(0); ++i)
            speakers.audio.mixer.start(SoundEffect::pop);
        bench.ResumeTiming();
        benchmark::DoNotOptimize(speakers.stream.read(periodBytes));
    }
}

void PopRequestToSamples(benchmark::State& bench)
{
    Speakers speakers;
    const qint64 firstSamples = 64 * speakers.format.bytesPerFrame();
    for (auto _ : bench) {
        speakers.playPop();
        benchmark::DoNotOptimize(speakers.stream.read(firstSamples));
        bench.PauseTiming();
        speakers.settle();
        bench.ResumeTiming();
    }
}

BENCHMARK(TwentyPopRequests)->Unit(benchmark::kMicrosecond);
BENCHMARK(MixSinkPeriod)->Arg(1)->Arg(20)->Arg(SoundMixer::kMaxVoices)->Unit(benchmark::kMicrosecond);
BENCHMARK(PopRequestToSamples)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
