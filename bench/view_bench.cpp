// What the screens' view of the model costs on each model change during play:
// a frame that moves balloons only (nothing the screens read), a frame that
// scores (a few read-outs change), and a frozen frame (the count-down changes).
#include "game_state.h"
#include "game_state_view.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

GameState& playingState()
{
    static GameState state(nullptr);
    state.setScreenSize({1280, 800});
    state.startEndlessGame();
    state.freezeTimer = 0;
    return state;
}

// Runs one model change a frame, each frame's change made by `frame`.
template <typename Frame>
void runFrames(benchmark::State& bench, Frame frame)
{
    GameState& s = playingState();
    GameStateView view(s);
    for (auto _ : bench) {
        frame(s);
        emit s.changed();
    }
}

void BM_ViewMovingOnly(benchmark::State& bench)
{
    runFrames(bench, [](GameState& s) { s.aimPower = s.aimPower > 0.5 ? 0.1 : 0.9; });
}
BENCHMARK(BM_ViewMovingOnly);

void BM_ViewScoring(benchmark::State& bench)
{
    runFrames(bench, [](GameState& s) {
        s.score += 10;
        s.runCoins += 1;
        s.balloonsPopped += 1;
    });
}
BENCHMARK(BM_ViewScoring);

void BM_ViewFrozen(benchmark::State& bench)
{
    runFrames(bench, [](GameState& s) { s.freezeTimer = s.freezeTimer > 0.1 ? s.freezeTimer - 0.016 : 5.0; });
}
BENCHMARK(BM_ViewFrozen);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
