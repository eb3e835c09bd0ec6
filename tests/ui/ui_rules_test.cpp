#include "game_state.h"
#include "support/qt_printers.h"
#include "frame_clock.h"
#include "game_state_view.h"

#include <gtest/gtest.h>

namespace {

struct OverlayCase {
    const char* name;
    friend void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }
    bool playing, paused, over, cleared;
    const char* key;
    bool hud;
};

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
    const std::pair<double, const char*> cases[] = {{3.42, "3.4"}, {6.25, "6.3"}, {4.95, "5.0"}, {5.0, "5.0"},
                                                    {0.04, "0.0"}, {0.05, "0.1"}, {77.7777, "77.8"}, {0, "0.0"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatOneDecimal(value), QString::fromLatin1(text)) << value;
}

TEST(FrameClockTest, FirstFrameOnlyRecordsAndLongStallsAreCapped)
{
    FrameClock clock;
    EXPECT_FALSE(clock.step(1000).has_value());
    EXPECT_DOUBLE_EQ(*clock.step(17667), 0.016667);
    EXPECT_DOUBLE_EQ(*clock.step(10017667), 0.1) << "a ten-second stall simulates a tenth";
    clock.forget();
    EXPECT_FALSE(clock.step(20000000).has_value()) << "time in a menu is never simulated";
    EXPECT_DOUBLE_EQ(*clock.step(20050000), 0.05);
}

}  // namespace
