/*
 * Plays effects one after another through an AudioOutput while a SinkRecorder listens, then has
 * matchPieces compare the recording with what was asked for and sums it up as figures. playThrough
 * runs the event loop itself and returns only when playing, a short tail and the comparison are
 * over. A SyntheticLoad kept alive meanwhile makes the machine busy.
 */
#include "playthrough.h"

#include "effect_pieces.h"
#include "sound_synth.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>

namespace {

// Each timer tick sleeps 40 of every 50 ms, leaving the event loop a fifth of its time.
constexpr int kBlockMs = 40;
constexpr int kFrameMs = 50;
// Silence between effects, longer than any dropout worth finding.
constexpr double kPauseSeconds = 0.15;
// An effect heard more than a second after it was asked for counts as lost;
// a few milliseconds' slack for the recorder's own timing.
constexpr std::size_t kLatestOnsetSamples = SinkRecorder::kRate;
constexpr std::size_t kSlackSamples = SinkRecorder::kRate / 100;
constexpr int kRecorderDeadlineMs = 10000;

}  // namespace

// The threads hold this, so the object must stay in place until they are joined. The timer fires
// only while the creating thread runs an event loop.
SyntheticLoad::SyntheticLoad() : _frames(new QTimer)
{
    for (int i = 0; i < 2; ++i) {
        _busy.emplace_back([this] {
            volatile unsigned spin = 0;
            while (!_stop.load(std::memory_order_relaxed))
                spin = spin + 1;
        });
    }
    _frames->setTimerType(Qt::PreciseTimer);
    QObject::connect(_frames, &QTimer::timeout, [] { QThread::msleep(kBlockMs); });
    _frames->start(kFrameMs);
}

SyntheticLoad::~SyntheticLoad()
{
    delete _frames;
    // Must come before the joins, which would otherwise wait for ever on the spinning threads.
    _stop = true;
    for (std::thread& t : _busy)
        t.join();
}

PlaythroughFigures playThrough(AudioOutput& audio, const SinkRecorder& recorder, double seconds, float gain)
{
    using Clock = SinkRecorder::Clock;
    std::array<std::vector<float>, kSoundEffectCount> clips;
    for (int i = 0; i < kSoundEffectCount; ++i)
        clips[std::size_t(i)] = synthesiseEffect(SoundEffect(i), SinkRecorder::kRate);

    // parec takes a while to connect on a loaded machine: an effect played
    // before it records would count as never heard.
    QElapsedTimer waited;
    waited.start();
    // After the deadline the run goes on even without a recorder.
    while (recorder.samples().empty() && waited.elapsed() < kRecorderDeadlineMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);

    audio.setVolume(gain);
    std::vector<PlayedEffect> played;
    std::vector<Clock::time_point> askedAt;
    // Samples before this index are dropped later, so positions given to matchPieces count from
    // here.
    const std::size_t firstSample = recorder.samples().size();
    QElapsedTimer clock;
    clock.start();
    double nextAt = 0.3;
    int index = 0;
    bool done = false;
    QTimer player;
    player.setTimerType(Qt::PreciseTimer);
    QObject::connect(&player, &QTimer::timeout, [&] {
        if (clock.elapsed() < nextAt * 1000)
            return;
        if (nextAt > seconds) {
            done = true;
            return;
        }
        const auto effect = SoundEffect(index++ % kSoundEffectCount);
        askedAt.push_back(Clock::now());
        audio.play(effect);
        const std::vector<float>& clip = clips[std::size_t(effect)];
        played.push_back({expectedAtGain(clip, gain)});
        // Counts from the actual start, so a late tick delays the next effect instead of
        // overlapping it: a 0.4 s clip started at 2.0 s puts the next at 2.55 s.
        nextAt = clock.elapsed() / 1000.0 + double(clip.size()) / SinkRecorder::kRate + kPauseSeconds;
    });
    player.start(1);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    player.stop();

    // Let the last effect reach the recording.
    QElapsedTimer tail;
    tail.start();
    while (tail.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    for (std::size_t i = 0; i < played.size(); ++i) {
        const std::size_t asked = recorder.indexAt(askedAt[i]);
        // The comparison comes before the subtraction because unsigned values would wrap below
        // zero. With a slack of 441, asked 10000 and firstSample 2000 give 7559.
        played[i].earliest = asked > firstSample + kSlackSamples ? asked - firstSample - kSlackSamples : 0;
        played[i].latest = played[i].earliest + kLatestOnsetSamples;
    }
    std::vector<std::int16_t> recording = recorder.samples();
    recording.erase(recording.begin(), recording.begin() + std::ptrdiff_t(std::min(firstSample, recording.size())));
    const PiecesReport report = matchPieces(recording, played);
    PlaythroughFigures figures;
    figures.effects = int(played.size());
    figures.cut = report.cutEffects();
    figures.missing = report.missingEffects();
    figures.gaps = report.gaps();
    figures.clicks = report.clicks();
    figures.insertedMs = report.insertedMs(SinkRecorder::kRate);
    figures.lostMs = report.lostMs(SinkRecorder::kRate);
    std::vector<double> latencies;
    for (std::size_t i = 0; i < report.effects.size(); ++i) {
        const EffectFinding& f = report.effects[i];
        if (!f.found)
            continue;
        // onset counts from the trimmed start, so firstSample is added back. The report holds one
        // finding per played effect in the same order, which lets i index askedAt too.
        const Clock::time_point heard = recorder.arrivalOf(firstSample + f.onset);
        latencies.push_back(std::chrono::duration<double, std::milli>(heard - askedAt[i]).count());
    }
    if (!latencies.empty()) {
        std::sort(latencies.begin(), latencies.end());
        // With an even count this takes the upper of the two middle values: 30 out of 10, 20, 30
        // and 40.
        figures.medianLatencyMs = latencies[latencies.size() / 2];
        figures.maxLatencyMs = latencies.back();
    }
    return figures;
}
