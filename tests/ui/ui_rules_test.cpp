/*
 * Pins down the rules the screens are built on: which overlay and HUD state follow from the game
 * flags, how a number is shown with one decimal, how long a frame step may be, and which model
 * changes a GameStateView passes on. The flag and change rules run from tables, one test per row,
 * with the row's name as the test's suffix, while the other two are plain tests.
 */
#include "game_state.h"
#include "support/qt_printers.h"
#include "frame_clock.h"
#include "game_state_view.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

struct OverlayCase {
    const char* name;
    // GoogleTest finds PrintTo by argument-dependent lookup, so a failing row is reported by its
    // name instead of as raw bytes.
    friend void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }
    bool playing, paused, over, cleared;
    const char* key;
    bool hud;
};

// Rows with several flags set fix the order of the rules: cleared beats over, over beats paused,
// and paused counts only while playing. Names must stay unique and hold only letters, digits and
// underscores, as they become test names.
const OverlayCase kOverlays[] = {
    {"start_menu", false, false, false, false, "start_menu", false},
    {"playing", true, false, false, false, "", true},
    {"paused", true, true, false, false, "pause_menu", true},
    {"game_over", true, false, true, false, "game_over", false},
    {"stage_cleared", false, false, false, true, "stage_victory", false},
    {"cleared_and_over", false, false, true, true, "stage_victory", false},
    {"paused_on_the_start_menu", false, true, false, false, "start_menu", false},
    {"over_while_paused_flag_set", true, true, true, false, "game_over", false},
};

class OverlayRuleTest : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(OverlayRuleTest, FirstMatchWins)
{
    const OverlayCase& c = GetParam();
    GameState s(nullptr);
    s.isPlaying = c.playing;
    s.isPaused = c.paused;
    s.isGameOver = c.over;
    s.isStageCleared = c.cleared;
    EXPECT_EQ(overlayKeyFor(s), QString::fromLatin1(c.key));
    EXPECT_EQ(hudVisibleFor(s), c.hud);
}

INSTANTIATE_TEST_SUITE_P(Flags, OverlayRuleTest, ::testing::ValuesIn(kOverlays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatOneDecimalTest, RoundsHalvesUp)
{
    // 6.25 is an exact tie in binary, where rounding to even would give 6.2, and 4.95 checks the
    // carry into the whole part.
    const std::pair<double, const char*> cases[] = {{3.42, "3.4"}, {6.25, "6.3"}, {4.95, "5.0"}, {5.0, "5.0"},
                                                    {0.04, "0.0"}, {0.05, "0.1"}, {77.7777, "77.8"}, {0, "0.0"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatOneDecimal(value), QString::fromLatin1(text)) << value;
}

TEST(FrameClockTest, FirstFrameOnlyRecordsAndLongStallsAreCapped)
{
    FrameClock clock;
    EXPECT_FALSE(clock.step(1000).has_value());
    // Times go in as microseconds and steps come out as seconds: 17667 - 1000 = 16667 gives
    // 0.016667.
    EXPECT_DOUBLE_EQ(*clock.step(17667), 0.016667);
    EXPECT_DOUBLE_EQ(*clock.step(10017667), 0.1) << "a ten-second stall simulates a tenth";
    clock.forget();
    EXPECT_FALSE(clock.step(20000000).has_value()) << "time in a menu is never simulated";
    EXPECT_DOUBLE_EQ(*clock.step(20050000), 0.05);
}

// The screens re-evaluate their bindings only when something they read has
// changed, not on every frame of the model.
struct ViewChangeCase {
    const char* name;
    friend void PrintTo(const ViewChangeCase& c, std::ostream* os) { *os << c.name; }
    void (*change)(GameState&);
    bool seen;
};

const ViewChangeCase kViewChanges[] = {
    {"nothing", [](GameState&) {}, false},
    {"balloons_only", [](GameState& s) { s.balloons.push_back(Balloon::create(0.5, 100, 300)); }, false},
    {"aim_only", [](GameState& s) { s.aimPower = 0.7; }, false},
    {"score", [](GameState& s) { s.score += 10; }, true},
    {"lives", [](GameState& s) { s.lives -= 1; }, true},
    {"freeze_timer", [](GameState& s) { s.freezeTimer = 2.5; }, true},
    {"paused", [](GameState& s) { s.isPaused = true; }, true},
    {"coins", [](GameState& s) { s.totalCoins += 1; }, true},
    {"launcher_unlocked", [](GameState& s) { s.unlockedShooterIds.append(QStringLiteral("carnival_dart")); }, true},
    {"stage_stars", [](GameState& s) { s.stageStars[1] = 2; }, true},
    {"stage_mode", [](GameState& s) { s.gameMode = GameMode::stage; }, true},
};

class ViewChangeTest : public ::testing::TestWithParam<ViewChangeCase> {};

TEST_P(ViewChangeTest, TheViewTellsOnlyWhatTheScreensCanSee)
{
    GameState s(nullptr);
    GameStateView view(s);
    QSignalSpy told(&view, &GameStateView::changed);
    GetParam().change(s);
    // The table's changes write fields directly, so the signal has to be sent by hand. The second
    // emit follows no write and must add nothing to the count.
    emit s.changed();
    EXPECT_EQ(told.count(), GetParam().seen ? 1 : 0);
    emit s.changed();
    EXPECT_EQ(told.count(), GetParam().seen ? 1 : 0) << "the same state twice is one change";
}

INSTANTIATE_TEST_SUITE_P(Fields, ViewChangeTest, ::testing::ValuesIn(kViewChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
