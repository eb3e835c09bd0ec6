#pragma once

#include "aim_hint.h"
#include "game_painter.h"
#include "game_state.h"
#include "frame_clock.h"
#include "game_state_view.h"
#include "gamepad.h"
#include "steered_aim.h"

#include <QImage>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include <memory>

// The game page's scene layer and main loop. It owns the one GameState, paints
// it with GamePainter on every change, advances it on each displayed frame of
// the window during active play, turns left-button drags into aiming calls and
// reports its own size as the play area. Its progress file comes from the
// GameServices of the engine that creates it.
//
// The scene is painted into a picture this screen keeps from frame to frame,
// so the painter repaints only what changed, and handed to the scene graph
// as a texture that reads the picture in place.
//
// During play the arrow keys aim as a drag would (left and right turn the
// launcher, up and down set the pull, Shift for fine steps) and Space or
// Enter fires; a mouse drag in progress wins over them.
//
// A gamepad aims with its left stick (the launcher points where it leans,
// the lean is the pull), fires with A or the right trigger and takes the aim
// back with B; outside play its D-pad moves through the buttons as Tab does,
// A presses the focused one and B goes back as Escape. Start pauses and
// resumes. Unplugged mid-aim, it drops the aim as a cut drag does.
//
// A drag never outlives active play: whatever ends it (a menu, a lost window
// focus, a sheet, another item taking the pointer) drops the aim as
// GameState::cancelAim does, so no guide is left on screen or carried on.
class GameScreen : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GameStateView* game READ game CONSTANT)
    Q_PROPERTY(AimHint* aimHint READ aimHint CONSTANT)
    Q_PROPERTY(int framesAdvanced READ framesAdvanced NOTIFY framesAdvancedChanged)
public:
    explicit GameScreen(QQuickItem* parent = nullptr);
    ~GameScreen() override;

    GameStateView* game() { return _view; }
    AimHint* aimHint() { return _aimHint; }
    GameState& state() { return *_state; }
    // The aim the keys and a gamepad steer.
    SteeredAim& steeredAim() { return *_steered; }
    int framesAdvanced() const { return _framesAdvanced; }
    const GamePainter& painter() const { return *_painter; }

    // The frame callback of the main loop; `elapsedUs` is the ticker's time.
    void onFrame(qint64 elapsedUs);

    // The player turns to something else (a sheet, the controls card): the
    // drag in progress is dropped and active play pauses.
    Q_INVOKABLE void interrupt();

signals:
    void framesAdvancedChanged();
    // The next frame paints a new picture: the model changed, or the size or
    // the screen did.
    void pictureChanged();

protected:
    void classBegin() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void attachToWindow(QQuickWindow* window);
    // Paints the scene into the kept picture of `deviceSize` pixels.
    void paintPicture(QSize deviceSize, double devicePixelRatio);
    void onWindowFrame();
    void onModelChanged();
    void requestFrame();
    void reportSize();
    void pauseForAbsence();
    void dropDrag();
    bool windowShown() const;
    void prepareAhead();
    bool steerByKey(const QKeyEvent& event);
    void onPadPressed(Gamepad::Button button);
    void onPadStick(double angle, double lean);
    void onPadConnection();
    void pressFocused();
    void goBack();
    void moveFocus(bool forward);

    std::unique_ptr<GameState> _state;
    GameStateView* _view;
    AimHint* _aimHint;
    std::unique_ptr<GamePainter> _painter;
    // Shared with the textures made from it, which may outlive this screen on
    // the scene graph's thread; only this screen's updatePaintNode writes it.
    std::shared_ptr<QImage> _picture;
    std::unique_ptr<SteeredAim> _steered;
    bool _wasActivePlay = false;
    Gamepad* _pad = nullptr;
    FrameClock _clock;
    QMetaObject::Connection _frameConnection;
    QMetaObject::Connection _visibilityConnection;
    QMetaObject::Connection _activeConnection;
    bool _sizeReportPending = false;
    bool _pressed = false;
    bool _dragging = false;
    QPointF _pressPoint;
    int _framesAdvanced = 0;
    // Paces the painter's preparation outside play, a piece at a time.
    QTimer _prepareTimer;
};
