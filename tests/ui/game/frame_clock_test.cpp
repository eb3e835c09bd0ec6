/*
 * Feeds the clock microsecond times and checks the seconds returned: none at first, then
 * differences of at most 0.1.
 */
#include "frame_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameClockTest, FirstFrameOnlyRecordsAndLongStallsAreCapped)
{
    FrameClock clock;
    EXPECT_FALSE(clock.step(1000).has_value());
    EXPECT_DOUBLE_EQ(*clock.step(17667), 0.016667);
    EXPECT_DOUBLE_EQ(*clock.step(10017667), 0.1) << "a ten-second stall simulates a tenth";
    clock.forget();
    EXPECT_FALSE(clock.step(20000000).has_value()) << "time in a menu is never simulated";
    // 20050000 - 20000000 is 50000 microseconds, hence 0.05.
    EXPECT_DOUBLE_EQ(*clock.step(20050000), 0.05);
}

}  // namespace
