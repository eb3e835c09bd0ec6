// Cost of one frame step of the rules on a typical and on a stress world.
#include "game_state.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};

struct WorldSize {
    int balloons, arrows, particles, texts;
};

// A world in which nothing is added during the measured frames: projectiles
// fly far from the balloons, no spawn is due, and nothing expires.
void fill(GameState& s, WorldSize n)
{
    s.setScreenSize({1920, 1080});
    s.startEndlessGame();
    s.spawnInterval = 1e9;
    SystemRandom random(42);
    for (int i = 0; i < n.balloons; ++i) {
        Balloon b = Balloon::create(1.0, 100 + random.nextDouble() * 1700, 300 + random.nextDouble() * 700, random);
        b.isPopped = i % 40 == 39;
        s.balloons.push_back(b);
    }
    for (int i = 0; i < n.arrows; ++i)
        s.arrows.push_back(Arrow{-50.0 - i, 500, 0, -100, -1.5, true, ToyShooterType(i % 5)});
    for (int i = 0; i < n.particles; ++i) {
        Particle p;
        p.x = random.nextDouble() * 1920;
        p.y = random.nextDouble() * 1080;
        p.vx = random.nextDouble() * 4 - 2;
        p.vy = random.nextDouble() * 4 - 2;
        p.maxLife = 1e9;
        p.type = ParticleType(i % 5);
        p.rotationSpeed = 1;
        s.particles.push_back(p);
    }
    for (int i = 0; i < n.texts; ++i)
        s.floatingTexts.push_back(FloatingText{500, 500, QStringLiteral("+10"), 0xFFFFFFFF, 1, 1, -1e9});
}

void BM_Update(benchmark::State& bench, WorldSize n)
{
    GameState tmpl(nullptr);
    fill(tmpl, n);
    GameState s(nullptr);
    fill(s, n);
    long allocations = 0;
    long frames = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        // Put the world back so every measured frame sees the same work.
        s.balloons = tmpl.balloons;
        s.arrows = tmpl.arrows;
        s.particles = tmpl.particles;
        s.floatingTexts = tmpl.floatingTexts;
        const long before = g_allocations.load(std::memory_order_relaxed);
        bench.ResumeTiming();
        s.update(1.0 / 60);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    bench.counters["allocs_per_frame"] = double(allocations) / double(frames);
    bench.counters["balloons"] = double(s.balloons.size());
}

BENCHMARK_CAPTURE(BM_Update, typical, WorldSize{15, 3, 150, 6})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Update, stress, WorldSize{400, 60, 4000, 60})->Unit(benchmark::kMicrosecond);

}  // namespace

// Counts every allocation so the frame step can show it makes none.
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
