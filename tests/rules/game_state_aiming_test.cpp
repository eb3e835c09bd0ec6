/*
 * Plays out drags on the model by calling its start, update, end and cancel steps by hand, then
 * checks the aim, the arrows and the number of change notifications. Each test starts in a fresh
 * endless run on a 400 by 800 screen, where a pull is measured from the point the drag began and
 * not from the launcher. An update sets power and angle, and the release then decides on a shot
 * from the last pull. Sounds go out through a shared channel, which a recording host takes over
 * for the length of each test.
 */
#include "game_state_fixture.h"

#include "native_actions.h"
#include "sound_service.h"
#include "support/recording_host.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

class AimingTest : public GameStateFixture {
protected:
    void SetUp() override
    {
        setNativeActionsChannel(&host);
        GameState& s = open();
        s.setScreenSize({400, 800});  // anchor (200, 730)
        s.startEndlessGame();
        // Opening the model and starting the run may notify too, so the count restarts here and
        // the tests see only what follows.
        notifications = 0;
    }
    // The host dies before the base class's model does, so the channel must let go of it first.
    void TearDown() override { setNativeActionsChannel(nullptr); }

    RecordingHost host;
};

struct DragCase {
    const char* name;
    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
    QPointF to;  // from (100, 100)
    // Drag length over 120, cut off at 1: 60 px gives 0.5, while 120 and 300 px both give 1.
    double power;
    // Radians with y growing downward, so -kPi / 2 is straight up. A drag up by 60 would aim
    // straight down and folds to kPi, flat left; one up and left by 40 each way folds to 0.
    double angle;
    bool fires;
};

// The launcher points away from the drag; the lower half folds to the horizon.
const DragCase kDrags[] = {
    {"straight_down_full_pull", {100, 220}, 1.0, -kPi / 2, true},
    {"down_left_aims_up_right", {40, 160}, std::hypot(60, 60) / 120, -kPi / 4, true},
    {"straight_up_aims_flat_left", {100, 40}, 0.5, kPi, true},
    {"up_left_aims_flat_right", {60, 60}, std::hypot(40, 40) / 120, 0, true},
    {"up_right_aims_flat_left", {140, 60}, std::hypot(40, 40) / 120, kPi, true},
    {"straight_left_aims_flat_right", {70, 100}, 0.25, 0, true},
    {"straight_right_aims_flat_left", {130, 100}, 0.25, kPi, true},
    {"exactly_20_px_never_fires", {100, 120}, 20.0 / 120, -kPi / 2, false},
    {"21_px_fires", {100, 121}, 0.175, -kPi / 2, true},
    {"beyond_full_pull_caps_power", {100, 400}, 1.0, -kPi / 2, true},
};

class DragTest : public AimingTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, AimsAndFiresByThePull)
{
    const DragCase& c = GetParam();
    GameState& s = *state;
    s.handleDragStart({100, 100});
    s.handleDragUpdate(c.to);
    // Power has to be read before the release, which sets it back to 0.
    EXPECT_NEAR(s.aimPower, c.power, 1e-12);
    EXPECT_NEAR(s.aimAngle, c.angle, 1e-12);
    s.handleDragEnd();
    EXPECT_EQ(s.arrows.size(), c.fires ? 1u : 0u);
    EXPECT_EQ(s.shotsFired, c.fires ? 1 : 0);
    EXPECT_FALSE(s.isAiming);
    EXPECT_FALSE(s.dragStart.has_value());
    EXPECT_EQ(s.aimPower, 0);
    EXPECT_NEAR(s.aimAngle, c.angle, 1e-12) << "the launcher keeps pointing where it was aimed";
    // One notification each for start, update and release, also when the pull is too short to
    // fire.
    EXPECT_EQ(notifications, 3);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTest, ::testing::ValuesIn(kDrags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AimingTest, AShotLeavesThirtyPixelsAheadAtTheLaunchersSpeedAndSounds)
{
    GameState& s = *state;
    s.selectShooter(ToyShooter::all()[0]);
    s.handleDragStart({300, 300});
    s.handleDragUpdate({300, 420});
    s.handleDragEnd();
    ASSERT_EQ(s.arrows.size(), 1u);
    const Arrow& a = s.arrows[0];
    EXPECT_NEAR(a.x, 200, 1e-9);
    EXPECT_NEAR(a.y, 700, 1e-9);
    EXPECT_NEAR(a.vx, 0, 1e-9);
    EXPECT_NEAR(a.vy, -1500, 1e-9);
    EXPECT_EQ(a.angle, -kPi / 2);
    EXPECT_TRUE(a.isActive);
    EXPECT_EQ(a.shooterType, ToyShooterType::safetyBow);
    ASSERT_EQ(host.calls.size(), 1);
    EXPECT_EQ(host.calls[0].method, QStringLiteral("playSound"));
    EXPECT_EQ(host.calls[0].arguments, QVariantMap({{QStringLiteral("sound"), QStringLiteral("shoot")}}));
}

TEST_F(AimingTest, FlatShotWithALentLauncher)
{
    GameState& s = *state;
    s.testShooterForRun(ToyShooter::all()[4]);
    s.handleDragStart({100, 100});
    s.handleDragUpdate({40, 100});  // pull to the right: aim flat right, power 0.5
    s.handleDragEnd();
    ASSERT_EQ(s.arrows.size(), 1u);
    EXPECT_NEAR(s.arrows[0].x, 230, 1e-9);
    EXPECT_NEAR(s.arrows[0].y, 730, 1e-9);
    // The 60 px pull gives half power, so the speed is 900 plus half of 1050, or 1425.
    EXPECT_NEAR(s.arrows[0].vx, 900 + 0.5 * 1050, 1e-9);
    EXPECT_EQ(s.arrows[0].shooterType, ToyShooterType::magicWand);
}

TEST_F(AimingTest, ShortPullsMovePowerButNotTheAngle)
{
    GameState& s = *state;
    s.aimAngle = -1.0;
    s.handleDragStart({100, 100});
    // Sides of 3 and 4 make a pull of 5 px, too short to turn the launcher but still counted as
    // power.
    s.handleDragUpdate({97, 104});  // length 5
    EXPECT_EQ(s.aimAngle, -1.0);
    EXPECT_NEAR(s.aimPower, 5.0 / 120, 1e-12);
}

TEST_F(AimingTest, AReleaseBackNearTheStartDoesNotFire)
{
    GameState& s = *state;
    s.handleDragStart({100, 100});
    s.handleDragUpdate({100, 220});
    // The pull shrinks from 120 to 10 px, and the last length counts, not the longest.
    s.handleDragUpdate({100, 110});
    s.handleDragEnd();
    EXPECT_TRUE(s.arrows.empty());

    s.handleDragStart({100, 100});  // released without a move
    s.handleDragEnd();
    EXPECT_TRUE(s.arrows.empty());
}

TEST_F(AimingTest, MutedShotsSendNothing)
{
    SoundService::instance().toggleMute();
    GameState& s = *state;
    s.handleDragStart({100, 100});
    s.handleDragUpdate({100, 200});
    s.handleDragEnd();
    // The sound service is one shared instance, so the mute is undone here or it would carry over
    // into later tests.
    SoundService::instance().toggleMute();
    EXPECT_EQ(s.arrows.size(), 1u);
    EXPECT_TRUE(host.calls.isEmpty());
}

struct OutOfPlayCase {
    const char* name;
    friend void PrintTo(const OutOfPlayCase& c, std::ostream* os) { *os << c.name; }
    std::function<void(GameState&)> leavePlay;
};

const OutOfPlayCase kOutOfPlay[] = {
    {"paused", [](GameState& s) { s.togglePause(); }},
    {"game_over", [](GameState& s) { s.isGameOver = true; }},
    {"stage_cleared", [](GameState& s) { s.isStageCleared = true; }},
    {"start_menu", [](GameState& s) { s.quitGame(); }},
};

class OutOfPlayTest : public AimingTest, public ::testing::WithParamInterface<OutOfPlayCase> {};

TEST_P(OutOfPlayTest, DragsAreIgnoredAndAHeldPullIsKept)
{
    GameState& s = *state;
    s.handleDragStart({100, 100});
    s.handleDragUpdate({100, 160});
    GetParam().leavePlay(s);
    notifications = 0;
    s.handleDragUpdate({100, 220});
    s.handleDragEnd();
    s.handleDragStart({0, 0});
    EXPECT_EQ(notifications, 0);
    EXPECT_TRUE(s.isAiming);
    // Still the 60 px pull from before play stopped; the later 120 px update would have made it 1.
    EXPECT_EQ(s.aimPower, 0.5);
    EXPECT_EQ(s.dragStart, QPointF(100, 100));
    EXPECT_TRUE(s.arrows.empty());
}

INSTANTIATE_TEST_SUITE_P(Phases, OutOfPlayTest, ::testing::ValuesIn(kOutOfPlay),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AimingTest, ACancelledDragFiresNothingAndKeepsTheAim)
{
    GameState& s = *state;
    s.handleDragStart({100, 100});
    s.handleDragUpdate({100, 220});
    notifications = 0;
    s.cancelAim();
    EXPECT_FALSE(s.isAiming);
    EXPECT_FALSE(s.dragStart.has_value());
    EXPECT_FALSE(s.dragCurrent.has_value());
    EXPECT_EQ(s.aimPower, 0);
    EXPECT_EQ(s.aimAngle, -kPi / 2) << "the launcher stays where it pointed";
    EXPECT_EQ(notifications, 1);
    // With the drag already gone, neither a late release nor a second cancel does anything.
    s.handleDragEnd();
    s.cancelAim();
    EXPECT_TRUE(s.arrows.empty());
    EXPECT_EQ(s.shotsFired, 0);
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(notifications, 1) << "nothing to cancel, nothing to tell";
}

TEST_F(AimingTest, UpdateWithoutADragStartIsIgnored)
{
    GameState& s = *state;
    s.handleDragUpdate({10, 10});
    s.handleDragEnd();
    EXPECT_EQ(notifications, 0);
}

}  // namespace
