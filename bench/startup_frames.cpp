// Starts the real game a few times and reports how its start looks to a
// player: the time from starting the program to its first frame, the largest
// gap between two splash frames after the first, and, counted from the
// splash's creation, when its timer fired (due at 2800 ms), when the game page
// it hands over to was built, when that page was first drawn and the largest
// gap between frames while it fades in. Run it under a display (xvfb-run for a headless machine):
//
//   startup_frames [runs]
//
// Each run is a fresh process (this program started again with --run), so
// every run pays for loading libraries, fonts and the screens as a player's
// start does. The progress file lives in a temporary folder.
#include "zephyrix_program.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <vector>

namespace {

// Milliseconds on the machine's monotonic clock, shared by every process.
double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Notes when the splash says its time is up, which is after the game page it
// hands over to has been built.
class FinishedProbe : public QObject {
    Q_OBJECT
public:
    FinishedProbe(QObject* parent, double* at) : QObject(parent), m_at(at) {}
public slots:
    void note() { *m_at = nowMs(); }

private:
    double* m_at;
};

// Notes when the splash's own timer fires, before anything it starts runs.
class TimerProbe : public QObject {
public:
    TimerProbe(QObject* parent, double* at) : QObject(parent), m_at(at) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && *m_at == 0)
            *m_at = nowMs();
        return false;
    }

private:
    double* m_at;
};

// The splash's wall-clock timer's own QTimer, if it has one.
QTimer* splashTimer(QQuickItem* splash)
{
    for (QObject* child : splash->findChildren<QObject*>()) {
        if (qstrcmp(child->metaObject()->className(), "WallClockTimer") == 0)
            return child->findChild<QTimer*>();
    }
    return nullptr;
}

// One run inside the game's own process: notes the splash's creation, the
// time of every frame shown and whether the game page was in it, and prints
// them once the game page has been up for a second.
int watchedRun(int& argc, char** argv)
{
    struct Frame {
        double at;
        bool gamePage;
    };
    std::mutex lock;
    std::vector<Frame> frames;
    frames.reserve(1000);
    std::atomic<bool> pageCurrent{false};
    std::atomic<bool> pageSynced{false};
    double splashCreated = 0;
    double splashFinished = 0;
    double timerFired = 0;
    return runZephyrix(argc, argv, [&](QQmlApplicationEngine& engine) {
        splashCreated = nowMs();
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        auto* stack = window ? window->findChild<QQuickItem*>(QStringLiteral("rootStack")) : nullptr;
        if (!stack) {
            std::puts("error no window");
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
            return;
        }
        if (auto* splash = stack->findChild<QQuickItem*>(QStringLiteral("splashScreen"))) {
            QObject::connect(splash, SIGNAL(finished()), new FinishedProbe(window, &splashFinished), SLOT(note()));
            if (QTimer* timer = splashTimer(splash))
                timer->installEventFilter(new TimerProbe(window, &timerFired));
        }
        QObject::connect(window, &QQuickWindow::afterAnimating, window, [&, stack] {
            // The page fades in from nothing: its first frame is the first
            // one in which it is drawn at all.
            const QObject* current = stack->property("currentItem").value<QObject*>();
            pageCurrent = current && current->findChild<QObject*>(QStringLiteral("gameScreen")) != nullptr &&
                          current->property("opacity").toDouble() > 0;
        });
        // Synchronising copies the items' state for the frame being made.
        QObject::connect(window, &QQuickWindow::beforeSynchronizing, window,
                         [&] { pageSynced = pageCurrent.load(); }, Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            const std::lock_guard<std::mutex> guard(lock);
            frames.push_back({nowMs(), pageSynced.load()});
        }, Qt::DirectConnection);
        auto* finish = new QTimer(window);
        QObject::connect(finish, &QTimer::timeout, window, [&] {
            const std::lock_guard<std::mutex> guard(lock);
            const auto page = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.gamePage; });
            if (page == frames.end() || nowMs() - page->at < 1000)
                return;
            std::printf("splash %.3f\n", splashCreated);
            std::printf("finished %.3f\n", splashFinished);
            std::printf("fired %.3f\n", timerFired);
            for (const Frame& f : frames)
                std::printf("frame %.3f %d\n", f.at, f.gamePage ? 1 : 0);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        finish->start(100);
    });
}

struct RunFigures {
    double firstFrame = 0;  // ms from starting the program
    double largestGap = 0;  // ms between two splash frames after the first
    double handOver = 0;  // ms from the splash's creation to the game page's first frame
    double handOverGap = 0;  // ms from the last splash frame to the game page's first frame
    double fadeGap = 0;  // ms between two frames while the page fades in (600 ms from its first frame)
    double timerFired = 0;  // ms from the splash's creation to its timer firing (0: not seen)
    double pageBuilt = 0;  // ms from the splash's creation to its hand-over, the game page built
    int splashFrames = 0;
};

bool measureRun(const QString& program, const QStringList& extraEnv, RunFigures& out)
{
    QTemporaryDir home;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    for (const QString& pair : extraEnv)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double started = nowMs();
    child.start(program, {QStringLiteral("--run")});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return false;
    }
    double splash = 0;
    double finished = 0;
    double fired = 0;
    std::vector<std::pair<double, bool>> frames;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.value(0) == "splash")
            splash = words.value(1).toDouble();
        else if (words.value(0) == "finished")
            finished = words.value(1).toDouble();
        else if (words.value(0) == "fired")
            fired = words.value(1).toDouble();
        else if (words.value(0) == "frame")
            frames.emplace_back(words.value(1).toDouble(), words.value(2) == "1");
    }
    const auto page = std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f.second; });
    if (frames.empty() || page == frames.end() || page == frames.begin())
        return false;
    out.firstFrame = frames.front().first - started;
    out.splashFrames = int(page - frames.begin());
    for (auto it = frames.begin() + 1; it != page; ++it)
        out.largestGap = std::max(out.largestGap, it->first - (it - 1)->first);
    out.handOver = page->first - splash;
    out.handOverGap = page->first - (page - 1)->first;
    for (auto it = page + 1; it != frames.end() && it->first - page->first <= 600; ++it)
        out.fadeGap = std::max(out.fadeGap, it->first - (it - 1)->first);
    out.pageBuilt = finished - splash;
    out.timerFired = fired > 0 ? fired - splash : 0;
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void printSeries(const char* name, const std::vector<double>& values)
{
    std::printf("  %-34s median %7.1f  min %7.1f  max %7.1f\n", name, median(values),
                *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--run") == 0) {
        int childArgc = 1;
        return watchedRun(childArgc, argv);
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    for (const char* ratio : {"1", "2"}) {
        std::vector<double> first, gap, handOver, handOverGap, fadeGap, fired, built;
        int frames = 0;
        for (int i = 0; i < runs; ++i) {
            RunFigures run;
            if (!measureRun(QCoreApplication::applicationFilePath(), {QStringLiteral("QT_SCALE_FACTOR=") + ratio},
                            run)) {
                std::printf("run %d at ratio %s failed\n", i + 1, ratio);
                continue;
            }
            first.push_back(run.firstFrame);
            gap.push_back(run.largestGap);
            handOver.push_back(run.handOver);
            handOverGap.push_back(run.handOverGap);
            fadeGap.push_back(run.fadeGap);
            if (run.timerFired > 0)
                fired.push_back(run.timerFired);
            built.push_back(run.pageBuilt);
            frames += run.splashFrames;
        }
        if (first.empty())
            return 1;
        std::printf("ratio %s, %zu runs, %d splash frames in all (ms):\n", ratio, first.size(), frames);
        printSeries("first frame after start", first);
        printSeries("largest splash frame gap", gap);
        if (!fired.empty())
            printSeries("splash timer fired", fired);
        printSeries("hand-over, game page built", built);
        printSeries("game page's first frame", handOver);
        printSeries("  after the last splash frame", handOverGap);
        printSeries("largest frame gap in the page's fade", fadeGap);
    }
    return 0;
}

#include "startup_frames.moc"
