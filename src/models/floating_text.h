#pragma once

#include "game_types.h"

#include <QString>

// A short text that rises and fades; x is its horizontal centre, y its top.
struct FloatingText {
    double x = 0;
    double y = 0;
    QString text;
    Argb color = 0;
    double opacity = 1.0;
    double scale = 1.0;  // carried, never drawn
    double age = 0;
};
