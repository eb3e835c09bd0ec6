#include "steered_aim.h"

#include "game_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kFullPull = 120;  // px, as the model measures a drag
// Just past the model's dead zone, so the launcher always shows the direction.
constexpr double kLeastPull = 0.05;
constexpr double kFirstPull = 0.5;

}  // namespace

SteeredAim::SteeredAim(GameState& state) : _state(state), _pull(kFirstPull) {}

bool SteeredAim::active() const
{
    return _active && _state.isAiming;
}

void SteeredAim::begin()
{
    if (active())
        return;
    _active = false;
    if (!_state.isActivePlay())
        return;
    _angle = _state.aimAngle;
    _state.handleDragStart(_state.shooterPosition);
    _active = _state.isAiming;
}

// The launcher never points below the horizon, so neither does the aim: a
// direction below it folds onto the nearer end of the horizon.
void SteeredAim::apply()
{
    if (_angle > std::numbers::pi / 2)
        _angle = -std::numbers::pi;
    else if (_angle > 0)
        _angle = 0;
    _angle = std::max(_angle, -std::numbers::pi);
    _pull = std::clamp(_pull, kLeastPull, 1.0);
    const double length = _pull * kFullPull;
    const QPointF from = _state.shooterPosition;
    _state.handleDragUpdate(from - QPointF(std::cos(_angle), std::sin(_angle)) * length);
}

void SteeredAim::nudge(double radians, double delta)
{
    begin();
    if (!active())
        return;
    _angle += radians;
    _pull += delta;
    apply();
}

void SteeredAim::set(double angle, double pull)
{
    begin();
    if (!active())
        return;
    _angle = angle;
    _pull = pull;
    apply();
}

void SteeredAim::fire()
{
    if (!active()) {
        begin();
        if (!active())
            return;
        apply();
    }
    _active = false;
    _state.handleDragEnd();
}

void SteeredAim::cancel()
{
    if (!active())
        return;
    _active = false;
    _state.cancelAim();
}
