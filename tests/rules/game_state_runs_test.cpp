/*
 * Checks how a run begins, pauses, quits, is revived and has its coins doubled, and which values a
 * state holds before its first run. The tests open a state from the fixture, set fields directly,
 * call an operation and compare the fields, the saved preferences and the notification count. That
 * count keeps running through a test, so tests that want the share of one call set it to zero
 * first. dirtyTheRun and isFreshRun form a pair: what the first spoils, the second expects back at
 * its starting value, except the aim.
 */
#include "game_state_fixture.h"
#include "tally.h"

#include <functional>
#include <numbers>

namespace {

using RunsTest = GameStateFixture;

// Tests fill this by position, so the field order is part of each expectation: {true, true, false,
// false} means a paused run.
struct Flags {
    bool isPlaying, isPaused, isGameOver, isStageCleared;
};

::testing::AssertionResult hasFlags(const GameState& s, Flags f)
{
    // The four flags are compared together, so a call that sets the right flag but disturbs
    // another one still fails.
    if (s.isPlaying == f.isPlaying && s.isPaused == f.isPaused && s.isGameOver == f.isGameOver &&
        s.isStageCleared == f.isStageCleared)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "flags playing/paused/over/cleared are " << s.isPlaying << s.isPaused
                                         << s.isGameOver << s.isStageCleared << ", expected " << f.isPlaying
                                         << f.isPaused << f.isGameOver << f.isStageCleared;
}

// Gives each field that isFreshRun looks at a value other than the one a new run starts with. A
// field added to one of the two functions needs its counterpart in the other, or a forgotten reset
// passes unnoticed.
void dirtyTheRun(GameState& s)
{
    s.score = 300;
    s.level = 3;
    s.runCoins = 12;
    s.coinsDoubled = true;
    s.spawnTimer = 1;
    s.freezeTimer = 2;
    s.shotsFired = 9;
    s.balloonsPopped = 4;
    s.goldenPopped = 2;
    s.freezePopped = 1;
    s.balloons.push_back(Balloon{});
    s.arrows.push_back(Arrow{});
    s.particles.push_back(Particle{});
    s.floatingTexts.push_back(FloatingText{});
    // A new run puts the first cloud at x = 50, so 999 shows whether the clouds were rebuilt.
    s.clouds[0].x = 999;
    s.isGameOver = true;
    s.hasRevived = true;
    s.isPaused = true;
    s.lives = 1;
    // isFreshRun compares these two with the same literals, so exact equality on doubles holds as
    // long as nobody writes to them.
    s.aimPower = 0.7;
    s.aimAngle = 0.3;
}

::testing::AssertionResult isFreshRun(const GameState& s)
{
    // Returns at the first group that differs, so one failure message may hide later ones.
    if (s.score != 0 || s.level != 1 || s.runCoins != 0 || s.coinsDoubled || s.spawnTimer != 0 ||
        s.freezeTimer != 0 || s.shotsFired != 0 || s.balloonsPopped != 0 || s.goldenPopped != 0 ||
        s.freezePopped != 0)
        return ::testing::AssertionFailure() << "run counters not reset";
    if (!s.balloons.empty() || !s.arrows.empty() || !s.particles.empty() || !s.floatingTexts.empty())
        return ::testing::AssertionFailure() << "world lists not emptied";
    if (s.clouds.size() != 4 || s.clouds[0].x != 50)
        return ::testing::AssertionFailure() << "clouds not reset";
    if (s.lives != 5 || s.hasRevived)
        return ::testing::AssertionFailure() << "lives " << s.lives << ", revived " << s.hasRevived;
    // Aiming is left to the caller.
    if (s.aimPower != 0.7 || s.aimAngle != 0.3)
        return ::testing::AssertionFailure() << "aiming fields were reset";
    // Doubles as the check that the start cleared the paused and game-over flags set by
    // dirtyTheRun and switched isPlaying on.
    return hasFlags(s, {true, false, false, false});
}

TEST_F(RunsTest, StartEndlessResetsTheRunAndNotifiesOnce)
{
    GameState& s = open();
    // Starting a stage first leaves stage mode and stage 4 behind, so the endless start has a mode
    // to change and a stage number to preserve.
    s.startStageLevel(4);
    dirtyTheRun(s);
    s.speedMultiplier = 3;
    s.spawnInterval = 0.2;
    // The stage start above has already notified.
    notifications = 0;
    s.startEndlessGame();
    EXPECT_TRUE(isFreshRun(s));
    EXPECT_EQ(s.gameMode, GameMode::endless);
    EXPECT_EQ(s.speedMultiplier, 1.0);
    EXPECT_EQ(s.spawnInterval, 1.8);
    EXPECT_EQ(s.currentStage, 4) << "stage fields keep their last values";
    EXPECT_EQ(notifications, 1);
}

// One row per requested stage. The expected currentStage is the number as requested, even when the
// difficulty and goal come from another row: 42 stays 42 but plays with 0.9, 2.0 and a target of
// 8.
struct StageStartCase {
    const char* name;
    // GoogleTest finds this through argument-dependent lookup and prints the row's name instead of
    // its raw bytes.
    friend void PrintTo(const StageStartCase& c, std::ostream* os) { *os << c.name; }
    int requested;
    int currentStage;
    double speedMultiplier;
    double spawnInterval;
    int target;
};

const StageStartCase kStageStarts[] = {
    {"stage_1", 1, 1, 0.9, 2.0, 8},
    {"stage_19", 19, 19, 1.65, 0.95, 700},
    {"stage_0_uses_row_1", 0, 0, 0.9, 2.0, 8},
    {"stage_42_uses_row_1", 42, 42, 0.9, 2.0, 8},
};

class StageStartTest : public GameStateFixture, public ::testing::WithParamInterface<StageStartCase> {};

TEST_P(StageStartTest, TakesTheRowsDifficultyAndGoal)
{
    const StageStartCase& c = GetParam();
    GameState& s = open();
    dirtyTheRun(s);
    // These stage fields are outside dirtyTheRun because an endless start makes no promise about
    // them; a stage start has to clear them.
    s.stageProgress = 5;
    s.starsEarned = 2;
    s.isStageCleared = true;
    s.startStageLevel(c.requested);
    EXPECT_TRUE(isFreshRun(s));
    EXPECT_EQ(s.gameMode, GameMode::stage);
    EXPECT_EQ(s.currentStage, c.currentStage);
    EXPECT_EQ(s.speedMultiplier, c.speedMultiplier);
    EXPECT_EQ(s.spawnInterval, c.spawnInterval);
    EXPECT_EQ(s.stageTarget, c.target);
    EXPECT_EQ(s.stageProgress, 0);
    EXPECT_EQ(s.starsEarned, 0);
    EXPECT_EQ(notifications, 1);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// which limits what the name column may hold.
INSTANTIATE_TEST_SUITE_P(Stages, StageStartTest, ::testing::ValuesIn(kStageStarts),
                         [](const auto& info) { return std::string(info.param.name); });

// Stage 20 is reached while unlockedStage is still 1, so nextStage does not consult the unlock.
// The three notifications are one for the start and one for each step.
TEST_F(RunsTest, NextStageWrapsAfterTwentyAndIgnoresTheUnlock)
{
    GameState& s = open();
    s.startStageLevel(19);
    s.nextStage();
    EXPECT_EQ(s.currentStage, 20);
    EXPECT_EQ(s.unlockedStage, 1);
    s.nextStage();
    EXPECT_EQ(s.currentStage, 1);
    EXPECT_EQ(notifications, 3);
}

TEST_F(RunsTest, PauseAndResumeAlwaysNotify)
{
    GameState& s = open();
    s.togglePause();  // on the start menu too
    EXPECT_TRUE(hasFlags(s, {false, true, false, false}));
    s.startEndlessGame();
    EXPECT_FALSE(s.isPaused);
    s.togglePause();
    EXPECT_TRUE(hasFlags(s, {true, true, false, false}));
    s.resumeGame();
    s.resumeGame();
    EXPECT_TRUE(hasFlags(s, {true, false, false, false}));
    // Toggle, start, toggle and two resumes make five: the second resume notifies although the run
    // is already going.
    EXPECT_EQ(notifications, 5);
}

// Quitting clears the flags and the revive mark but leaves the balloon and the particle in place;
// emptying the lists is the job of the next start.
TEST_F(RunsTest, QuitKeepsTheWorldListsAndGivesBackALend)
{
    GameState& s = open();
    s.startEndlessGame();
    s.balloons.push_back(Balloon{});
    s.particles.push_back(Particle{});
    s.testShooterForRun(ToyShooter::all()[4]);
    s.isGameOver = true;
    s.hasRevived = true;
    notifications = 0;
    s.quitGame();
    EXPECT_TRUE(hasFlags(s, {false, false, false, false}));
    EXPECT_FALSE(s.hasRevived);
    EXPECT_EQ(s.balloons.size(), 1u);
    EXPECT_EQ(s.particles.size(), 1u);
    EXPECT_EQ(s.activeShooter, &ToyShooter::all()[0]);
    EXPECT_EQ(s.trialShooter, nullptr);
    EXPECT_EQ(notifications, 1);
}

TEST_F(RunsTest, QuitAfterALendEquipsTheFirstOwnedLauncher)
{
    // The preferences have to be written before open(), since the state takes its owned launchers
    // from them. With the first catalog row not owned, the return from a lend must pick from the
    // owned list.
    writePrefs(R"({"zephyrix_unlocked_shooters": ["toy_slingshot"], "zephyrix_active_shooter": "toy_slingshot"})");
    GameState& s = open();
    s.testShooterForRun(ToyShooter::all()[4]);
    s.quitGame();
    EXPECT_EQ(s.activeShooter->id, u"toy_slingshot");
}

TEST_F(RunsTest, ReviveActsOnceAfterAGameOver)
{
    GameState& s = open();
    s.setScreenSize({400, 800});
    s.startEndlessGame();
    notifications = 0;
    s.reviveGame();  // not over yet
    EXPECT_EQ(notifications, 0);
    EXPECT_FALSE(s.hasRevived);

    Balloon nearTop;
    nearTop.y = 150;
    Balloon low;
    low.y = 200;
    // The removable balloons stand on both sides of the one that stays, so removal has to cope
    // with the first and the last position. On this 800 px high area y = 150 goes and y = 200
    // remains.
    s.balloons = {nearTop, low, nearTop};
    s.score = 70;
    s.runCoins = 6;
    s.lives = 0;
    s.isGameOver = true;
    s.isPaused = true;
    s.reviveGame();
    EXPECT_TRUE(hasFlags(s, {true, false, false, false}));
    EXPECT_TRUE(s.hasRevived);
    EXPECT_EQ(s.lives, 2);
    ASSERT_EQ(s.balloons.size(), 1u);
    EXPECT_EQ(s.balloons[0].y, 200);
    EXPECT_EQ(s.score, 70);
    EXPECT_EQ(s.runCoins, 6);
    ASSERT_EQ(s.floatingTexts.size(), 1u);
    EXPECT_EQ(s.floatingTexts[0].text, QStringLiteral("REVIVED! \u2764\uFE0F\u2764\uFE0F"));
    EXPECT_EQ(s.floatingTexts[0].color, 0xFFFF5277u);
    // The text appears at the middle of the 400x800 area.
    EXPECT_EQ(s.floatingTexts[0].x, 200);
    EXPECT_EQ(s.floatingTexts[0].y, 400);
    EXPECT_EQ(notifications, 1);

    // Imitates a second game over in the same run. hasRevived is still set, so the call changes
    // nothing and does not notify.
    s.isGameOver = true;
    s.reviveGame();
    EXPECT_TRUE(s.isGameOver);
    EXPECT_EQ(notifications, 1);
}

TEST_F(RunsTest, DoubleCoinsActsOnceAndOnlyWithCoins)
{
    GameState& s = open();
    s.setScreenSize({400, 800});
    s.startEndlessGame();
    notifications = 0;
    s.doubleCoinsWithAd();  // nothing earned yet
    EXPECT_FALSE(s.coinsDoubled);
    EXPECT_EQ(notifications, 0);

    // Doubling adds the run's coins once more to both counts: 7 + 7 = 14 for the run and 57 + 7 =
    // 64 for the total. The coinsDoubled mark then makes a repeat do nothing.
    s.runCoins = 7;
    s.totalCoins = 57;
    s.doubleCoinsWithAd();
    EXPECT_TRUE(s.coinsDoubled);
    EXPECT_EQ(s.runCoins, 14);
    EXPECT_EQ(s.totalCoins, 64);
    ASSERT_EQ(s.floatingTexts.size(), 1u);
    EXPECT_EQ(s.floatingTexts[0].text, QStringLiteral("+7 COINS DOUBLED! 🪙🪙"));
    EXPECT_EQ(s.floatingTexts[0].color, 0xFFFFD700u);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(savedPrefs().value(GameState::kTotalCoinsKey).toInteger(), 64);

    s.doubleCoinsWithAd();
    EXPECT_EQ(s.runCoins, 14);
    EXPECT_EQ(notifications, 1);
}

TEST_F(RunsTest, DoublingAtTheTopStopsThere)
{
    GameState& s = open();
    s.startEndlessGame();
    // Adding the run's kMaxTally - 1 coins to either count would pass the limit, so both have to
    // stop exactly at kMaxTally, and the stored total with them.
    s.runCoins = kMaxTally - 1;
    s.totalCoins = kMaxTally - 1;
    s.doubleCoinsWithAd();
    EXPECT_EQ(s.runCoins, kMaxTally);
    EXPECT_EQ(s.totalCoins, kMaxTally);
    EXPECT_EQ(savedPrefs().value(GameState::kTotalCoinsKey).toInteger(), kMaxTally);
}

TEST_F(RunsTest, ScreenSizeMovesTheAnchorAndNotifiesOnlyOnAChange)
{
    // The first two draws relocate clouds 2 and 4, which lie right of x = 200.
    GameState& s = open({0.5, 0.25});
    // The draws scale with the new width: 0.5 * 200 = 100 for the second cloud and 0.25 * 200 = 50
    // for the fourth. The identical second call must neither notify nor move anything.
    s.setScreenSize({200, 600});
    s.setScreenSize({200, 600});
    EXPECT_EQ(notifications, 1);
    // Half the width, and 70 px above the bottom edge: 600 - 70 = 530.
    EXPECT_EQ(s.shooterPosition, QPointF(100, 530));
    EXPECT_EQ(s.clouds[0].x, 50);
    EXPECT_EQ(s.clouds[1].x, 100);
    EXPECT_EQ(s.clouds[2].x, 100);
    EXPECT_EQ(s.clouds[3].x, 50);
    s.setScreenSize({200, 601});
    EXPECT_EQ(notifications, 2);
}

TEST_F(RunsTest, ConstructionValues)
{
    GameState& s = open();
    EXPECT_TRUE(hasFlags(s, {false, false, false, false}));
    // Straight up, as y grows downwards on the screen.
    EXPECT_EQ(s.aimAngle, -std::numbers::pi / 2);
    EXPECT_EQ(s.lives, 5);
    EXPECT_EQ(s.spawnInterval, 1.8);
    EXPECT_EQ(s.gameMode, GameMode::endless);
    // The size stays empty until setScreenSize is called.
    EXPECT_EQ(s.screenSize, QSizeF(0, 0));
    ASSERT_EQ(s.clouds.size(), 4u);
    EXPECT_EQ(s.clouds[3].x, 320);
    EXPECT_EQ(s.clouds[3].height, 50);
}

}  // namespace
