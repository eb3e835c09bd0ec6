#include "game_screen.h"

#include "frame_copies.h"
#include "game_services.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace {

// The painter prepares once the page has faded in, one piece per step, each
// step short enough that the menus' animations never miss a frame.
constexpr int kPrepareDelayMs = 700;
constexpr int kPrepareStepMs = 40;

// One press of an arrow key (or one repeat while it is held).
constexpr double kTurnStep = std::numbers::pi / 60;  // 3 degrees
constexpr double kFineTurnStep = std::numbers::pi / 360;
constexpr double kPullStep = 0.05;
constexpr double kFinePullStep = 0.01;

}  // namespace

GameScreen::GameScreen(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    // Frosted panels drawn without shaders blur parts of this screen's frames.
    new FrameCopies(this);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    connect(&_prepareTimer, &QTimer::timeout, this, &GameScreen::prepareAhead);
}

// The model is made once the engine that creates the screen is known, before
// any binding reads it, so that it loads the progress file that engine was
// handed.
void GameScreen::classBegin()
{
    QQuickItem::classBegin();
    GameServices* services = GameServices::of(qmlEngine(this));
    _state = std::make_unique<GameState>(services ? services->preferenceStore() : nullptr);
    _view = new GameStateView(*_state, this);
    _aimHint = new AimHint(*_state, services ? services->preferenceStore() : nullptr, this);
    _painter = std::make_unique<GamePainter>(*_state);
    // Nothing but the painter ever writes the kept picture.
    _painter->setFrameKept(true);
    _steered = std::make_unique<SteeredAim>(*_state);
    // Connected after the view's own: the menus hear that play has started
    // (and their frost stops following the scene) before this screen says
    // its picture changed.
    connect(_state.get(), &GameState::changed, this, &GameScreen::onModelChanged);
    if (services)
        connect(services, &GameServices::playerMessageRequested, _view, &GameStateView::messageRequested);
    _pad = services ? services->gamepad() : nullptr;
    if (_pad) {
        connect(_pad, &Gamepad::pressed, this, &GameScreen::onPadPressed);
        connect(_pad, &Gamepad::stickMoved, this, &GameScreen::onPadStick);
        connect(_pad, &Gamepad::connectedChanged, this, &GameScreen::onPadConnection);
    }
}

GameScreen::~GameScreen()
{
    disconnect(_frameConnection);
    disconnect(_visibilityConnection);
    disconnect(_activeConnection);
}

// A player who looks away finds the pause menu waiting, as after the pause
// button; outside active play nothing changes.
void GameScreen::pauseForAbsence()
{
    if (_state->isActivePlay())
        _state->togglePause();
}

void GameScreen::interrupt()
{
    dropDrag();
    pauseForAbsence();
}

// Forgets the press as well as the aim, so a button still held when play
// resumes starts nothing until it is pressed again.
void GameScreen::dropDrag()
{
    _pressed = false;
    _dragging = false;
    _state->cancelAim();
}

void GameScreen::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange)
        attachToWindow(value.window);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        polish();
        update();
        emit pictureChanged();
    }
    QQuickItem::itemChange(change, value);
}

void GameScreen::attachToWindow(QQuickWindow* window)
{
    disconnect(_frameConnection);
    disconnect(_visibilityConnection);
    disconnect(_activeConnection);
    if (!window)
        return;
    // The ticker follows the window's own frames, which follow the display.
    _frameConnection = connect(window, &QQuickWindow::afterAnimating, this, &GameScreen::onWindowFrame);
    _visibilityConnection = connect(window, &QWindow::visibilityChanged, this, [this] {
        if (!windowShown()) {
            _clock.forget();
            pauseForAbsence();
        } else {
            requestFrame();
        }
    });
    _activeConnection = connect(window, &QWindow::activeChanged, this, [this, window] {
        if (!window->isActive())
            interrupt();
    });
    requestFrame();
}

bool GameScreen::windowShown() const
{
    const QQuickWindow* w = window();
    return w && w->isVisible() && w->visibility() != QWindow::Minimized && w->visibility() != QWindow::Hidden;
}

void GameScreen::onWindowFrame()
{
    if (!windowShown()) {
        _clock.forget();
        return;
    }
    onFrame(_clock.elapsedMicros());
}

void GameScreen::onFrame(qint64 elapsedUs)
{
    if (!_state->isActivePlay()) {
        _clock.forget();
        return;
    }
    const std::optional<double> dt = _clock.step(elapsedUs);
    // Active play keeps the frames coming; menus need none of their own.
    requestFrame();
    if (!dt)
        return;
    _state->update(*dt);
    ++_framesAdvanced;
    emit framesAdvancedChanged();
}

void GameScreen::requestFrame()
{
    if (QQuickWindow* w = window())
        w->update();
}

void GameScreen::onModelChanged()
{
    // A menu that appears mid-drag (pause, game over, victory) ends the drag.
    if (!_state->isActivePlay() && (_state->isAiming || _pressed))
        dropDrag();
    update();
    emit pictureChanged();
    if (_state->isActivePlay())
        requestFrame();
    // Play that starts or resumes takes the keys, so they aim at once.
    const bool activePlay = _state->isActivePlay();
    if (activePlay && !_wasActivePlay && isVisible())
        forceActiveFocus(Qt::OtherFocusReason);
    _wasActivePlay = activePlay;
}

// Runs while the scene graph synchronises with the user-interface thread
// blocked, after it has drawn the last frame: the picture is never written
// while it is read.
QSGNode* GameScreen::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(oldNode);
    const double ratio = window()->effectiveDevicePixelRatio();
    // Rounded as the painter rounds its backdrop, which then covers the picture.
    const QSize deviceSize(int(std::ceil(width() * ratio - 1e-6)), int(std::ceil(height() * ratio - 1e-6)));
    if (deviceSize.isEmpty()) {
        delete node;
        return nullptr;
    }
    paintPicture(deviceSize, ratio);
    // An opaque view of the picture's pixels, with a share of the picture
    // that keeps them alive for as long as the texture lives. The picture
    // itself stays unshared, so painting it never copies it, and the scene
    // graph draws it without blending (the scene is opaque throughout).
    auto* share = new std::shared_ptr<QImage>(_picture);
    const QImage view(
        _picture->constBits(), deviceSize.width(), deviceSize.height(), _picture->bytesPerLine(),
        QImage::Format_RGB32, [](void* held) { delete static_cast<std::shared_ptr<QImage>*>(held); }, share);
    QSGTexture* texture = window()->createTextureFromImage(view);
    if (!texture)
        return node;
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        // Read at its own size the picture looks the same either way; the
        // frosted panels' shaders read it at a quarter of its size, where
        // each of their pixels must be the mean of the screen's, not one
        // picked of them.
        node->setFiltering(QSGTexture::Linear);
    }
    node->setTexture(texture);
    node->setRect(boundingRect());
    node->setSourceRect(QRectF(QPointF(), QSizeF(deviceSize)));
    return node;
}

void GameScreen::paintPicture(QSize deviceSize, double devicePixelRatio)
{
    // A picture still shown keeps its pixels; a new one starts opaque.
    if (!_picture || _picture->size() != deviceSize) {
        _picture = std::make_shared<QImage>(deviceSize, QImage::Format_ARGB32_Premultiplied);
        _picture->fill(Qt::black);
    }
    _picture->setDevicePixelRatio(devicePixelRatio);
    QPainter canvas(_picture.get());
    _painter->paint(canvas, size());
    FrameCopies::of(this)->takeFrom(canvas);
}

void GameScreen::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        polish();
        update();
        emit pictureChanged();
    }
    if (newGeometry.size() == oldGeometry.size() || _sizeReportPending)
        return;
    // Reported once the current frame's work is done, like an end-of-frame callback.
    _sizeReportPending = true;
    QTimer::singleShot(0, this, &GameScreen::reportSize);
}

// The backdrop for a new size or screen is made here, on this thread, before
// the scene graph stops it to synchronise: made in paint, it would hold up the
// renderer and so every animation, the splash's hand-over among them.
void GameScreen::updatePolish()
{
    if (window() && width() > 0 && height() > 0)
        _painter->prepareBackdrop(size(), window()->effectiveDevicePixelRatio());
}

void GameScreen::reportSize()
{
    _sizeReportPending = false;
    // A hidden or minimised window has no play area worth reporting.
    if (width() <= 0 || height() <= 0)
        return;
    _state->setScreenSize(size());
    _prepareTimer.start(kPrepareDelayMs);
}

// The painter is only ever used on the user-interface thread or while the
// scene graph synchronises with it blocked, so preparing here never races a
// paint. A run that has started makes what it needs as it goes.
void GameScreen::prepareAhead()
{
    if (!windowShown() || _state->isActivePlay() || width() <= 0 || height() <= 0 ||
        !_painter->prepareStep(size(), window()->effectiveDevicePixelRatio())) {
        _prepareTimer.stop();
        return;
    }
    _prepareTimer.setInterval(kPrepareStepMs);
}

void GameScreen::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::RightButton) {
        // A right click during a drag takes the shot back.
        if (_dragging)
            _state->cancelAim();
        _pressed = false;
        _dragging = false;
        return;
    }
    // The mouse takes over from the keys: its drag starts from its own press.
    _steered->cancel();
    _pressed = true;
    _dragging = false;
    _pressPoint = event->position();
    event->accept();
}

// A drag begins with the first move after the press, at the press point.
void GameScreen::mouseMoveEvent(QMouseEvent* event)
{
    if (!_pressed)
        return;
    if (!_dragging) {
        _dragging = true;
        _state->handleDragStart(_pressPoint);
    }
    _state->handleDragUpdate(event->position());
}

void GameScreen::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasDragging = _dragging;
    _pressed = false;
    _dragging = false;
    if (wasDragging)
        _state->handleDragEnd();
}

// A drag taken away by another item (a menu appearing) is dropped without a
// release, so it never fires.
void GameScreen::mouseUngrabEvent()
{
    dropDrag();
}

void GameScreen::keyPressEvent(QKeyEvent* event)
{
    if (steerByKey(*event))
        event->accept();
    else
        event->ignore();
}

// A key that aims or fires during play is taken even while a mouse drag is in
// progress, which it leaves alone; any other key goes on to the page.
bool GameScreen::steerByKey(const QKeyEvent& event)
{
    if (!_state->isActivePlay())
        return false;
    const bool fine = event.modifiers().testFlag(Qt::ShiftModifier);
    const double turn = fine ? kFineTurnStep : kTurnStep;
    const double pull = fine ? kFinePullStep : kPullStep;
    double radians = 0;
    double delta = 0;
    switch (event.key()) {
    case Qt::Key_Left: radians = -turn; break;
    case Qt::Key_Right: radians = turn; break;
    case Qt::Key_Up: delta = pull; break;
    case Qt::Key_Down: delta = -pull; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!_pressed && !event.isAutoRepeat())
            _steered->fire();
        return true;
    default: return false;
    }
    if (!_pressed)
        _steered->nudge(radians, delta);
    return true;
}

// The pad's buttons act only on the window in front, as keys would.
void GameScreen::onPadPressed(Gamepad::Button button)
{
    if (!window() || !window()->isActive())
        return;
    if (button == Gamepad::Start) {
        _view->pausePressed();
        return;
    }
    if (_state->isActivePlay()) {
        if ((button == Gamepad::A || button == Gamepad::Trigger) && !_pressed)
            _steered->fire();
        else if (button == Gamepad::B)
            _steered->cancel();
        return;
    }
    switch (button) {
    case Gamepad::A: pressFocused(); break;
    case Gamepad::B: goBack(); break;
    case Gamepad::Up:
    case Gamepad::Left: moveFocus(false); break;
    case Gamepad::Down:
    case Gamepad::Right: moveFocus(true); break;
    default: break;
    }
}

void GameScreen::onPadStick(double angle, double lean)
{
    if (_state->isActivePlay() && !_pressed && window() && window()->isActive())
        _steered->set(angle, lean);
}

void GameScreen::onPadConnection()
{
    if (!_pad->connected())
        _steered->cancel();
}

// A press and release of Space, which every button and switch takes as a click.
void GameScreen::pressFocused()
{
    QQuickItem* focused = window()->activeFocusItem();
    if (!focused)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(window(), &press);
    QCoreApplication::sendEvent(window(), &release);
}

// In an open sheet, Escape to it, which closes it; elsewhere the page's own
// Escape: a pause menu resumes.
void GameScreen::goBack()
{
    for (QQuickItem* up = window()->activeFocusItem(); up; up = up->parentItem()) {
        if (qstrcmp(up->metaObject()->className(), "QQuickPopupItem") == 0) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(window(), &press);
            QCoreApplication::sendEvent(window(), &release);
            return;
        }
    }
    _view->escapePressed();
}

// The same chain Tab follows; with nothing focused, its first item.
void GameScreen::moveFocus(bool forward)
{
    QQuickItem* from = window()->activeFocusItem();
    if (!from || from == window()->contentItem() || from == this)
        from = window()->contentItem();
    QQuickItem* next = from->nextItemInFocusChain(forward);
    if (next && next != from)
        next->forceActiveFocus(Qt::TabFocusReason);
}
