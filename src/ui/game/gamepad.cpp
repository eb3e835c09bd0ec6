/*
 * A repeating timer drives poll(), which compares each new reading with the one kept in _last and
 * signals the differences: connection first, then presses, then the stick.
 */
#include "gamepad.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFrameMs = 16;
// Worn sticks rest a little off centre.
constexpr double kDeadZone = 0.2;
constexpr double kTriggerPoint = 0.5;

}  // namespace

Gamepad::Gamepad(PadSource& source, QObject* parent) : QObject(parent), _source(source)
{
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &Gamepad::poll);
    _timer.start(kFrameMs);
}

void Gamepad::poll()
{
    const PadReading now = _source.read();
    if (now.connected != _last.connected) {
        // Replaced before the signal, so a listener reads the new state; the old buttons are
        // forgotten.
        _last = PadReading{.connected = now.connected};
        emit connectedChanged();
    }
    if (!now.connected)
        return;
    // Must run before _last is overwritten, or no press would show.
    reportPresses(now);
    const double lean = std::hypot(now.leftX, now.leftY);
    const bool stickChanged = now.leftX != _last.leftX || now.leftY != _last.leftY;
    _last = now;
    // A lean of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and diagonals beyond 1 are capped.
    if (stickChanged && lean > kDeadZone)
        emit stickMoved(std::atan2(now.leftY, now.leftX), std::min(1.0, (lean - kDeadZone) / (1 - kDeadZone)));
}

void Gamepad::reportPresses(const PadReading& now)
{
    const auto edge = [this](bool was, bool is, Button button) {
        if (is && !was)
            emit pressed(button);
    };
    edge(_last.a, now.a, A);
    edge(_last.b, now.b, B);
    edge(_last.start, now.start, Start);
    edge(_last.up, now.up, Up);
    edge(_last.down, now.down, Down);
    edge(_last.left, now.left, Left);
    edge(_last.right, now.right, Right);
    edge(_last.rightTrigger > kTriggerPoint, now.rightTrigger > kTriggerPoint, Trigger);
}
