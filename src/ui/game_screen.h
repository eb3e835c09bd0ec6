#pragma once

#include "game/game_painter.h"
#include "game/game_state.h"
#include "ui/frame_clock.h"
#include "ui/game_state_view.h"

#include <QQuickPaintedItem>
#include <QVariantList>

#include <memory>

class PreferenceStore;

// The game page's scene layer and main loop. It owns the one GameState, paints
// it with GamePainter on every change, advances it on each displayed frame of
// the window during active play, turns left-button drags into aiming calls and
// reports its own size as the play area.
class GameScreen : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(GameStateView* game READ game CONSTANT)
    Q_PROPERTY(int framesAdvanced READ framesAdvanced NOTIFY framesAdvancedChanged)
public:
    explicit GameScreen(QQuickItem* parent = nullptr);
    ~GameScreen() override;

    // Where new game screens keep the player's progress; may be null.
    static void setPreferenceStore(PreferenceStore* store);
    static PreferenceStore* preferenceStore();
    // Shows `text` in the message bar of every game page (a share confirmed
    // by the host, say).
    static void showPlayerMessage(const QString& text);

    GameStateView* game() { return _view; }
    GameState& state() { return *_state; }
    int framesAdvanced() const { return _framesAdvanced; }

    // The frame callback of the main loop; `elapsedUs` is the ticker's time.
    void onFrame(qint64 elapsedUs);

    void paint(QPainter* painter) override;

signals:
    void framesAdvancedChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    void attachToWindow(QQuickWindow* window);
    void onWindowFrame();
    void onModelChanged();
    void requestFrame();
    void reportSize();
    void pauseForAbsence();
    bool windowShown() const;

    std::unique_ptr<GameState> _state;
    GameStateView* _view;
    std::unique_ptr<GamePainter> _painter;
    FrameClock _clock;
    QMetaObject::Connection _frameConnection;
    QMetaObject::Connection _visibilityConnection;
    QMetaObject::Connection _activeConnection;
    bool _sizeReportPending = false;
    bool _pressed = false;
    bool _dragging = false;
    QPointF _pressPoint;
    int _framesAdvanced = 0;
};
