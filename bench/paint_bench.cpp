// Frame cost of the scene painter on the raster engine.
//
// Still/<scene>: the same scene painted into one image over and over (warm
// caches, as a still frame behind a menu). Moving/<scene>: everything moves
// on by 1/60 s between frames, as in play, so sprites are reused only as far
// as they would be in a real run; one second of play is painted before the
// measured frames so the caches hold what a running game's would. Cold/<scene>:
// the first frame of a new painter, prepared the way the game screen prepares
// its painter before a run starts. Still and moving frames go into an image
// that keeps the last frame (setFrameKept), so the backdrop is put back only
// where the last frame drew.
//
// Sizes: 1280x800 and 1920x1080 at one device pixel per logical pixel, and
// 1920x1080 at a device pixel ratio of 2 (3840x2160 pixels).
//
// Each case reports the process CPU time of a frame as the median of all its
// frames (cpu_ms; Qt may hand large fills to its thread pool, so process time
// counts every thread) and that median as a multiple of one full-frame fill of
// the same image (fills), the floor no frame can go under. The machine these
// run on is shared, so wall time is the least trustworthy column.

#include "demo_scenes.h"

#include "game_fonts.h"
#include "game_painter.h"
#include "game_state.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

struct Screen {
    int width;
    int height;
    double ratio;

    QSizeF logical() const { return QSizeF(width, height); }
    QSize device() const { return QSize(int(width * ratio), int(height * ratio)); }
    std::string name() const
    {
        return std::to_string(width) + "x" + std::to_string(height) + (ratio != 1 ? "@" + std::to_string(int(ratio)) : "");
    }
};

const Screen kScreens[] = {{1280, 800, 1}, {1920, 1080, 1}, {1920, 1080, 2}};

QImage frameImage(const Screen& screen)
{
    QImage image(screen.device(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(screen.ratio);
    image.fill(Qt::black);
    return image;
}

// CPU ms of one fill of the whole frame, the yardstick of every case.
double fillMs(const Screen& screen)
{
    static std::map<std::string, double> known;
    const auto it = known.find(screen.name());
    if (it != known.end())
        return it->second;
    QImage image = frameImage(screen);
    std::vector<double> samples;
    for (int i = 0; i < 200; ++i) {
        const double c0 = cpuMs();
        image.fill(0xFF102030u + unsigned(i));
        samples.push_back(cpuMs() - c0);
        benchmark::DoNotOptimize(image.constBits());
    }
    return known[screen.name()] = median(samples);
}

void paintInto(QImage& image, GamePainter& painter, QSizeF size)
{
    QPainter canvas(&image);
    painter.paint(canvas, size);
}

void report(benchmark::State& bench, const Screen& screen, const std::vector<double>& frames)
{
    const double ms = median(frames);
    bench.counters["cpu_ms"] = ms;
    bench.counters["fills"] = ms / fillMs(screen);
}

void still(benchmark::State& bench, const char* scene, Screen screen)
{
    GameState state(nullptr);
    DemoScenes::build(state, QString::fromLatin1(scene), screen.logical());
    GamePainter painter(state);
    painter.setFrameKept(true);
    QImage image = frameImage(screen);
    paintInto(image, painter, screen.logical());
    std::vector<double> frames;
    for (auto _ : bench) {
        const double c0 = cpuMs();
        paintInto(image, painter, screen.logical());
        frames.push_back(cpuMs() - c0);
        benchmark::DoNotOptimize(image.constBits());
    }
    report(bench, screen, frames);
}

void moving(benchmark::State& bench, const char* scene, Screen screen)
{
    constexpr double kFrame = 1.0 / 60;
    GameState state(nullptr);
    DemoScenes::build(state, QString::fromLatin1(scene), screen.logical());
    GamePainter painter(state);
    painter.setFrameKept(true);
    QImage image = frameImage(screen);
    for (int i = 0; i < 60; ++i) {
        DemoScenes::advance(state, kFrame);
        paintInto(image, painter, screen.logical());
    }
    std::vector<double> frames;
    for (auto _ : bench) {
        bench.PauseTiming();
        DemoScenes::advance(state, kFrame);
        bench.ResumeTiming();
        const double c0 = cpuMs();
        paintInto(image, painter, screen.logical());
        frames.push_back(cpuMs() - c0);
        benchmark::DoNotOptimize(image.constBits());
    }
    report(bench, screen, frames);
}

void cold(benchmark::State& bench, const char* scene, Screen screen)
{
    GameState state(nullptr);
    DemoScenes::build(state, QString::fromLatin1(scene), screen.logical());
    QImage image = frameImage(screen);
    std::vector<double> frames;
    for (auto _ : bench) {
        bench.PauseTiming();
        auto painter = std::make_unique<GamePainter>(state);
        painter->prepare(screen.logical(), screen.ratio);
        bench.ResumeTiming();
        const double c0 = cpuMs();
        paintInto(image, *painter, screen.logical());
        frames.push_back(cpuMs() - c0);
        benchmark::DoNotOptimize(image.constBits());
        bench.PauseTiming();
        painter.reset();
        bench.ResumeTiming();
    }
    // The very first frame also pays for what the whole process loads once
    // (fonts, glyphs); the game pays that once too.
    bench.counters["first_ms"] = frames.empty() ? 0 : frames.front();
    report(bench, screen, frames);
}

void fill(benchmark::State& bench, Screen screen)
{
    QImage image = frameImage(screen);
    std::vector<double> frames;
    for (auto _ : bench) {
        const double c0 = cpuMs();
        image.fill(0xFF102030);
        frames.push_back(cpuMs() - c0);
        benchmark::DoNotOptimize(image.constBits());
    }
    bench.counters["cpu_ms"] = median(frames);
}

void registerAll()
{
    const char* const scenes[] = {"typical", "freeze", "stress"};
    for (const Screen& screen : kScreens) {
        const std::string size = "/" + screen.name();
        benchmark::RegisterBenchmark(("FullFrameFill" + size).c_str(), fill, screen)->Unit(benchmark::kMillisecond);
        for (const char* scene : scenes) {
            const std::string tail = std::string("/") + scene + size;
            benchmark::RegisterBenchmark(("Still" + tail).c_str(), still, scene, screen)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Moving" + tail).c_str(), moving, scene, screen)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("Cold/typical" + size).c_str(), cold, "typical", screen)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    setUpGameFonts();
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
