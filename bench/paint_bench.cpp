// Frame cost of the scene painter on the raster engine.
//
// Each case paints the same scene into one image over and over (warm
// caches, as a still frame behind a menu). The "Moving" cases move every
// balloon, particle, projectile and text on by 1/60 s between frames, so
// sprites are reused only as far as they would be in play. Qt hands large
// fills to its thread pool, so process CPU time is reported beside wall time.

#include "demo_scenes.h"

#include "game_fonts.h"
#include "game_painter.h"
#include "game_state.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void paintScene(benchmark::State& bench, const char* scene, bool moving)
{
    const QSizeF size(double(bench.range(0)), double(bench.range(1)));
    GameState state(nullptr);
    DemoScenes::build(state, QString::fromLatin1(scene), size);
    GamePainter painter(state);
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter canvas(&image);
        painter.paint(canvas, size);
    }
    double cpu = 0;
    for (auto _ : bench) {
        if (moving) {
            bench.PauseTiming();
            DemoScenes::advance(state, 1.0 / 60);
            bench.ResumeTiming();
        }
        const double c0 = cpuSeconds();
        QPainter canvas(&image);
        painter.paint(canvas, size);
        canvas.end();
        cpu += cpuSeconds() - c0;
        benchmark::DoNotOptimize(image.constBits());
    }
    bench.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3 / double(bench.iterations()));
}

void Typical(benchmark::State& s) { paintScene(s, "typical", false); }
void Freeze(benchmark::State& s) { paintScene(s, "freeze", false); }
void Stress(benchmark::State& s) { paintScene(s, "stress", false); }
void TypicalMoving(benchmark::State& s) { paintScene(s, "typical", true); }
void StressMoving(benchmark::State& s) { paintScene(s, "stress", true); }

void FullFrameFill(benchmark::State& bench)
{
    QImage image(int(bench.range(0)), int(bench.range(1)), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : bench) {
        image.fill(0xFF102030);
        benchmark::DoNotOptimize(image.constBits());
    }
}

#define SIZES ->Args({1280, 800})->Args({1920, 1080})->Unit(benchmark::kMillisecond)
BENCHMARK(FullFrameFill) SIZES;
BENCHMARK(Typical) SIZES;
BENCHMARK(Freeze) SIZES;
BENCHMARK(Stress) SIZES;
BENCHMARK(TypicalMoving) SIZES;
BENCHMARK(StressMoving) SIZES;

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    setUpGameFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
