// Plays 30 s of endless mode in the real window with a scripted player and
// prints how long the displayed frames took: the median, the 99th percentile
// and the count over 33 ms, and the CPU time the whole process (every thread,
// the scene graph's and the renderer's too) spent per displayed frame. Run it under a display (xvfb-run for a headless
// machine), on the renderer the game would pick (ZEPHYRIX_SCENE_BACKEND forces one):
//
//   window_frames [seconds] [width height]
#include "file_preference_store.h"
#include "game_fonts.h"
#include "game_screen.h"
#include "game_services.h"
#include "scene_backend.h"
#include "scripted_player.h"
#include "zephyrix_app.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

Q_IMPORT_QML_PLUGIN(ZephyrixPlugin)

namespace {

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    setUpZephyrixApplication(app);
    setUpGameFonts();
    useSceneBackendForMachine();
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    QTemporaryDir dir;
    FilePreferenceStore store(dir.filePath(QStringLiteral("preferences.json")));
    QQmlApplicationEngine engine;
    new GameServices(&store, &engine);
    engine.load(zephyrixMainQml());
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    const int width = argc > 3 ? std::max(320, atoi(argv[2])) : 1280;
    const int height = argc > 3 ? std::max(240, atoi(argv[3])) : 800;
    window->resize(width, height);

    std::vector<double> frames;
    std::vector<double> slowAt;  // seconds into play
    QElapsedTimer clock;
    qint64 lastFrame = -1;
    GameScreen* screen = nullptr;
    int tick = 0;
    std::clock_t cpuAtStart = 0;
    int restarts = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        // Only frames in which the world moved count; the time spent on the
        // game-over menu before the bot starts again is not a frame of play.
        if (!screen || !screen->state().isActivePlay()) {
            lastFrame = -1;
            return;
        }
        const qint64 now = clock.nsecsElapsed();
        if (lastFrame >= 0) {
            frames.push_back(double(now - lastFrame) / 1e6);
            if (frames.back() > 33.0)
                slowAt.push_back(double(now) / 1e9);
        }
        lastFrame = now;
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (!screen) {
            screen = window->findChild<GameScreen*>(QStringLiteral("gameScreen"));
            if (!screen)
                return;
            QTimer::singleShot(1000, &app, [&] {
                screen->state().startEndlessGame();
                clock.start();
                cpuAtStart = std::clock();
                QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
            });
            return;
        }
        GameState& s = screen->state();
        if (s.isGameOver) {
            s.startEndlessGame();
            ++restarts;
        }
        if (s.isActivePlay() && ++tick % 6 == 0)
            playOneShot(s);
    });
    poll.start(50);
    app.exec();
    const double cpuSeconds = double(std::clock() - cpuAtStart) / CLOCKS_PER_SEC;

    if (frames.empty()) {
        std::puts("no frames were shown");
        return 1;
    }
    const long slow = std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 33.0; });
    const bool software = window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    std::printf("%dx%d, %s scene graph\n", width, height, software ? "software" : "hardware");
    std::printf("frames %zu over %d s: median %.2f ms, p99 %.2f ms, max %.2f ms, over 33 ms: %ld\n", frames.size(),
                seconds, percentile(frames, 0.5), percentile(frames, 0.99), percentile(frames, 1.0), slow);
    std::printf("frames over 33 ms ended at (s into play):");
    for (const double at : slowAt)
        std::printf(" %.2f", at);
    std::printf("\nruns started again after a game over: %d\n", restarts);
    std::printf("cpu during play %.2f s (%.0f%% of one core), %.2f ms per frame\n", cpuSeconds,
                100.0 * cpuSeconds / seconds, 1000.0 * cpuSeconds / double(frames.size()));
    return 0;
}
