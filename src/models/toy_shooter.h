#pragma once

#include "game_types.h"

#include <QString>
#include <QStringView>

#include <span>

// One launcher of the shop. Rows are constants shared by reference.
struct ToyShooter {
    ToyShooterType type;
    QStringView id;  // stable key kept in the preference store
    QStringView name;
    QStringView emoji;
    QStringView projectileName;
    QStringView description;
    double basePower;  // launch speed at zero pull, px/s
    double powerRange;  // extra launch speed at full pull, px/s
    double gravity;  // px/s², also drives particle fall while active
    double hitBonus;  // px added to every balloon's hit radius
    qint64 price;
    int rank;
    Argb color;

    // All launchers in shop order; the first is the fallback of every lookup.
    static std::span<const ToyShooter> all();
    // The row with exactly this id, or the Safety Bow when none has it.
    static const ToyShooter& getById(QStringView id);
};
