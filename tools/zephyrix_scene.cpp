// zephyrix-scene: paints scene snapshots outside the game.
//
//   zephyrix-scene render SNAPSHOT.json OUT.png [--scale S]
//   zephyrix-scene bench SNAPSHOT.json --frames N [--scale S] [--animate]
//   zephyrix-scene demo NAME OUT.json [--width W --height H --seed N]
//   zephyrix-scene demos

#include "demo_scenes.h"

#include "game_fonts.h"
#include "game_painter.h"
#include "game_state.h"
#include "scene_snapshot.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

int usage()
{
    std::fputs("usage:\n"
               "  zephyrix-scene render SNAPSHOT.json OUT.png [--scale S]\n"
               "  zephyrix-scene bench SNAPSHOT.json --frames N [--scale S] [--animate]\n"
               "  zephyrix-scene demo NAME OUT.json [--width W] [--height H] [--seed N]\n"
               "  zephyrix-scene demos\n",
               stderr);
    return 2;
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(std::ceil(q * double(values.size())) - 1));
    return values[q <= 0.5 ? (values.size() - 1) / 2 : index];
}

bool load(const QString& path, GameState& state)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    QString error;
    if (!SceneSnapshot::read(file.readAll(), state, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
        return false;
    }
    return true;
}

QImage canvasFor(QSizeF size, double scale)
{
    QImage image(std::max(1, int(std::ceil(size.width() * scale))), std::max(1, int(std::ceil(size.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void paintFrame(GamePainter& painter, QImage& image, QSizeF size, double scale)
{
    QPainter canvas(&image);
    canvas.scale(scale, scale);
    painter.paint(canvas, size);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Pictures of a scene are only worth checking if their texts are the game's.
    setUpGameFonts();
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    auto option = [&](const QString& name, const QString& fallback) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    const double scale = option(QStringLiteral("--scale"), QStringLiteral("1")).toDouble();
    if (!(scale > 0))
        return usage();
    const QString command = args[0];

    GameState state(nullptr);
    if (command == QLatin1String("demos")) {
        for (const QString& name : DemoScenes::names())
            std::printf("%s\n", qPrintable(name));
        return 0;
    }
    if (command == QLatin1String("demo") && args.size() >= 3) {
        const QSizeF size(option(QStringLiteral("--width"), QStringLiteral("1280")).toDouble(),
                          option(QStringLiteral("--height"), QStringLiteral("800")).toDouble());
        if (!DemoScenes::build(state, args[1], size, option(QStringLiteral("--seed"), QStringLiteral("7")).toULongLong())) {
            std::fprintf(stderr, "no demo scene %s (see: zephyrix-scene demos)\n", qPrintable(args[1]));
            return 1;
        }
        QFile out(args[2]);
        if (!out.open(QIODevice::WriteOnly) || out.write(SceneSnapshot::write(state)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
            return 1;
        }
        return 0;
    }
    if (command == QLatin1String("render") && args.size() >= 3) {
        if (!load(args[1], state))
            return 1;
        GamePainter painter(state);
        QImage image = canvasFor(state.screenSize, scale);
        paintFrame(painter, image, state.screenSize, scale);
        if (!image.save(args[2], "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
            return 1;
        }
        return 0;
    }
    if (command == QLatin1String("bench") && args.size() >= 2) {
        if (!load(args[1], state))
            return 1;
        const int frames = option(QStringLiteral("--frames"), QStringLiteral("100")).toInt();
        if (frames < 1)
            return usage();
        const bool animate = args.contains(QStringLiteral("--animate"));
        const QSizeF size = state.screenSize;
        GamePainter painter(state);
        QImage image = canvasFor(size, scale);

        QElapsedTimer clock;
        clock.start();
        paintFrame(painter, image, size, scale);
        const double firstMs = double(clock.nsecsElapsed()) / 1e6;

        std::vector<double> wall, cpu, fill;
        for (int i = 0; i < frames; ++i) {
            if (animate)
                DemoScenes::advance(state, 1.0 / 60);
            const double c0 = cpuMs();
            clock.restart();
            paintFrame(painter, image, size, scale);
            wall.push_back(double(clock.nsecsElapsed()) / 1e6);
            cpu.push_back(cpuMs() - c0);
        }
        for (int i = 0; i < std::max(frames, 20); ++i) {
            clock.restart();
            image.fill(0xFF102030);
            fill.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        const double fillMedian = percentile(fill, 0.5);
        std::printf("scene %s, %dx%d device pixels, %d frames%s\n", qPrintable(args[1]), image.width(), image.height(),
                    frames, animate ? ", animated" : "");
        std::printf("first frame (cold caches): %.3f ms\n", firstMs);
        std::printf("wall ms/frame: median %.3f, p90 %.3f\n", percentile(wall, 0.5), percentile(wall, 0.9));
        std::printf("cpu  ms/frame: median %.3f, p90 %.3f\n", percentile(cpu, 0.5), percentile(cpu, 0.9));
        std::printf("full-frame QImage::fill: median %.3f ms; paint/fill ratio %.1f\n", fillMedian,
                    fillMedian > 0 ? percentile(wall, 0.5) / fillMedian : 0.0);
        return 0;
    }
    return usage();
}
