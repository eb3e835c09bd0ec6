/*
 * Turns a drag into a shot. The start of a drag records its anchor, updates derive power and angle
 * from the vector back to that anchor, and the release fires if the pull was long enough. Release
 * and cancel both clear the drag and the power, so the next drag starts from nothing, while the
 * angle is kept.
 */
#include "game_state.h"

#include "sound_service.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kFullPull = 120;  // px
constexpr double kAngleDeadZone = 5;  // px
constexpr double kMinReleaseDistance = 20;  // px
constexpr double kMinFirePower = 0.15;
constexpr double kLaunchOffset = 30;  // px ahead of the anchor

}  // namespace

void GameState::handleDragStart(QPointF point)
{
    if (!isActivePlay())
        return;
    dragStart = point;
    dragCurrent = point;
    isAiming = true;
    _notifyListeners();
}

// The launcher points away from the drag; the downward half of the circle is
// folded onto the horizon so it never aims below it.
void GameState::handleDragUpdate(QPointF point)
{
    if (!isActivePlay() || !isAiming || !dragStart)
        return;
    dragCurrent = point;
    const QPointF d = *dragStart - point;
    const double length = std::hypot(d.x(), d.y());
    // A pull of 90 px gives 0.75, and anything from 120 px on gives full power.
    aimPower = std::clamp(length / kFullPull, 0.0, 1.0);
    // The direction of a very short drag is unsteady, so up to 5 px the previous angle stays.
    if (length > kAngleDeadZone) {
        const double a = std::atan2(d.y(), d.x());
        aimAngle = a;
        // Positive angles point below the horizon. Dragging up and left gives a vector such as
        // (50, 100), about 1.11 rad, which becomes 0, level to the right.
        if (a > 0 && a < std::numbers::pi / 2)
            aimAngle = 0;
        else if (a >= std::numbers::pi / 2 && a < std::numbers::pi)
            aimAngle = std::numbers::pi;
    }
    _notifyListeners();
}

void GameState::handleDragEnd()
{
    if (!isActivePlay() || !isAiming || !dragStart || !dragCurrent)
        return;
    const QPointF d = *dragStart - *dragCurrent;
    // A power of 0.15 is reached at 18 px, so after an update the 20 px distance is the stricter
    // test.
    if (std::hypot(d.x(), d.y()) > kMinReleaseDistance && aimPower > kMinFirePower)
        _fireProjectile();
    // The drag is cleared after firing, because the shot reads aimPower.
    isAiming = false;
    dragStart.reset();
    dragCurrent.reset();
    aimPower = 0;
    _notifyListeners();
}

void GameState::cancelAim()
{
    // Unlike a release, this does not ask for active play, so a drag can be dropped while paused.
    if (!isAiming)
        return;
    isAiming = false;
    dragStart.reset();
    dragCurrent.reset();
    aimPower = 0;
    _notifyListeners();
}

void GameState::_fireProjectile()
{
    shotsFired += 1;
    // The Safety Bow at half pull gives 650 + 0.5 * 850 = 1075 px/s.
    const double speed = activeShooter->basePower + aimPower * activeShooter->powerRange;
    const double c = std::cos(aimAngle);
    const double s = std::sin(aimAngle);
    Arrow arrow;
    // The shot starts 30 px along the aim: straight up from (400, 530) it appears at (400, 500).
    arrow.x = shooterPosition.x() + kLaunchOffset * c;
    arrow.y = shooterPosition.y() + kLaunchOffset * s;
    arrow.vx = c * speed;
    arrow.vy = s * speed;
    arrow.angle = aimAngle;
    arrow.isActive = true;
    arrow.shooterType = activeShooter->type;
    arrows.push_back(arrow);
    SoundService::instance().playShoot();
}
