#pragma once

#include "game_types.h"

#include <QString>
#include <QStringView>

#include <span>

// One stage of stage mode. Rows are constants shared by reference.
struct GameLevel {
    int number;
    QStringView worldName;
    QStringView title;
    QStringView description;
    LevelGoalType goalType;
    int goalTarget;
    qint64 coinReward;
    double speedMultiplier;
    double spawnInterval;
    int lives;

    static constexpr int kStageCount = 20;
    static constexpr int kMaxStars = 3;

    // All stages in order; stage 1 is the fallback of every lookup.
    static std::span<const GameLevel> all();
    // The stage with this number, or stage 1 when none has it.
    static const GameLevel& getByNumber(qint64 number);
};
