// Runs like the game does around its progress file given on the command
// line: it holds the single-copy lock, quits on SIGTERM and SIGINT, and
// saves what is pending as it quits. Every save fails until then, so the
// coins it sets stay in memory only; it prints "held" once that is so. The
// test then signals it.
#include "file_preference_store.h"
#include "quit_on_signals.h"
#include "single_copy_guard.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString progressPath = QString::fromLocal8Bit(argv[1]);
    SingleCopyGuard guard(progressPath);
    if (guard.claim() != SingleCopyGuard::Claim::first)
        return 3;
    std::atomic<bool> quitting = false;
    FilePreferenceStore store(progressPath, [&quitting](SaveStep step) -> std::optional<SaveFailure> {
        if (quitting || step != SaveStep::write)
            return std::nullopt;
        return SaveFailure{step, SaveProblem::diskFull, QStringLiteral("No space left on device")};
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&] {
        quitting = true;
        store.flush();
    });
    QuitOnSignals quitOnSignals;
    store.setInt(QStringLiteral("zephyrix_total_coins"), 1262, &app, [](bool saved) {
        std::printf(saved ? "saved\n" : "held\n");
        std::fflush(stdout);
    });
    return app.exec();
}
