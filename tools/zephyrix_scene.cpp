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
#include "message_quote.h"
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
#include <optional>
#include <vector>

namespace {

// Exit statuses: 1 for a file that cannot be read or written or memory that
// cannot be had, 2 for input the tool refuses (a bad snapshot or option).
constexpr int kFailed = 1;
constexpr int kRefused = 2;

int usage()
{
    std::fputs("usage:\n"
               "  zephyrix-scene render SNAPSHOT.json OUT.png [--scale S]\n"
               "  zephyrix-scene bench SNAPSHOT.json --frames N [--scale S] [--animate]\n"
               "  zephyrix-scene demo NAME OUT.json [--width W] [--height H] [--seed N]\n"
               "  zephyrix-scene demos\n",
               stderr);
    return kRefused;
}

// Processor time of the whole process, with all its threads added up, so it can exceed the wall
// time of the same stretch.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Works on a copy, because it sorts. Any q up to 0.5 gives the lower median: of 4 values, index 3
// / 2 = 1. Above that it takes the nearest rank: q 0.9 of 25 values is 22.5, rounded up to 23,
// less one for index 22.
double percentile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(std::ceil(q * double(values.size())) - 1));
    return values[q <= 0.5 ? (values.size() - 1) / 2 : index];
}

// Error lines name files and values from the command line and the snapshot:
// nothing of them reaches the terminal raw.
void printError(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(escapedForMessage(message)));
}

// Hands back the status, so that a caller can report and leave in one return statement.
int refuse(const QString& message)
{
    printError(message);
    return kRefused;
}

// Reads a snapshot into `state`; 0, or the exit status of the failure.
int load(const QString& path, GameState& state)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("cannot read ") + path);
        return kFailed;
    }
    // The size is tested before readAll(), so a file that reports too many bytes is turned down
    // without being loaded. One of exactly the limit passes.
    if (file.size() > SceneSnapshot::kMaxDocumentBytes)
        return refuse(QStringLiteral("%1: document: %2 bytes, over the limit of %3")
                          .arg(path)
                          .arg(file.size())
                          .arg(SceneSnapshot::kMaxDocumentBytes));
    QString error;
    if (!SceneSnapshot::read(file.readAll(), state, &error))
        return refuse(path + QStringLiteral(": ") + error);
    return 0;
}

// The canvas for the loaded scene at `scale`; a null image when the scene is
// refused at that scale (`status` kRefused) or memory ran out (kFailed).
QImage canvasFor(const QString& path, QSizeF size, double scale, int& status)
{
    QString error;
    // Size and scale are judged together here, so a scale that passed the range check in main()
    // can still be refused for a large scene.
    const std::optional<QSize> device = SceneSnapshot::canvasSize(size, scale, &error);
    if (!device) {
        status = refuse(QStringLiteral("%1 at --scale %2: %3").arg(path).arg(scale).arg(error));
        return {};
    }
    QImage image(*device, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "not enough memory for a %dx%d canvas\n", device->width(), device->height());
        status = kFailed;
        return {};
    }
    // A new QImage holds uninitialised memory, which would show through wherever the scene leaves
    // a pixel unpainted or half transparent.
    image.fill(Qt::transparent);
    status = 0;
    return image;
}

void paintFrame(GamePainter& painter, QImage& image, QSizeF size, double scale)
{
    // GamePainter works in scene units and the canvas scale turns them into device pixels: at
    // scale 2, 1280 units span 2560 pixels. The QPainter ends with this scope, so the image is
    // free to be saved or filled once the call returns.
    QPainter canvas(&image);
    canvas.scale(scale, scale);
    painter.paint(canvas, size);
}

int render(const QString& path, const QString& out, double scale)
{
    GameState state(nullptr);
    if (const int status = load(path, state))
        return status;
    int status = 0;
    QImage image = canvasFor(path, state.screenSize, scale, status);
    if (image.isNull())
        return status;
    GamePainter painter(state);
    paintFrame(painter, image, state.screenSize, scale);
    if (!image.save(out, "PNG")) {
        printError(QStringLiteral("cannot write ") + out);
        return kFailed;
    }
    return 0;
}

int bench(const QString& path, int frames, double scale, bool animate)
{
    GameState state(nullptr);
    if (const int status = load(path, state))
        return status;
    const QSizeF size = state.screenSize;
    int status = 0;
    QImage image = canvasFor(path, size, scale, status);
    if (image.isNull())
        return status;
    GamePainter painter(state);

    QElapsedTimer clock;
    clock.start();
    // One painter and one image serve all the frames, so whatever the first paint sets up is there
    // for the later ones. It is therefore timed apart and kept out of the medians.
    paintFrame(painter, image, size, scale);
    const double firstMs = double(clock.nsecsElapsed()) / 1e6;

    std::vector<double> wall, cpu, fill;
    for (int i = 0; i < frames; ++i) {
        // Each frame moves the scene by a fixed 1/60 s however long painting takes, so 60 frames
        // are one second of scene time on any machine. The step comes before both clocks are read,
        // which keeps its cost out of the figures.
        if (animate)
            DemoScenes::advance(state, 1.0 / 60);
        const double c0 = cpuMs();
        clock.restart();
        paintFrame(painter, image, size, scale);
        wall.push_back(double(clock.nsecsElapsed()) / 1e6);
        cpu.push_back(cpuMs() - c0);
    }
    // The yardstick for the ratio below: the cost of writing each pixel of the same canvas once. A
    // short run still times 20 fills, so that the median does not rest on one or two values.
    for (int i = 0; i < std::max(frames, 20); ++i) {
        clock.restart();
        image.fill(0xFF102030);
        fill.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const double fillMedian = percentile(fill, 0.5);
    std::printf("scene %s, %dx%d device pixels, %d frames%s\n", qPrintable(path), image.width(), image.height(),
                frames, animate ? ", animated" : "");
    std::printf("first frame (cold caches): %.3f ms\n", firstMs);
    std::printf("wall ms/frame: median %.3f, p90 %.3f\n", percentile(wall, 0.5), percentile(wall, 0.9));
    std::printf("cpu  ms/frame: median %.3f, p90 %.3f\n", percentile(cpu, 0.5), percentile(cpu, 0.9));
    // A ratio of 5 means that a median frame costs as much as five plain fills. If the fill median
    // is 0, the ratio is printed as 0.0 instead of dividing by it.
    std::printf("full-frame QImage::fill: median %.3f ms; paint/fill ratio %.1f\n", fillMedian,
                fillMedian > 0 ? percentile(wall, 0.5) / fillMedian : 0.0);
    return 0;
}

int demo(const QString& name, const QString& out, QSizeF size, quint64 seed)
{
    QString error;
    // The size is tested before the scene is built, so build() is only given one that canvasSize()
    // accepts. The scale is 1 because this command does not use --scale.
    if (!SceneSnapshot::canvasSize(size, 1, &error))
        return refuse(QStringLiteral("--width/--height: ") + error);
    GameState state(nullptr);
    if (!DemoScenes::build(state, name, size, seed)) {
        printError(QStringLiteral("no demo scene %1 (see: zephyrix-scene demos)").arg(quotedForMessage(name)));
        return kFailed;
    }
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(SceneSnapshot::write(state)) < 0) {
        printError(QStringLiteral("cannot write ") + out);
        return kFailed;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // This has to come before QGuiApplication, which chooses its platform plugin as it is
    // constructed. The offscreen one needs no display; a platform already named in the environment
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Pictures of a scene are only worth checking if their texts are the game's.
    setUpGameFonts();
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    // The value is the argument right after the first match of the name, wherever that stands. A
    // name that is absent, or is the last argument, gives the fallback.
    auto option = [&](const QString& name, const QString& fallback) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    bool ok = false;
    const double scale = option(QStringLiteral("--scale"), QStringLiteral("1")).toDouble(&ok);
    if (!ok || !(scale > 0 && scale <= SceneSnapshot::kMaxScale))
        return refuse(
            QStringLiteral("--scale: expected a number above 0 and at most %1").arg(SceneSnapshot::kMaxScale));
    const QString command = args[0];

    if (command == QLatin1String("demos")) {
        for (const QString& name : DemoScenes::names())
            std::printf("%s\n", qPrintable(name));
        return 0;
    }
    // Names are taken by position straight after the command, so options have to follow them: in
    // "render --scale 2 a.json", "--scale" would be taken as the snapshot path.
    if (command == QLatin1String("demo") && args.size() >= 3) {
        const QSizeF size(option(QStringLiteral("--width"), QStringLiteral("1280")).toDouble(),
                          option(QStringLiteral("--height"), QStringLiteral("800")).toDouble());
        return demo(args[1], args[2], size, option(QStringLiteral("--seed"), QStringLiteral("7")).toULongLong());
    }
    if (command == QLatin1String("render") && args.size() >= 3)
        return render(args[1], args[2], scale);
    if (command == QLatin1String("bench") && args.size() >= 2) {
        constexpr int kMaxFrames = 100000;
        const int frames = option(QStringLiteral("--frames"), QStringLiteral("100")).toInt(&ok);
        // ok is false for text such as "10.5" and for numbers too large for an int. The lower
        // bound of 1 means that the percentiles always have a value to work on.
        if (!ok || frames < 1 || frames > kMaxFrames)
            return refuse(QStringLiteral("--frames: expected a whole number from 1 to %1").arg(kMaxFrames));
        return bench(args[1], frames, scale, args.contains(QStringLiteral("--animate")));
    }
    // Reached by an unknown command and by a known one with too few arguments.
    return usage();
}
