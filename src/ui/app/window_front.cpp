/*
 * Restores, shows, raises and activates each root window in turn; root objects that are not
 * windows are skipped.
 */
#include "window_front.h"

#include <QQmlApplicationEngine>
#include <QWindow>

void bringToFront(QQmlApplicationEngine& engine)
{
    for (QObject* root : engine.rootObjects()) {
        auto* window = qobject_cast<QWindow*>(root);
        if (!window)
            continue;
        // Clears only the minimised flag, so a maximised window stays maximised.
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->requestActivate();
    }
}
