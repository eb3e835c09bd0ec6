// Cost of the game's sound work on the user-interface thread and in the
// sink's pulls, with the desktop host and mixer as the program has them but
// no audio device.
//
// TwentyPopRequests: a frame in which twenty balloons pop at once, each a
// playSound request to the desktop host that starts a mixer voice.
// MixSinkPeriod/N: one 40 ms pull of the sink with N pops sounding.
// PopRequestToSamples: from a request to its first samples in the stream.
//
// With --played-seconds=N the player's side as well: a private PulseAudio
// server, the game's desktop audio output playing every effect in turn for N
// seconds under a synthetic load (two busy threads, this thread blocked 40 ms
// every 50 ms), the sink's monitor recorded and matched against the effects:
// effects cut, dropouts, inserted silence, clicks and the delay from a request
// to its first sample. Also a burst of 30 pops in one frame through the mixer:
// the share of samples above 0.99 of full scale and the loudness over one pop;
// and the time from the server coming back after a kill to sound again.
// --before=PATH runs PATH (this bench built from older code) with the same
// figures first and prints both side by side; --feeds=pull60,push30,...
// repeats the played part for each way of feeding the sink and buffer size
// (push, pull, or server: our own stream on the sound server).

#include "desktop_host.h"
#include "sound_mixer.h"
#include "sound_synth.h"

#include "playthrough.h"
#include "private_sound_server.h"
#include "system_audio_output.h"

#include <QAudioFormat>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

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

namespace {

struct Figure {
    QString name;
    double value;
};

double rms(const std::vector<float>& s)
{
    double sum = 0;
    for (float v : s)
        sum += double(v) * v;
    return std::sqrt(sum / double(std::max<std::size_t>(1, s.size())));
}

// Thirty pops in one frame against one pop, through the mixer as the sink pulls it.
std::vector<Figure> burstFigures()
{
    const std::vector<float> pop = synthesiseEffect(SoundEffect::pop, 44100);
    auto mixPops = [&](int count) {
        SoundMixer mixer;
        mixer.setClip(SoundEffect::pop, pop);
        for (int i = 0; i < count; ++i)
            mixer.start(SoundEffect::pop);
        std::vector<float> out(pop.size());
        for (std::size_t at = 0; at < out.size(); at += 882)
            mixer.mix(out.data() + at, qsizetype(std::min<std::size_t>(882, out.size() - at)));
        return out;
    };
    const std::vector<float> one = mixPops(1);
    const std::vector<float> burst = mixPops(30);
    const auto loud = std::count_if(burst.begin(), burst.end(), [](float v) { return std::abs(v) > 0.99f; });
    return {{QStringLiteral("burst30_samples_above_0.99_percent"), 100.0 * double(loud) / double(burst.size())},
            {QStringLiteral("burst30_loudness_over_one_pop_db"), 20.0 * std::log10(rms(burst) / rms(one))}};
}

// "pull60" or "push30": how the sink is fed and its buffer in ms; the older
// build knows neither and plays as it always did.
#if __has_include("audio_sink_keeper.h")
constexpr bool kSetups = true;
std::unique_ptr<SystemAudioOutput> speakers(const QString& setup)
{
    const SoundFeed feed = setup.startsWith(QStringLiteral("push"))     ? SoundFeed::push
                           : setup.startsWith(QStringLiteral("pull"))   ? SoundFeed::pull
                           : setup.startsWith(QStringLiteral("server")) ? SoundFeed::server
                                                                        : SystemAudioOutput::kDefaultFeed;
    const int ms = QString(setup).remove(QRegularExpression(QStringLiteral("^[a-z]+"))).toInt();
    return std::make_unique<SystemAudioOutput>(nullptr, ms > 0 ? ms * 1000 : SystemAudioOutput::kDefaultBufferMicroseconds,
                                               feed);
}
#else
constexpr bool kSetups = false;
std::unique_ptr<SystemAudioOutput> speakers(const QString&)
{
    return std::make_unique<SystemAudioOutput>();
}
#endif

std::vector<Figure> playedFigures(const PrivateSoundServer& server, double seconds, const QString& setup)
{
    SinkRecorder recorder;
    if (!recorder.start(server.environment())) {
        std::fprintf(stderr, "sound_bench: %s\n", qPrintable(recorder.error()));
        return {};
    }
    const std::unique_ptr<SystemAudioOutput> audio = speakers(setup);
    PlaythroughFigures f;
    {
        SyntheticLoad load;
        f = playThrough(*audio, recorder, seconds, 0.25f);
    }
    const QString tag = setup.isEmpty() ? QString() : QLatin1Char('@') + setup;
    return {{QStringLiteral("effects_played") + tag, double(f.effects)},
            {QStringLiteral("effects_cut") + tag, double(f.cut)},
            {QStringLiteral("effects_missing") + tag, double(f.missing)},
            {QStringLiteral("dropouts") + tag, double(f.gaps)},
            {QStringLiteral("inserted_silence_ms") + tag, f.insertedMs},
            {QStringLiteral("effect_lost_ms") + tag, f.lostMs},
            {QStringLiteral("clicks") + tag, double(f.clicks)},
            {QStringLiteral("request_to_sound_median_ms") + tag, f.medianLatencyMs},
            {QStringLiteral("request_to_sound_max_ms") + tag, f.maxLatencyMs}};
}

QString option(const QStringList& args, const QString& name)
{
    for (const QString& a : args) {
        if (a.startsWith(name + QLatin1Char('=')))
            return a.mid(name.size() + 1);
    }
    return {};
}

// From the server answering again after a kill to the speakers playing again;
// -1 when they are still silent after 15 s.
Figure restartFigure(PrivateSoundServer& server)
{
    const std::unique_ptr<SystemAudioOutput> audio = speakers(QString());
    QElapsedTimer clock;
    clock.start();
    while (!audio->isAudible() && clock.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    server.kill();
    clock.restart();
    while (audio->isAudible() && clock.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    const bool back = server.start();
    clock.restart();
    while (back && !audio->isAudible() && clock.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return {QStringLiteral("server_restart_to_sound_ms"), audio->isAudible() ? double(clock.elapsed()) : -1.0};
}

std::vector<Figure> ownFigures(const QStringList& args)
{
    std::vector<Figure> figures = burstFigures();
    const double seconds = option(args, QStringLiteral("--played-seconds")).toDouble();
    if (seconds <= 0)
        return figures;
    // One server for the whole run: Qt keeps its first connection for the process.
    PrivateSoundServer server;
    if (!server.start()) {
        std::fprintf(stderr, "sound_bench: no private sound server: %s\n", qPrintable(server.error()));
        return figures;
    }
    // First: Qt's connection to the server stays with the first speakers' thread,
    // and only that one reconnects after a restart.
    figures.push_back(restartFigure(server));
    QStringList setups = option(args, QStringLiteral("--feeds")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (setups.isEmpty() || !kSetups)
        setups = {QString()};
    for (const QString& setup : setups) {
        const std::vector<Figure> played = playedFigures(server, seconds, setup);
        figures.insert(figures.end(), played.begin(), played.end());
    }
    return figures;
}

// The other build's figures, read from its "figure NAME VALUE" lines.
std::vector<Figure> figuresOf(const QString& program, QStringList args)
{
    args.erase(std::remove_if(args.begin(), args.end(), [](const QString& a) { return a.startsWith(QStringLiteral("--before=")); }),
               args.end());
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(program, args);
    other.waitForFinished(-1);
    std::vector<Figure> figures;
    for (const QByteArray& line : other.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 3 && parts[0] == "figure")
            figures.push_back({QString::fromLatin1(parts[1]), parts[2].toDouble()});
    }
    return figures;
}

int reportFigures(const QStringList& args)
{
    const QString before = option(args, QStringLiteral("--before"));
    const std::vector<Figure> old = before.isEmpty() ? std::vector<Figure>{} : figuresOf(before, args.mid(1));
    const std::vector<Figure> now = ownFigures(args);
    if (before.isEmpty()) {
        for (const Figure& f : now)
            std::printf("figure %s %.2f\n", qPrintable(f.name), f.value);
        return 0;
    }
    std::printf("%-44s %10s %10s\n", "figure", "before", "after");
    for (const Figure& f : now) {
        const QString base = f.name.section(QLatin1Char('@'), 0, 0);
        const auto match = std::find_if(old.begin(), old.end(), [&](const Figure& o) { return o.name == base; });
        std::printf("%-44s %10s %10.2f\n", qPrintable(f.name),
                    match == old.end() ? "-" : qPrintable(QString::number(match->value, 'f', 2)), f.value);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (!option(args, QStringLiteral("--played-seconds")).isEmpty() || args.contains(QStringLiteral("--figures")))
        return reportFigures(args);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
