#pragma once

#include <QtGlobal>

// Colours are 0xAARRGGBB.
using Argb = quint32;

// Index order matters: code dispatches on it and it is the order shown to players.
enum class GameMode { endless = 0, stage = 1 };
enum class BalloonType { normal = 0, golden = 1, bomb = 2, heart = 3, freeze = 4 };
enum class ParticleType { confetti = 0, candy = 1, waterDrop = 2, star = 3, bubble = 4 };
enum class ToyShooterType { safetyBow = 0, carnivalDart = 1, toySlingshot = 2, bubbleBlaster = 3, magicWand = 4 };
enum class LevelGoalType { popCount = 0, targetScore = 1, goldenHunt = 2, freezeMaster = 3 };
