/*
 * Writes one line to stderr, and opens a small QML window only if the running copy did not come
 * forward and the platform can show one.
 */
#include "already_running.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

#include <cstdio>

namespace {

// Headless platforms have nobody to look at a window.
bool canShowWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

}  // namespace

int reportAlreadyRunning(bool broughtForward)
{
    if (broughtForward) {
        std::fprintf(stderr, "Zephyrix is already running; its window was brought to the front.\n");
        return 1;
    }
    std::fprintf(stderr, "Zephyrix is already running.\n");
    if (!canShowWindows())
        return 1;
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Zephyrix/AlreadyRunning.qml")));
    // With no window loaded there would be nothing to close, so the event loop would never end; a
    // failed load goes straight to the exit status.
    if (!engine.rootObjects().isEmpty())
        QGuiApplication::exec();
    return 1;
}
