/*
 * Sends key clicks to the game window and checks the aim they produce, the shots they fire and how
 * they share control with the mouse. Left and Right turn the aim, Up and Down change the power,
 * Shift makes both steps finer, and Space, Return or Enter fires. Since the keys work in fixed
 * steps from a known start, straight up at half power, the expected values can be worked out and
 * compared almost exactly. Fired projectiles are recorded at launch, before movement changes them.
 */
#include "../ui_fixture.h"

#include <cmath>
#include <numbers>
#include <vector>

// The arrow keys aim during a run as a drag would: the results are read where
// the mouse's are, in the model's angle, power and fired projectiles.
class KeyboardAimTest : public UiFixture {
protected:
    // One key clicked a number of times; times and modifiers can be left out, as in
    // {Qt::Key_Space}.
    struct Press {
        Qt::Key key;
        int times = 1;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };

    void press(const std::vector<Press>& presses)
    {
        for (const Press& p : presses) {
            for (int i = 0; i < p.times; ++i)
                QTest::keyClick(window, p.key, p.modifiers);
        }
    }

    static ::testing::AssertionResult near(double actual, double expected, const char* what)
    {
        if (std::abs(actual - expected) < 1e-9)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << what << " is " << actual << ", expected " << expected;
    }

    // Angles are compared as directions: pi and -pi both point left.
    static ::testing::AssertionResult sameDirection(double actual, double expected, const char* what)
    {
        // The remainder brings the difference into the range -pi to pi, so pi against -pi, a full
        // turn apart, gives 0. The raw angle is appended because near() reports only the
        // difference.
        return near(std::remainder(actual - expected, 2 * std::numbers::pi), 0, what) << " (" << actual << ")";
    }

    // Each projectile as it leaves the launcher, before any frame moves it.
    std::vector<Arrow> launched;
    // Call before the first shot, since the recorded count is compared with shotsFired. A state
    // change that finds more shots than records copies the newest arrow; the copy keeps its launch
    // velocity while the original flies on.
    void watchLaunches()
    {
        GameState& s = screen->state();
        QObject::connect(&s, &GameState::changed, screen, [this, &s] {
            if (s.shotsFired > int(launched.size()) && !s.arrows.empty())
                launched.push_back(s.arrows.back());
        });
    }
};

constexpr double kDegree = std::numbers::pi / 180;
// Screen y grows downwards, so up is a negative angle.
constexpr double kUp = -std::numbers::pi / 2;

// Each key in turn is pressed the given number of times with the same modifiers; angle and power
// are the aim expected afterwards.
struct AimCase {
    const char* name;
    std::vector<Qt::Key> keys;
    int times;
    Qt::KeyboardModifiers modifiers;
    double angle;
    double power;
};

class KeyboardAimCases : public KeyboardAimTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(KeyboardAimCases, KeysSetTheAngleAndThePower)
{
    const AimCase& c = GetParam();
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    ASSERT_TRUE(screen->hasActiveFocus()) << "a run that starts takes the keys";
    GameState& s = screen->state();
    ASSERT_TRUE(sameDirection(s.aimAngle, kUp, "the launcher's first angle"));
    for (Qt::Key key : c.keys)
        press({{key, c.times, c.modifiers}});
    EXPECT_TRUE(s.isAiming) << "the guide shows while the keys aim";
    EXPECT_TRUE(sameDirection(s.aimAngle, c.angle, "the angle"));
    EXPECT_TRUE(near(s.aimPower, c.power, "the power"));
    EXPECT_EQ(s.shotsFired, 0);
}

// A press turns 3 degrees or pulls 0.05, with Shift half a degree or 0.01. So five Rights give 15
// degrees, three Ups go from 0.5 to 0.65 and seven Shift+Downs to 0.43. The long runs overshoot on
// purpose: 40 Ups would reach 2.5 and stop at 1, and 60 Rights would turn 180 degrees but stop at
// the horizon, 90 from the start.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardAimCases,
    ::testing::Values(
        AimCase{"RightTurnsThreeDegreesAPress", {Qt::Key_Right}, 5, Qt::NoModifier, kUp + 15 * kDegree, 0.5},
        AimCase{"ShiftLeftTurnsHalfADegree", {Qt::Key_Left}, 4, Qt::ShiftModifier, kUp - 2 * kDegree, 0.5},
        AimCase{"UpPullsHarder", {Qt::Key_Up}, 3, Qt::NoModifier, kUp, 0.65},
        AimCase{"ShiftDownEasesOffFinely", {Qt::Key_Down}, 7, Qt::ShiftModifier, kUp, 0.43},
        AimCase{"PullStopsAtFull", {Qt::Key_Up}, 40, Qt::NoModifier, kUp, 1.0},
        AimCase{"PullStopsShortOfNothing", {Qt::Key_Down}, 40, Qt::NoModifier, kUp, 0.05},
        AimCase{"AimStopsAtTheRightHorizon", {Qt::Key_Right}, 60, Qt::NoModifier, 0, 0.5},
        AimCase{"AimStopsAtTheLeftHorizon", {Qt::Key_Left}, 60, Qt::NoModifier, -std::numbers::pi, 0.5},
        AimCase{"TurnAndPullTogether", {Qt::Key_Left, Qt::Key_Up}, 2, Qt::NoModifier, kUp - 6 * kDegree, 0.6}),
    [](const ::testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

class KeyboardFireCases : public KeyboardAimTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(KeyboardFireCases, FiresAtTheAimedSpeedAndDirection)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();
    // Ten turns of 3 degrees make 30, and six pulls of 0.05 raise the power from 0.5 to 0.8.
    press({{Qt::Key_Right, 10}, {Qt::Key_Up, 6}});
    const double angle = kUp + 30 * kDegree;
    const double power = 0.8;
    ASSERT_TRUE(sameDirection(s.aimAngle, angle, "the angle"));
    // Connected before the key, because the shot is fired while the click is being handled.
    watchLaunches();
    QTest::keyClick(window, GetParam());
    ASSERT_EQ(s.shotsFired, 1);
    EXPECT_FALSE(s.isAiming);
    ASSERT_EQ(launched.size(), 1u);
    const Arrow a = launched.front();
    const double speed = s.activeShooter->basePower + power * s.activeShooter->powerRange;
    EXPECT_TRUE(near(std::hypot(a.vx, a.vy), speed, "the speed"));
    EXPECT_TRUE(sameDirection(std::atan2(a.vy, a.vx), angle, "the direction"));

    // The same shot again, with no key between.
    QTest::keyClick(window, GetParam());
    ASSERT_EQ(launched.size(), 2u);
    // The first shot leaves angle and power as they were. The aim is tilted, so vx is not zero and
    // would show a change in either.
    EXPECT_TRUE(near(launched.back().vx, a.vx, "the repeated shot's speed"));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardFireCases, ::testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter),
                         [](const ::testing::TestParamInfo<Qt::Key>& info) {
                             // Names the test after the key; a key without a text falls back to
                             // its index, which keeps the names distinct.
                             return QTest::toString(info.param) ? std::string(QTest::toString(info.param))
                                                                : std::to_string(info.index);
                         });

TEST_F(KeyboardAimTest, EscapeTakesTheAimBackAndASecondEscapePauses)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();
    press({{Qt::Key_Up, 2}});
    ASSERT_TRUE(s.isAiming);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(s.isAiming);
    EXPECT_FALSE(s.isPaused);
    EXPECT_EQ(s.shotsFired, 0);
    // With no aim left to take back, the same key now pauses.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(s.isPaused);
}

TEST_F(KeyboardAimTest, AMouseDragInProgressWins)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();
    ASSERT_TRUE(startAiming());
    const double angle = s.aimAngle;
    const double power = s.aimPower;
    press({{Qt::Key_Left, 5}, {Qt::Key_Down, 5}, {Qt::Key_Space}});
    // Compared exactly, since ignored keys must leave the values untouched.
    EXPECT_EQ(s.aimAngle, angle);
    EXPECT_EQ(s.aimPower, power);
    EXPECT_EQ(s.shotsFired, 0) << "Space does not release the mouse's drag";
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(600, 500));
    EXPECT_EQ(s.shotsFired, 1);
}

TEST_F(KeyboardAimTest, AMousePressTakesOverFromTheKeys)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();
    // Leaves the aim 15 degrees left of straight up, so a mouse shot that kept any of it would
    // show in the angle.
    press({{Qt::Key_Left, 5}});
    ASSERT_TRUE(s.isAiming);
    ASSERT_TRUE(fire());
    EXPECT_TRUE(sameDirection(s.aimAngle, kUp, "the mouse's straight-up angle"));
}

TEST_F(KeyboardAimTest, KeysDoNotAimOutsidePlay)
{
    ASSERT_TRUE(launch());
    GameState& s = screen->state();
    press({{Qt::Key_Left, 3}, {Qt::Key_Up, 3}});
    EXPECT_FALSE(s.isAiming);
    ASSERT_TRUE(playEndless());
    QTest::keyClick(window, Qt::Key_P);
    ASSERT_TRUE(s.isPaused);
    // Gives the keys back to the game screen; otherwise the pause menu could swallow them and the
    // checks would prove nothing about the screen.
    screen->forceActiveFocus();
    press({{Qt::Key_Left, 3}, {Qt::Key_Space}});
    EXPECT_FALSE(s.isAiming);
    EXPECT_EQ(s.shotsFired, 0);
}
