/*
 * Carries the window's place from one run to the next. At the start the stored numbers are read,
 * fitted to the screens present now and applied before the window is shown. From then on each
 * move, resize or change of visibility starts a short timer, and its end writes the place back.
 * The fitting is done by free functions that work on plain sizes and rectangles and touch neither
 * the window nor the store.
 */
#include "window_placement.h"

#include "preference_store.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// A stored coordinate as a pixel count far inside int, so sums of a place and
// a size cannot overflow.
int toPixels(qint64 stored)
{
    // 1 << 24 is 16777216, so two such values add up to about 34 million, while an int holds about
    // 2.1 billion.
    constexpr qint64 kFar = 1 << 24;
    return int(std::clamp(stored, -kFar, kFar));
}

}  // namespace

WindowPlacement::WindowPlacement(QWindow* window, PreferenceStore* store)
    : QObject(window), _window(window), _store(store)
{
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
    if (!_window)
        return;
    const QRect home = _window->screen() ? _window->screen()->availableGeometry() : QRect();
    const QSize first = firstWindowSize(_window->size(), _window->minimumSize(), home.size());
    const WindowPlace place = _store ? rememberedPlace(first, home) : WindowPlace{first, std::nullopt};
    _window->resize(place.size);
    if (place.position)
        _window->setPosition(*place.position);
    // Set only after the resize and the move, so the changes made while placing the window do not
    // start a save.
    _restored = true;
    // Only the two values the game writes count; anything else is a normal window.
    if (_store && _store->getInt(kFullScreenKey) == 1)
        _window->showFullScreen();
    else
        _window->show();
}

WindowPlace WindowPlacement::rememberedPlace(QSize first, const QRect& home) const
{
    const auto x = _store->getInt(kXKey);
    const auto y = _store->getInt(kYKey);
    const auto width = _store->getInt(kWidthKey);
    const auto height = _store->getInt(kHeightKey);
    QSize size = first;
    // Width and height count only as a pair, and so do x and y below: a lone value is treated as
    // if nothing was stored.
    if (width && height)
        size = QSize(toPixels(*width), toPixels(*height));
    std::optional<QPoint> position;
    if (x && y)
        position = QPoint(toPixels(*x), toPixels(*y));
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    return fitToScreens(position, size, _window->minimumSize(), screens, home);
}

void WindowPlacement::scheduleSave()
{
    // Starting a running timer begins its wait anew, so a long drag is written once, 400 ms after
    // its last step.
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
    // A hidden or minimised window says nothing about where it belongs, so the stored place and
    // the full-screen flag both stay as they were.
    if (visibility == QWindow::Hidden || visibility == QWindow::Minimized)
        return;
    const bool fullScreen = visibility == QWindow::FullScreen;
    _store->setInt(kFullScreenKey, fullScreen ? 1 : 0);
    // A maximised window has stored 0 for full screen by now but keeps the older geometry, so the
    // next start opens it at its last normal place.
    if (fullScreen || visibility == QWindow::Maximized)
        return;
    _store->setInt(kXKey, _window->x());
    _store->setInt(kYKey, _window->y());
    _store->setInt(kWidthKey, _window->width());
    _store->setInt(kHeightKey, _window->height());
}

QSize firstWindowSize(QSize preferred, QSize minimum, QSize available)
{
    if (available.isEmpty() || preferred.isEmpty())
        return preferred.expandedTo(minimum);
    // A title bar and borders are seldom more than this; a panel is already
    // outside the available area.
    constexpr int kFrameWidth = 32;
    constexpr int kFrameHeight = 64;
    // The tighter direction decides. For 800 x 600 on 632 x 664 the width gives 600 / 800 = 0.75
    // and the height 600 / 600 = 1, so the window becomes 600 x 450.
    const double room = std::min(double(available.width() - kFrameWidth) / preferred.width(),
                                 double(available.height() - kFrameHeight) / preferred.height());
    // At most 1, so a large screen never enlarges the window; a screen smaller than the frame
    // allowance gives a negative room, held at 0, and the minimum size takes over.
    const double scale = std::clamp(room, 0.0, 1.0);
    return QSize(int(preferred.width() * scale), int(preferred.height() * scale)).expandedTo(minimum);
}

bool isReachableOnScreens(const QRect& frame, const QList<QRect>& screens)
{
    // The strip along the top edge is where a player grabs the window.
    const QRect grip(frame.x(), frame.y(), frame.width(), 40);
    for (const QRect& screen : screens) {
        const QRect shown = screen.intersected(grip);
        // The limits shrink with a small window. On a screen spanning x 0 to 1919, an 800 wide
        // window at x = 1860 shows 60 columns and passes; at 1861 it shows 59 and fails.
        if (shown.width() >= std::min(60, frame.width()) && shown.height() >= std::min(20, frame.height()))
            return true;
    }
    return false;
}

WindowPlace fitToScreens(std::optional<QPoint> position, QSize size, QSize minimum, const QList<QRect>& screens,
                         const QRect& home)
{
    QRect screen = home;
    if (position) {
        const QRect frame(*position, size);
        // Each screen is tested alone and the first match wins, so a window whose top edge is
        // split between screens, with too little on each, counts as unreachable.
        const auto shown = std::find_if(screens.begin(), screens.end(),
                                        [&](const QRect& s) { return isReachableOnScreens(frame, {s}); });
        if (shown != screens.end())
            screen = *shown;
        else
            position.reset();
    }
    WindowPlace place{size, position};
    if (screen.isEmpty()) {
        place.size = size.expandedTo(minimum);
        return place;
    }
    place.size = size.boundedTo(screen.size()).expandedTo(minimum);
    if (place.position) {
        // The outer max keeps the upper limit from falling below the lower one, which std::clamp
        // requires; a window wider than the screen then sits at its left edge. With 1920 columns
        // from 0 and a width of 800 the limit is 1120, so x = 1860 becomes 1120.
        const int right = std::max(screen.left(), screen.left() + screen.width() - place.size.width());
        const int bottom = std::max(screen.top(), screen.top() + screen.height() - place.size.height());
        place.position = QPoint(std::clamp(place.position->x(), screen.left(), right),
                                std::clamp(place.position->y(), screen.top(), bottom));
    }
    return place;
}
