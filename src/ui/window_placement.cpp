/*
 * Restores a window's size, position and full-screen state from the preference store and saves
 * them again as they change. Changes restart a short timer, whose timeout writes the values.
 * Saving is held back until restoreAndShow has run, so the window's initial geometry does not
 * overwrite the stored one.
 */
#include "window_placement.h"

#include "game_services.h"
#include "preference_store.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QScreen>

WindowPlacement::WindowPlacement(QWindow* window, PreferenceStore* store)
    : QObject(window), _window(window), _store(store)
{
    // Each change restarts the 400 ms wait, so a drag is written once it pauses rather than at
    // every step.
    _saveTimer.setSingleShot(true);
    _saveTimer.setInterval(400);
    connect(&_saveTimer, &QTimer::timeout, this, &WindowPlacement::save);
    for (auto signal : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(window, signal, this, &WindowPlacement::scheduleSave);
    connect(window, &QWindow::visibilityChanged, this, &WindowPlacement::scheduleSave);
}

WindowPlacement::~WindowPlacement()
{
    if (_saveTimer.isActive())
        save();
}

void WindowPlacement::restoreAndShow()
{
    if (_store && _window) {
        const auto x = _store->getInt(kXKey);
        const auto y = _store->getInt(kYKey);
        const auto width = _store->getInt(kWidthKey);
        const auto height = _store->getInt(kHeightKey);
        // A size that is incomplete, below the window's minimum or above 16384 is ignored and the
        // current size stays.
        if (width && height && *width >= _window->minimumWidth() && *height >= _window->minimumHeight() &&
            *width <= 16384 && *height <= 16384)
            _window->resize(int(*width), int(*height));
        if (x && y) {
            QList<QRect> screens;
            for (const QScreen* screen : QGuiApplication::screens())
                screens.append(screen->availableGeometry());
            // Uses the size after the resize above, so the reachability test sees the frame that
            // will be shown.
            const QRect frame(int(*x), int(*y), _window->width(), _window->height());
            if (isReachableOnScreens(frame, screens))
                _window->setPosition(frame.topLeft());
        }
        if (_store->getInt(kFullScreenKey).value_or(0) != 0) {
            // Set before showing, so that the visibility change can already schedule a save.
            _restored = true;
            _window->showFullScreen();
            return;
        }
    }
    _restored = true;
    _window->show();
}

void WindowPlacement::scheduleSave()
{
    if (_restored)
        _saveTimer.start();
}

// The normal geometry is kept while full screen, so leaving it restores the
// window where it was.
void WindowPlacement::save()
{
    if (!_store || !_window)
        return;
    const QWindow::Visibility visibility = _window->visibility();
    // Neither state says how the window should come back, so the stored values stay.
    if (visibility == QWindow::Hidden || visibility == QWindow::Minimized)
        return;
    const bool fullScreen = visibility == QWindow::FullScreen;
    _store->setInt(kFullScreenKey, fullScreen ? 1 : 0);
    // A maximised window still clears the full-screen flag but leaves the stored normal geometry
    // alone.
    if (fullScreen || visibility == QWindow::Maximized)
        return;
    _store->setInt(kXKey, _window->x());
    _store->setInt(kYKey, _window->y());
    _store->setInt(kWidthKey, _window->width());
    _store->setInt(kHeightKey, _window->height());
}

bool isReachableOnScreens(const QRect& frame, const QList<QRect>& screens)
{
    // The strip along the top edge is where a player grabs the window.
    const QRect grip(frame.x(), frame.y(), frame.width(), 40);
    for (const QRect& screen : screens) {
        const QRect shown = screen.intersected(grip);
        // One screen alone must show enough of the strip. On a screen starting at y = 0, a large
        // window at y = -30 shows 10 of the 20 rows needed and fails, while y = -20 passes. The
        // minimums let a smaller frame pass when fully visible.
        if (shown.width() >= std::min(60, frame.width()) && shown.height() >= std::min(20, frame.height()))
            return true;
    }
    return false;
}

void WindowPlacementService::restoreAndShow(QWindow* window)
{
    if (!window)
        return;
    // The placement is a child of its window, so a repeated call finds it instead of connecting a
    // second one.
    auto* placement = window->findChild<WindowPlacement*>();
    if (!placement)
        placement = new WindowPlacement(window, GameServices::of(qmlEngine(window))->preferenceStore());
    placement->restoreAndShow();
}

void WindowPlacementService::toggleFullScreen(QWindow* window)
{
    if (!window)
        return;
    if (window->visibility() == QWindow::FullScreen)
        window->showNormal();
    else
        window->showFullScreen();
}
