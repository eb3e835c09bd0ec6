#pragma once

#include "game_state.h"

#include <cmath>

// Aims at the lowest balloon and fires, like the tests' bot; call it a few
// times a second during active play.
inline void playOneShot(GameState& s)
{
    const Balloon* target = nullptr;
    for (const Balloon& b : s.balloons) {
        if (!b.isPopped && b.y < s.screenSize.height() - 40 && (!target || b.y > target->y))
            target = &b;
    }
    if (!target)
        return;
    const double theta = std::atan2(target->y - 120 - s.shooterPosition.y(), target->wobbledX() - s.shooterPosition.x());
    const QPointF start(300, 300);
    s.handleDragStart(start);
    s.handleDragUpdate(start - QPointF(std::cos(theta), std::sin(theta)) * 130);
    s.handleDragEnd();
}
