#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWindow>

#include <optional>

class PreferenceStore;

struct WindowPlace {
    QSize size;
    std::optional<QPoint> position;  // none: the window system places the window
};

// Remembers the window's size, position and full-screen state between starts,
// in the progress file under "zephyrix_window_..." keys.
class WindowPlacement : public QObject {
    Q_OBJECT
public:
    WindowPlacement(QWindow* window, PreferenceStore* store);
    ~WindowPlacement() override;

    // Applies what was remembered, fitted to the screen (see fitToScreens),
    // then shows the window.
    void restoreAndShow();

    static inline const QString kXKey = QStringLiteral("zephyrix_window_x");
    static inline const QString kYKey = QStringLiteral("zephyrix_window_y");
    static inline const QString kWidthKey = QStringLiteral("zephyrix_window_width");
    static inline const QString kHeightKey = QStringLiteral("zephyrix_window_height");
    static inline const QString kFullScreenKey = QStringLiteral("zephyrix_window_fullscreen");

private:
    WindowPlace rememberedPlace(QSize first, const QRect& home) const;
    void scheduleSave();
    void save();

    QPointer<QWindow> _window;
    PreferenceStore* _store;
    QTimer _saveTimer;
    bool _restored = false;
};

// True when enough of the top edge of `frame` (60 x 20 px) lies on one of the
// `screens` for the player to grab the window.
bool isReachableOnScreens(const QRect& frame, const QList<QRect>& screens);

// Where a window of `size` goes, given the remembered `position` (if any) and
// the available geometry of the `screens`. The screen is the one that shows
// the window's top edge, or `home` when none does (the remembered position is
// then dropped). The size is held between `minimum` and that screen's size
// (the minimum wins on a smaller screen), and the position moves the whole
// window onto that screen.
WindowPlace fitToScreens(std::optional<QPoint> position, QSize size, QSize minimum, const QList<QRect>& screens,
                         const QRect& home);

// The size of a window nothing was remembered for: `preferred`, scaled down
// with its shape kept until it fits `available` with room left for the
// window's frame (title bar and borders, unknown before it is shown), never
// below `minimum`.
QSize firstWindowSize(QSize preferred, QSize minimum, QSize available);
