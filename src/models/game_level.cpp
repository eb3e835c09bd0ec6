/*
 * Holds the fixed table of stages and looks rows up by number. The rows live for the whole run of
 * the program, so the references and the span handed out stay valid, and the text views point at
 * string literals. A lookup walks the table and falls back to the first row, so callers always get
 * a usable stage.
 */
#include "game_level.h"

#include <array>

namespace {

using G = LevelGoalType;

// After the goal type come the target, the coin reward, the speed multiplier, the spawn interval
// and the lives. Stage 1 asks for 8 pops, pays 50 coins and runs at speed 0.9 with an interval of
// 2.0. The description repeats the target in words, so the two must change together. kStageCount
// fixes the array size: a surplus row does not compile, while a shortfall would leave zeroed rows
// at the end.
constexpr std::array<GameLevel, GameLevel::kStageCount> kLevels{{
    {1, u"Carnival Booth", u"First Target", u"Pop 8 Balloons to warm up!", G::popCount, 8, 50, 0.9, 2.0, 5},
    {2, u"Carnival Booth", u"Quick Reflexes", u"Pop 12 Balloons smoothly.", G::popCount, 12, 60, 1.0, 1.8, 5},
    {3, u"Carnival Booth", u"Golden Shine", u"Hunt down 2 Golden Balloons! ✨", G::goldenHunt, 2, 80, 1.05, 1.7, 5},
    {4, u"Carnival Booth", u"Score Chaser", u"Reach 200 Points to finish the booth!", G::targetScore, 200, 100, 1.1,
     1.6, 5},
    {5, u"Carnival Booth", u"Carnival Master", u"Pop 20 Balloons without running out of lives.", G::popCount, 20, 150,
     1.15, 1.5, 5},
    {6, u"Sunny Meadow", u"Meadow Breeze", u"Pop 15 Balloons drifting in the meadow.", G::popCount, 15, 100, 1.15, 1.5,
     5},
    {7, u"Sunny Meadow", u"Chill Out", u"Hit 2 Freeze Balloons \u2744\uFE0F to slow time!", G::freezeMaster, 2, 120,
     1.2, 1.5, 5},
    {8, u"Sunny Meadow", u"Golden Clover", u"Collect 3 Golden Balloons ✨!", G::goldenHunt, 3, 140, 1.25, 1.4, 5},
    {9, u"Sunny Meadow", u"Meadow High Score", u"Rack up 350 Points!", G::targetScore, 350, 160, 1.25, 1.4, 5},
    {10, u"Sunny Meadow", u"Meadow Champion", u"Pop 25 Balloons in a fast meadow flutter.", G::popCount, 25, 200, 1.3,
     1.3, 5},
    {11, u"Windy Hilltop", u"Gusty Winds", u"Balloons are climbing faster! Pop 18.", G::popCount, 18, 150, 1.35, 1.3,
     5},
    {12, u"Windy Hilltop", u"Golden Storm", u"Catch 4 Golden Balloons in high winds! ✨", G::goldenHunt, 4, 180, 1.4,
     1.2, 5},
    {13, u"Windy Hilltop", u"Deep Freeze", u"Pop 3 Freeze Balloons \u2744\uFE0F to keep control.", G::freezeMaster, 3,
     190, 1.4, 1.2, 5},
    {14, u"Windy Hilltop", u"High Altitude", u"Score 500 Points on the windy summit!", G::targetScore, 500, 220, 1.45,
     1.1, 5},
    {15, u"Windy Hilltop", u"Hilltop Guardian", u"Pop 30 Fast Balloons across the ridge.", G::popCount, 30, 260, 1.5,
     1.1, 5},
    {16, u"Rainbow Sky", u"Cloud Nine", u"Float among clouds and pop 22 Balloons.", G::popCount, 22, 220, 1.5, 1.1, 5},
    {17, u"Rainbow Sky", u"Rainbow Gold", u"Catch 5 elusive Golden Balloons! ✨", G::goldenHunt, 5, 250, 1.55, 1.0, 5},
    {18, u"Rainbow Sky", u"Super Chill", u"Activate 4 Freeze Balloons \u2744\uFE0F.", G::freezeMaster, 4, 280, 1.6, 1.0,
     5},
    {19, u"Rainbow Sky", u"Sky Legend", u"Reach a staggering 700 Points!", G::targetScore, 700, 320, 1.65, 0.95, 5},
    {20, u"Rainbow Sky", u"Grand Finale", u"Pop 40 Balloons to conquer Rainbow Sky!", G::popCount, 40, 500, 1.7, 0.9,
     5},
}};

}  // namespace

// The span views the table itself, without a copy.
std::span<const GameLevel> GameLevel::all()
{
    return kLevels;
}

const GameLevel& GameLevel::getByNumber(qint64 number)
{
    // Compares the number field rather than indexing, so zero, negative and too large numbers need
    // no range check.
    for (const GameLevel& row : kLevels) {
        if (row.number == number)
            return row;
    }
    return kLevels.front();
}
