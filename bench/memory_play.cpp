// Plays endless mode in the real window with a scripted player for a number
// of minutes and prints, once a minute, the process's resident memory (all of
// it, anonymous and file-mapped) and what the painter's sprite caches hold.
// The figure to watch is the growth after the second minute, when the first
// runs have made every piece a run needs. Run it under a display (xvfb-run
// for a headless machine), with QT_QUICK_BACKEND=software for Qt Quick's
// software scene graph:
//
//   memory_play [minutes] [width height]
#include "file_preference_store.h"
#include "game_fonts.h"
#include "game_screen.h"
#include "game_services.h"
#include "scripted_player.h"
#include "zephyrix_app.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>

Q_IMPORT_QML_PLUGIN(ZephyrixPlugin)

namespace {

struct Resident {
    double total = 0;  // MiB
    double anonymous = 0;
    double file = 0;
};

Resident residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    Resident r;
    if (!status.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        const double mib = words.value(1).toDouble() / 1024.0;
        if (words.value(0) == "VmRSS:")
            r.total = mib;
        else if (words.value(0) == "RssAnon:")
            r.anonymous = mib;
        else if (words.value(0) == "RssFile:")
            r.file = mib;
    }
    return r;
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    setUpZephyrixApplication(app);
    setUpGameFonts();
    const int minutes = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    const int width = argc > 3 ? std::max(320, atoi(argv[2])) : 1280;
    const int height = argc > 3 ? std::max(240, atoi(argv[3])) : 800;
    QTemporaryDir dir;
    FilePreferenceStore store(dir.filePath(QStringLiteral("preferences.json")));
    QQmlApplicationEngine engine;
    new GameServices(&store, &engine);
    engine.load(zephyrixMainQml());
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    window->resize(width, height);

    // The painter runs on the scene graph's thread; its caches are read while
    // that thread synchronises with this one blocked.
    std::mutex lock;
    std::array<GamePainter::SpriteCacheUse, 4> caches{};
    GameScreen* screen = nullptr;
    QObject::connect(window, &QQuickWindow::afterSynchronizing, window, [&] {
        if (screen) {
            const std::lock_guard<std::mutex> guard(lock);
            caches = screen->painter().spriteCacheUse();
        }
    }, Qt::DirectConnection);

    QElapsedTimer clock;
    int tick = 0;
    int reported = 0;
    int runs = 0;
    double atMinuteTwo = 0;
    std::printf("min  rss MiB  anon  file | sprite caches KiB (count): balloons, masks, glows, texts\n");
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (!screen) {
            screen = window->findChild<GameScreen*>(QStringLiteral("gameScreen"));
            if (screen) {
                screen->state().startEndlessGame();
                clock.start();
            }
            return;
        }
        GameState& s = screen->state();
        if (s.isGameOver) {
            s.startEndlessGame();
            ++runs;
        }
        if (s.isActivePlay() && ++tick % 6 == 0)
            playOneShot(s);
        if (clock.elapsed() < qint64(reported + 1) * 60000)
            return;
        ++reported;
        const Resident r = residentMemory();
        if (reported == 2)
            atMinuteTwo = r.total;
        std::printf("%3d  %7.1f %5.1f %5.1f |", reported, r.total, r.anonymous, r.file);
        {
            const std::lock_guard<std::mutex> guard(lock);
            for (const auto& c : caches)
                std::printf(" %7.0f (%zu)", double(c.bytes) / 1024.0, c.count);
        }
        std::printf("\n");
        std::fflush(stdout);
        if (reported >= minutes) {
            if (atMinuteTwo > 0)
                std::printf("growth after minute 2: %.1f MiB; runs started again: %d\n", r.total - atMinuteTwo, runs);
            QCoreApplication::quit();
        }
    });
    poll.start(50);
    return app.exec();
}
