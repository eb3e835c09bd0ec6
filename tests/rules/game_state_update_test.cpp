/*
 * Drives GameState::update one frame at a time and checks its effects: hits, bombs, escapes,
 * levels, spawning, stage victories, motion and sounds. Tests place balloons and resting
 * projectiles directly, queue the random draws and often pass a step of 0, so that collisions and
 * rules run while nothing moves. The order inside a frame matters to many results: the level is
 * adjusted before the spawn check and before hits, and a running freeze is counted down before
 * balloons move. Sounds go to a recording host, which stands in for the native side.
 */
#include "game_state_fixture.h"

#include "native_actions.h"
#include "sound_service.h"
#include "support/recording_host.h"
#include "tally.h"

#include <limits>
#include <numbers>

namespace {

// The first draw selects the kind and the zeros after it settle the remaining properties, which
// gives a normal balloon radius 25 and speed 1.5, and a golden one radius 22. The numbers have to
// stay inside the ranges that Balloon::create uses, or the helper returns another kind.
Balloon balloonOf(BalloonType type, double x, double y)
{
    // The catalog values of each kind, with no sway.
    ScriptedRandom random({type == BalloonType::heart    ? 0.0
                           : type == BalloonType::freeze ? 0.06
                           : type == BalloonType::bomb   ? 0.15
                           : type == BalloonType::golden ? 0.25
                                                         : 0.5,
                           0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    Balloon b = Balloon::create(1.0, x, y, random);
    // Without sway the x position stays where the test put it, so distances and text positions can
    // be compared exactly.
    b.wobbleAmplitude = 0;
    b.wobbleSpeed = 0;
    return b;
}

// The third and fourth values are the velocity; at zero, the projectile can hit only what already
// overlaps it.
Arrow restingArrowAt(double x, double y)
{
    return Arrow{x, y, 0, 0, 0, true, ToyShooterType::safetyBow};
}

// Installs the recording host for each test and removes it afterwards, because the host is a
// member and must not stay registered once the fixture is destroyed.
class UpdateTest : public GameStateFixture {
protected:
    void SetUp() override { setNativeActionsChannel(&host); }
    void TearDown() override { setNativeActionsChannel(nullptr); }

    // A playing run on a 400x800 area that spawns nothing unless asked.
    GameState& playing(GameMode mode = GameMode::endless, int stage = 1)
    {
        GameState& s = open();
        s.setScreenSize({400, 800});
        if (mode == GameMode::endless)
            s.startEndlessGame();
        else
            s.startStageLevel(stage);
        // The timer counts up towards the spawn interval, so -1000 keeps spawning out of reach. It
        // has to be set after the start, which resets it to 0.
        s.spawnTimer = -1000;
        // Drops the notifications of the resize and the start, so tests count only what follows.
        notifications = 0;
        return s;
    }

    // A balloon at (200, 300) with a projectile resting on it.
    void addHit(GameState& s, BalloonType type, std::vector<double> draws = {0.8})
    {
        // The queued draw is the effect roll of the pop. The default 0.8 lies in the confetti
        // range, which adds no bonus coins and no extra words to the text.
        s.balloons.push_back(balloonOf(type, 200, 300));
        s.arrows.push_back(restingArrowAt(200, 300));
        random->push(std::move(draws));
    }

    QStringList soundsSent() const
    {
        // Keeps the order of the calls, so a test can also check that one sound precedes another.
        QStringList sounds;
        for (const auto& call : host.calls)
            sounds << call.arguments->value(QStringLiteral("sound")).toString();
        return sounds;
    }

    RecordingHost host;
};

TEST_F(UpdateTest, DoesNothingOutsideActivePlay)
{
    GameState& s = playing();
    s.togglePause();
    s.balloons.push_back(balloonOf(BalloonType::normal, 100, 300));
    // togglePause has notified, and the test is about the silence of update.
    notifications = 0;
    s.update(0.5);
    EXPECT_EQ(s.balloons[0].y, 300);
    EXPECT_EQ(notifications, 0);
}

// One row per kind of pop, with hearts split by the lives before the hit. Score and coins start at
// 0 in a new run, so the expected values are also the gains of that single pop.
struct PopCase {
    const char* name;
    friend void PrintTo(const PopCase& c, std::ostream* os) { *os << c.name; }
    BalloonType type;
    int livesBefore;
    qint64 score, coins;
    int lives;
    QString text;
    Argb textColor;
    const char* sound;
    int golden, freeze;
};

// The bomb's loss of 20 points shows as 0 here because the score does not go below zero. A heart
// is worth 15 points; with the full 5 lives it gives 25 more instead of a life, hence 40.
const PopCase kPops[] = {
    {"normal", BalloonType::normal, 3, 10, 1, 3, QStringLiteral("+10"), 0xFFFF3D00, "pop", 0, 0},
    {"golden", BalloonType::golden, 3, 50, 10, 3, QStringLiteral("+50 GOLD! ✨"), 0xFFFFD700, "golden", 1, 0},
    {"bomb", BalloonType::bomb, 3, 0, 0, 2, QStringLiteral("POP! -1 \u2764\uFE0F 🎈"), 0xFF000000, "bomb", 0, 0},
    {"heart_at_5_gives_bonus", BalloonType::heart, 5, 40, 3, 5, QStringLiteral("+25 Bonus! 🌟"), 0xFFFF9800, "pop", 0,
     0},
    {"heart_at_4_gives_life", BalloonType::heart, 4, 15, 3, 5, QStringLiteral("+1 Life \u2764\uFE0F"), 0xFFFF5277, "pop",
     0, 0},
    {"freeze", BalloonType::freeze, 3, 15, 2, 3, QStringLiteral("FREEZE! \u2744\uFE0F"), 0xFF40C4FF, "freeze", 0, 1},
};

class PopTest : public UpdateTest, public ::testing::WithParamInterface<PopCase> {};

TEST_P(PopTest, EachKindHasItsEffect)
{
    const PopCase& c = GetParam();
    GameState& s = playing();
    s.lives = c.livesBefore;
    // The total may include coins from before the run, so the test checks the difference.
    const qint64 coinsBefore = s.totalCoins;
    addHit(s, c.type);
    // With a step of 0 the popped balloon and the spent projectile are still in their lists
    // afterwards, where they can be inspected, and the freeze timer still holds its full 5
    // seconds.
    s.update(0);
    EXPECT_TRUE(s.balloons[0].isPopped);
    EXPECT_FALSE(s.arrows[0].isActive);
    EXPECT_EQ(s.balloonsPopped, 1);
    EXPECT_EQ(s.score, c.score);
    EXPECT_EQ(s.runCoins, c.coins);
    EXPECT_EQ(s.totalCoins, coinsBefore + c.coins);
    EXPECT_EQ(s.lives, c.lives);
    EXPECT_EQ(s.goldenPopped, c.golden);
    EXPECT_EQ(s.freezePopped, c.freeze);
    EXPECT_EQ(s.freezeTimer, c.freeze ? 5.0 : 0.0);
    ASSERT_EQ(s.floatingTexts.size(), 1u);
    EXPECT_EQ(s.floatingTexts[0].text, c.text);
    EXPECT_EQ(s.floatingTexts[0].color, c.textColor);
    // The text starts 20 px left of and 10 px above the balloon at (200, 300).
    EXPECT_EQ(s.floatingTexts[0].x, 180);
    EXPECT_EQ(s.floatingTexts[0].y, 290);
    EXPECT_EQ(soundsSent(), QStringList{QString::fromLatin1(c.sound)});
    EXPECT_EQ(notifications, 2) << "one for the pop, one for the frame";
}

INSTANTIATE_TEST_SUITE_P(Kinds, PopTest, ::testing::ValuesIn(kPops),
                         [](const auto& info) { return std::string(info.param.name); });

// Each row sits at the edge of a range of the effect roll. The lower bounds belong to the range
// they open: 0.2799 still gives candy, 0.28 already gives the splash.
struct RollCase {
    const char* name;
    friend void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }
    double roll;
    QString text;
    qint64 coins;
    ParticleType particle;
};

// Candy adds 2 coins to the normal balloon's 1, which makes 3; the other effects leave it at 1.
const RollCase kRolls[] = {
    {"candy_below_028", 0.2799, QStringLiteral("+10 🍬+2🪙"), 3, ParticleType::candy},
    {"splash_from_028", 0.28, QStringLiteral("+10 💦 SPLASH!"), 1, ParticleType::waterDrop},
    {"bubbles_from_054", 0.54, QStringLiteral("+10 🫧 BUBBLES!"), 1, ParticleType::bubble},
    {"confetti_from_076", 0.76, QStringLiteral("+10"), 1, ParticleType::confetti},
};

class RollTest : public UpdateTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollTest, TheEffectRollPicksBurstAndText)
{
    const RollCase& c = GetParam();
    GameState& s = playing();
    addHit(s, BalloonType::normal, {c.roll});
    s.update(0);
    EXPECT_EQ(s.floatingTexts.at(0).text, c.text);
    EXPECT_EQ(s.runCoins, c.coins);
    ASSERT_FALSE(s.particles.empty());
    EXPECT_EQ(s.particles[0].type, c.particle);
}

INSTANTIATE_TEST_SUITE_P(Rolls, RollTest, ::testing::ValuesIn(kRolls),
                         [](const auto& info) { return std::string(info.param.name); });

// The three values before the pop are followed by the same three after it, in the same order.
struct TopCase {
    const char* name;
    friend void PrintTo(const TopCase& c, std::ostream* os) { *os << c.name; }
    BalloonType type;
    qint64 score, totalCoins, runCoins;  // before the pop
    qint64 scoreAfter, totalCoinsAfter, runCoinsAfter;
};

// Lies beyond kMaxTally, for counts that are already out of range when the pop happens; these are
// expected to come down to kMaxTally.
constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();

// Sums stop at the top of the range: a wrapped sum would store a negative balance.
const TopCase kTops[] = {
    {"coins_at_the_top", BalloonType::normal, 0, kMaxTally, 0, 10, kMaxTally, 1},
    {"coins_beyond_the_top", BalloonType::normal, 0, kInt64Max, 0, 10, kMaxTally, 1},
    {"score_at_the_top", BalloonType::golden, kMaxTally, 0, 0, kMaxTally, 10, 10},
    {"score_beyond_the_top", BalloonType::golden, kInt64Max, 0, 0, kMaxTally, 10, 10},
    {"heart_bonus_over_the_top", BalloonType::heart, kMaxTally - 5, 0, 0, kMaxTally, 3, 3},
    {"run_coins_at_the_top", BalloonType::freeze, 0, 5, kMaxTally, 15, 7, kMaxTally},
};

class TopTest : public UpdateTest, public ::testing::WithParamInterface<TopCase> {};

// The run starts with 5 lives, so the heart row gets the bonus: kMaxTally - 5 + 40 would pass the
// limit and stops at kMaxTally. In the last row only the run's coins are full, and the total still
// grows from 5 to 7.
TEST_P(TopTest, APopAtTheTopStaysAtTheTop)
{
    const TopCase& c = GetParam();
    GameState& s = playing();
    s.score = c.score;
    s.totalCoins = c.totalCoins;
    s.runCoins = c.runCoins;
    addHit(s, c.type);
    s.update(0);
    EXPECT_EQ(s.score, c.scoreAfter);
    EXPECT_EQ(s.totalCoins, c.totalCoinsAfter);
    EXPECT_EQ(s.runCoins, c.runCoinsAfter);
    EXPECT_EQ(savedPrefs().value(GameState::kTotalCoinsKey).toInteger(), c.totalCoinsAfter);
}

INSTANTIATE_TEST_SUITE_P(Sums, TopTest, ::testing::ValuesIn(kTops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateTest, BlastAndStageRewardStopAtTheTop)
{
    // Three sums meet in one frame. The score goes from kMaxTally - 10 down by 20 and up by 50,
    // which is 20 too many, and the reward of 100 exceeds the 50 coins of room left in the total.
    GameState& s = playing(GameMode::stage, 4);  // reach 200 points, pays 100
    s.score = kMaxTally - 10;
    s.totalCoins = kMaxTally - 50;
    s.balloons.push_back(balloonOf(BalloonType::golden, 200, 420));
    addHit(s, BalloonType::bomb);
    s.update(0);
    EXPECT_EQ(s.score, kMaxTally) << "the bomb's -20, then the golden's 50";
    EXPECT_TRUE(s.isStageCleared);
    EXPECT_EQ(s.totalCoins, kMaxTally) << "the stage pays 100";
}

TEST_F(UpdateTest, AScoreAtTheTopRaisesTheLevelOnce)
{
    GameState& s = playing();
    s.score = kMaxTally;
    s.update(0);
    // The second frame sees the same score. With a step of 0 the texts do not age, so a level
    // raised twice would leave two of them to count.
    s.update(0);
    int levelTexts = 0;
    for (const FloatingText& t : s.floatingTexts)
        levelTexts += t.text.startsWith(QStringLiteral("LEVEL ")) ? 1 : 0;
    EXPECT_EQ(levelTexts, 1);
    EXPECT_GT(s.level, 1);
}

TEST_F(UpdateTest, CandyCoinsAreStoredEvenAfterABomb)
{
    GameState& s = playing();
    s.totalCoins = 100;
    // A roll of 0.1 gives candy, and its 2 coins are paid although the bomb itself pays none. They
    // must reach the stored total too.
    addHit(s, BalloonType::bomb, {0.1});
    s.update(0);
    EXPECT_EQ(s.totalCoins, 102);
    EXPECT_EQ(savedPrefs().value(GameState::kTotalCoinsKey).toInteger(), 102);
}

// The blast reaches a balloon 120 px away but not one at 131 px, and it skips the bomb only 50 px
// away. What it pops gives points but no coins, no count towards the pop or golden goals and no
// sound of its own.
TEST_F(UpdateTest, BombBlastPopsNeighboursForPointsOnly)
{
    GameState& s = playing();
    s.score = 10;
    s.balloons.push_back(balloonOf(BalloonType::golden, 200, 420));  // 120 px away
    s.balloons.push_back(balloonOf(BalloonType::bomb, 250, 300));  // bombs never chain
    s.balloons.push_back(balloonOf(BalloonType::freeze, 331, 300));  // 131 px away
    // Added last, so the bomb that is hit has index 3 and the neighbours keep 0 to 2.
    addHit(s, BalloonType::bomb);
    s.update(0);
    EXPECT_TRUE(s.balloons[0].isPopped);
    EXPECT_FALSE(s.balloons[1].isPopped);
    EXPECT_FALSE(s.balloons[2].isPopped);
    EXPECT_EQ(s.score, 50) << "10 - 20 clamps to 0, then the golden's 50";
    EXPECT_EQ(s.goldenPopped, 0);
    EXPECT_EQ(s.balloonsPopped, 1);
    EXPECT_EQ(s.runCoins, 0);
    EXPECT_EQ(s.lives, 4);
    EXPECT_EQ(soundsSent(), QStringList{QStringLiteral("bomb")});
    // The neighbour's text comes before the bomb's own. It is the plain "+50", without the gold
    // wording of a direct hit, and sits 10 px to the left of the balloon.
    ASSERT_EQ(s.floatingTexts.size(), 2u);
    EXPECT_EQ(s.floatingTexts[0].text, QStringLiteral("+50"));
    EXPECT_EQ(s.floatingTexts[0].x, 190);
    EXPECT_EQ(s.floatingTexts[0].y, 420);
}

TEST_F(UpdateTest, BombAtScoreTenLeavesZero)
{
    GameState& s = playing();
    s.score = 10;
    addHit(s, BalloonType::bomb);
    s.update(0);
    EXPECT_EQ(s.score, 0);
}

// The penalty applies before the best score is taken: 500 - 20 = 480. isPlaying stays true after a
// game over, so it is the isGameOver flag that must stop the next update before it notifies.
TEST_F(UpdateTest, BombAtTheLastLifeEndsTheRunAndStoresTheBest)
{
    GameState& s = playing();
    s.lives = 1;
    s.score = 500;
    addHit(s, BalloonType::bomb);
    s.update(0);
    EXPECT_TRUE(s.isGameOver);
    EXPECT_TRUE(s.isPlaying);
    EXPECT_EQ(s.lives, 0);
    EXPECT_EQ(s.highScore, 480);
    EXPECT_EQ(savedPrefs().value(GameState::kHighScoreKey).toInteger(), 480);
    notifications = 0;
    s.update(0.1);
    EXPECT_EQ(notifications, 0);
}

// Stage 1 asks for 8 pops, and the bomb is the eighth while also taking the last life. Both
// outcomes are recorded, the victory switches isPlaying off, and even 0 lives earn one star.
TEST_F(UpdateTest, BombAtTheLastLifeThatReachesThePopGoalGivesBothFlagsAndOneStar)
{
    GameState& s = playing(GameMode::stage, 1);
    s.lives = 1;
    s.balloonsPopped = 7;
    addHit(s, BalloonType::bomb);
    s.update(0);
    EXPECT_TRUE(s.isGameOver);
    EXPECT_TRUE(s.isStageCleared);
    EXPECT_FALSE(s.isPlaying);
    EXPECT_EQ(s.starsEarned, 1);
}

// The projectile overlaps both and is nearer to the older balloon, 2 px against 3, yet the one
// added later is popped. One projectile pops one balloon.
TEST_F(UpdateTest, TheNewerOfTwoOverlappingBalloonsIsPopped)
{
    GameState& s = playing();
    s.balloons.push_back(balloonOf(BalloonType::normal, 200, 300));
    s.balloons.push_back(balloonOf(BalloonType::normal, 205, 300));
    s.arrows.push_back(restingArrowAt(202, 300));
    s.update(0);
    EXPECT_FALSE(s.balloons[0].isPopped);
    EXPECT_TRUE(s.balloons[1].isPopped);
    EXPECT_EQ(s.balloonsPopped, 1);
}

TEST_F(UpdateTest, HitRadiusIncludesSlackAndTheLaunchersBonus)
{
    GameState& s = playing();
    s.selectShooter(ToyShooter::all()[0]);
    s.balloons.push_back(balloonOf(BalloonType::golden, 200, 300));  // radius 22
    // The bow reaches 22 + 5 = 27 px from the centre of a golden balloon, so 27.001 misses.
    s.arrows.push_back(restingArrowAt(200 + 27.001, 300));
    s.update(0);
    EXPECT_FALSE(s.balloons[0].isPopped);
    // The projectile missed and is still active, so it can be reused. Exactly 27 counts as a hit.
    s.arrows[0].x = 227;
    random->push({0.9});
    s.update(0);
    EXPECT_TRUE(s.balloons[0].isPopped);

    GameState& t = playing();
    t.testShooterForRun(ToyShooter::all()[4]);  // +12
    t.balloons.push_back(balloonOf(BalloonType::golden, 200, 300));
    // 22 + 5 + 12 = 39, again exactly on the limit.
    t.arrows.push_back(restingArrowAt(239, 300));
    random->push({0.9});
    t.update(0);
    EXPECT_TRUE(t.balloons[0].isPopped);
}

// Starting from 6 pops, the second hit reaches the goal of 8 and the third still scores. The pairs
// are 100 px apart, so each projectile can reach only its own balloon. Progress freezes at 8 while
// balloonsPopped goes on to 9.
TEST_F(UpdateTest, PopsAfterTheVictoryInTheSameFrameStillCount)
{
    GameState& s = playing(GameMode::stage, 1);
    s.balloonsPopped = 6;
    s.balloons.push_back(balloonOf(BalloonType::normal, 100, 300));
    s.arrows.push_back(restingArrowAt(100, 300));
    s.balloons.push_back(balloonOf(BalloonType::normal, 300, 300));
    s.arrows.push_back(restingArrowAt(300, 300));
    s.balloons.push_back(balloonOf(BalloonType::normal, 200, 300));
    s.arrows.push_back(restingArrowAt(200, 300));
    random->push({0.8, 0.8, 0.8});
    s.update(0);
    EXPECT_EQ(s.balloonsPopped, 9);
    EXPECT_EQ(s.score, 30);
    EXPECT_EQ(s.stageProgress, 8) << "the goal is checked only until the victory";
    // Candy bonuses depend on rolls drawn after the victory confetti.
    const auto candies = std::count_if(s.floatingTexts.begin(), s.floatingTexts.end(),
                                       [](const FloatingText& t) { return t.text.contains(QStringLiteral("🍬")); });
    // Three normal pops pay 1 coin each, each candy roll adds 2, and the stage pays 50 once.
    EXPECT_EQ(s.runCoins, 3 + 2 * candies + 50) << "one stage reward";
    EXPECT_EQ(soundsSent().count(QStringLiteral("victory")), 1);
}

struct StarsCase {
    const char* name;
    friend void PrintTo(const StarsCase& c, std::ostream* os) { *os << c.name; }
    int lives;
    int stars;
};

// Five lives give three stars, four or three give two, and two or one give one.
const StarsCase kStars[] = {{"five_lives", 5, 3}, {"four_lives", 4, 2}, {"three_lives", 3, 2}, {"two_lives", 2, 1},
                            {"one_life", 1, 1}};

class StarsTest : public UpdateTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(StarsTest, VictoryStarsFollowTheLivesLeft)
{
    GameState& s = playing(GameMode::stage, 1);
    s.lives = GetParam().lives;
    // One short of stage 1's goal of 8. The normal balloon that completes it costs no life, so the
    // stars depend on the row's lives alone.
    s.balloonsPopped = 7;
    addHit(s, BalloonType::normal);
    s.update(0);
    EXPECT_TRUE(s.isStageCleared);
    EXPECT_EQ(s.starsEarned, GetParam().stars);
}

INSTANTIATE_TEST_SUITE_P(Lives, StarsTest, ::testing::ValuesIn(kStars),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateTest, VictoryPaysUnlocksStoresAndCelebrates)
{
    GameState& s = playing(GameMode::stage, 4);  // reach 200 points
    s.unlockedStage = 4;
    s.totalCoins = 10;
    // The pop's 10 points lead to 205, past the goal of 200; progress is not cut back to the goal.
    s.score = 195;
    addHit(s, BalloonType::normal);
    s.update(0);
    EXPECT_TRUE(s.isStageCleared);
    EXPECT_FALSE(s.isPlaying);
    EXPECT_EQ(s.stageProgress, 205);
    EXPECT_EQ(s.totalCoins, 10 + 1 + 100);
    EXPECT_EQ(s.runCoins, 101);
    EXPECT_EQ(s.unlockedStage, 5);
    EXPECT_EQ(s.stageStars.at(4), 3);
    EXPECT_EQ(s.highScore, 0) << "only a game over raises the best score";
    EXPECT_EQ(soundsSent(), QStringList({QStringLiteral("pop"), QStringLiteral("victory")}));
    // One confetti burst for the pop and five golden ones across the screen.
    int golden = 0;
    // The bursts appear at y = 320, while the popped balloon lies at 300, so the height separates
    // the two sources. It holds because a step of 0 moves no particle.
    for (const Particle& p : s.particles)
        golden += p.color == 0xFFFFD700 && p.y == 320 ? 1 : 0;
    EXPECT_GE(golden, 5 * 14);

    // Moving on before the writes land must still store stage 4's stars.
    s.nextStage();
    const QJsonObject saved = savedPrefs();
    EXPECT_EQ(saved.value(GameState::starsKey(4)).toInteger(), 3);
    // A write that looked up the current stage only when it ran would use this key, as nextStage
    // has already moved on to 5.
    EXPECT_FALSE(saved.contains(GameState::starsKey(5)));
    EXPECT_EQ(saved.value(GameState::kUnlockedStageKey).toInteger(), 5);
    EXPECT_EQ(saved.value(GameState::kTotalCoinsKey).toInteger(), 111);
}

TEST_F(UpdateTest, ReplayingAnEarlierStageUnlocksNothingButRaisesStars)
{
    GameState& s = playing(GameMode::stage, 3);  // two golden balloons
    // Clearing stage 3 would unlock stage 4, which must not pull the value down from 6.
    s.unlockedStage = 6;
    s.stageStars[3] = 1;
    s.goldenPopped = 1;
    addHit(s, BalloonType::golden);
    s.update(0);
    EXPECT_EQ(s.unlockedStage, 6);
    EXPECT_EQ(s.stageStars.at(3), 3);

    GameState& t = playing(GameMode::stage, 20);
    t.unlockedStage = 20;
    // The fortieth pop clears the stage. With one life it earns one star, below the two already
    // held.
    t.balloonsPopped = 39;
    t.lives = 1;
    t.stageStars[20] = 2;
    addHit(t, BalloonType::normal);
    t.update(0);
    EXPECT_EQ(t.unlockedStage, 20) << "no 21st stage";
    EXPECT_EQ(t.stageStars.at(20), 2) << "best stars never go down";
}

// A balloon has escaped once its centre is above -radius. The heart, bomb and freeze balloons are
// removed as well but cost nothing, so five balloons lead to a single lost life.
TEST_F(UpdateTest, EscapesOfNormalAndGoldenCostALife)
{
    GameState& s = playing();
    Balloon normal = balloonOf(BalloonType::normal, 120, -31);  // radius 25 + 10*0 = 25
    Balloon onTheLine = balloonOf(BalloonType::golden, 60, -22);
    Balloon heart = balloonOf(BalloonType::heart, 80, -100);
    Balloon bomb = balloonOf(BalloonType::bomb, 90, -100);
    Balloon freeze = balloonOf(BalloonType::freeze, 95, -100);
    s.balloons = {normal, onTheLine, heart, bomb, freeze};
    s.update(0);
    ASSERT_EQ(s.balloons.size(), 1u);
    EXPECT_EQ(s.balloons[0].type, BalloonType::golden) << "exactly at -radius is still on screen";
    EXPECT_EQ(s.lives, 4);
    ASSERT_EQ(s.floatingTexts.size(), 1u);
    EXPECT_EQ(s.floatingTexts[0].text, QStringLiteral("Escaped! -1 \u2764\uFE0F"));
    EXPECT_EQ(s.floatingTexts[0].color, 0xFFFF5252u);
    EXPECT_EQ(s.floatingTexts[0].x, 120);
    // The balloon is above the visible area, so its text is shown at y = 30 instead.
    EXPECT_EQ(s.floatingTexts[0].y, 30);
}

// The pass over escaped balloons does not stop at the first game over: lives go 1, 0, -1. The
// three notifications are one for each escape and one for the frame.
TEST_F(UpdateTest, TwoEscapesAtTheLastLifeRunTheGameOverStepsTwice)
{
    GameState& s = playing();
    s.lives = 1;
    s.balloons = {balloonOf(BalloonType::normal, 100, -40), balloonOf(BalloonType::golden, 200, -40)};
    s.update(0);
    EXPECT_EQ(s.lives, -1);
    EXPECT_TRUE(s.isGameOver);
    EXPECT_EQ(notifications, 3);
}

TEST_F(UpdateTest, EndlessLevelFollowsTheScoreBothWays)
{
    GameState& s = playing();
    s.score = 1050;
    s.update(0);
    // Each 150 points add a level: 1 + 1050 / 150 = 8. The multiplier grows by 0.15 per level, 1 +
    // 7 * 0.15 = 2.05, and the interval shrinks by the same step, but 1.8 - 7 * 0.15 = 0.75 is
    // held at 0.8.
    EXPECT_EQ(s.level, 8);
    EXPECT_DOUBLE_EQ(s.speedMultiplier, 2.05);
    EXPECT_EQ(s.spawnInterval, 0.8);
    EXPECT_EQ(s.floatingTexts.at(0).text, QStringLiteral("LEVEL 8! 🚀"));
    EXPECT_EQ(s.floatingTexts.at(0).x, 200);
    EXPECT_NEAR(s.floatingTexts.at(0).y, 800.0 / 3, 1e-9);

    // In the first frame 160 points still mean level 2, and then the bomb takes 20. Only the
    // second frame sees 140 and goes back to level 1, with a text for the way down too.
    s.score = 160;
    addHit(s, BalloonType::bomb);
    s.update(0);  // the ramp ran before the pop
    s.update(0);
    EXPECT_EQ(s.score, 140);
    EXPECT_EQ(s.level, 1);
    EXPECT_DOUBLE_EQ(s.spawnInterval, 1.8);
    EXPECT_EQ(s.floatingTexts.back().text, QStringLiteral("LEVEL 1! 🚀"));
}

TEST_F(UpdateTest, StageRunsKeepTheirDifficulty)
{
    GameState& s = playing(GameMode::stage, 2);
    // In an endless run 900 points would mean level 7.
    s.score = 900;
    s.update(0);
    EXPECT_EQ(s.level, 1);
    EXPECT_EQ(s.speedMultiplier, 1.0);
}

TEST_F(UpdateTest, ALevelUpThatLowersTheIntervalSpawnsInTheSameFrame)
{
    GameState& s = playing();
    // The step makes it 1.71, enough for the new interval but not for the old one, so a balloon
    // appears only if the level is adjusted before the spawn check.
    s.spawnTimer = 1.7;  // below 1.8, above the level-2 interval of 1.65
    s.score = 150;
    random->push({0.5});
    s.setBalloonRandomFactory(scriptedFactory({{0.9, 0.5, 0.5, 0, 0.5, 0.5, 0.5}}));
    s.update(0.01);
    ASSERT_EQ(s.balloons.size(), 1u);
    EXPECT_EQ(s.spawnTimer, 0);
    EXPECT_EQ(s.balloons[0].x, 0.5 * 320 + 40);
    // The balloon starts 50 px below the 800 px area and already moves in the frame that creates
    // it.
    EXPECT_NEAR(s.balloons[0].y, 850 - s.balloons[0].speed * 60 * 0.01, 1e-9);
    EXPECT_DOUBLE_EQ(s.balloons[0].speed, 2.5 * 1.15) << "spawned with the new multiplier";
}

// No screen size was set, so the width is 0. The 5 seconds are well past the interval of 1.8,
// which leaves the missing width as the reason for the empty list.
TEST_F(UpdateTest, NoSpawnWithoutAWidth)
{
    GameState& s = open();
    s.startEndlessGame();
    s.update(5);
    EXPECT_TRUE(s.balloons.empty());
}

TEST_F(UpdateTest, FreezeSlowsTheRiseButNotTheSwayAndRunsOut)
{
    GameState& s = playing();
    Balloon b = balloonOf(BalloonType::normal, 200, 500);
    b.wobbleSpeed = 2;
    s.balloons.push_back(b);
    // Shorter than the step: the timer stops at 0 instead of going negative, and the balloon rises
    // at full speed for the entire frame, 45 px from 500 to 455.
    s.freezeTimer = 0.3;
    s.update(0.5);
    EXPECT_EQ(s.freezeTimer, 0);
    EXPECT_DOUBLE_EQ(s.balloons[0].y, 500 - 1.5 * 60 * 0.5) << "the timer ran out before the balloons moved";
    s.freezeTimer = 1;
    s.update(0.5);
    EXPECT_DOUBLE_EQ(s.freezeTimer, 0.5);
    // A frozen balloon rises at a quarter of its speed, 11.25 px instead of 45.
    EXPECT_DOUBLE_EQ(s.balloons[0].y, 455 - 0.25 * 1.5 * 60 * 0.5);
    // Both frames advanced the phase by 2 * 0.5 = 1, the frozen one included.
    EXPECT_DOUBLE_EQ(s.balloons[0].wobblePhase, 2.0);
}

TEST_F(UpdateTest, PoppedBalloonsLeaveAfterTheirAnimationAndTextsAfterASecond)
{
    GameState& s = playing();
    Balloon popped = balloonOf(BalloonType::normal, 200, 300);
    popped.isPopped = true;
    s.balloons.push_back(popped);
    s.floatingTexts.push_back(FloatingText{10, 100, QStringLiteral("+10"), 0xFFFFFFFF, 1, 1, 0});
    s.update(0.1);
    ASSERT_EQ(s.balloons.size(), 1u) << "0.1 s is not past the animation";
    // Texts rise 40 px per second and lose their opacity evenly over one second, so the two steps
    // of 0.1 and 0.9 use it up.
    EXPECT_DOUBLE_EQ(s.floatingTexts.at(0).y, 96);
    EXPECT_DOUBLE_EQ(s.floatingTexts.at(0).opacity, 0.9);
    s.update(0.9);
    EXPECT_TRUE(s.balloons.empty());
    EXPECT_TRUE(s.floatingTexts.empty());
}

TEST_F(UpdateTest, ProjectilesFlyAndLeaveOnceFarOutOrSpent)
{
    GameState& s = playing();
    // One projectile in flight, one already spent, and one that reaches x = 510, which is 110 px
    // beyond the right edge. Only the first survives the frame.
    s.arrows = {Arrow{200, 400, 0, -1000, 0, true, ToyShooterType::safetyBow},
                Arrow{200, 400, 0, 0, 0, false, ToyShooterType::safetyBow},
                Arrow{490, 400, 200, 0, 0, true, ToyShooterType::safetyBow}};
    s.update(0.1);
    ASSERT_EQ(s.arrows.size(), 1u);
    // The position uses the velocity from before the frame, 400 - 1000 * 0.1 = 300, and gravity
    // changes the velocity for the next one.
    EXPECT_DOUBLE_EQ(s.arrows[0].y, 300);
    EXPECT_DOUBLE_EQ(s.arrows[0].vy, -1000 + 58);
}

TEST_F(UpdateTest, CloudsDriftAndWrap)
{
    GameState& s = playing();
    // Just short of the point where a cloud wraps. It then restarts beyond the left edge at
    // exactly -140, without carrying over the distance it overshot.
    s.clouds[0].x = 499;
    s.update(0.25);
    EXPECT_EQ(s.clouds[0].x, -90 - 50);
    EXPECT_EQ(s.clouds[1].x, 250 + 5 * 0.25);
}

TEST_F(UpdateTest, ParticlesFallWithTheActiveLaunchersGravity)
{
    GameState& s = playing();
    s.testShooterForRun(ToyShooter::all()[4]);  // gravity 80
    Particle p;
    // Lets the particle outlive the half-second step, so it is still there to be checked.
    p.maxLife = 1;
    s.particles.push_back(p);
    s.update(0.5);
    // Gravity is divided by 60 for particles, which gives about 0.67 after half a second.
    EXPECT_DOUBLE_EQ(s.particles[0].vy, 80.0 / 60 * 0.5);
}

// Replaces the recording host of UpdateTest with one that answers every call as unhandled, and
// counts the platform clicks used as a fallback. The click callback captures this fixture, so
// TearDown has to remove it along with the channel.
class FailingHostTest : public UpdateTest {
protected:
    void SetUp() override
    {
        setNativeActionsChannel(&failing);
        setPlatformClickSound([this] { ++clicks; });
    }
    void TearDown() override
    {
        setNativeActionsChannel(nullptr);
        setPlatformClickSound({});
    }
    RecordingHost failing{RecordingHost::Answer::unhandled};
    int clicks = 0;
};

TEST_F(FailingHostTest, PopAndBombFallBackToTheClickOthersAreSilent)
{
    GameState& s = playing();
    for (BalloonType type : {BalloonType::normal, BalloonType::heart, BalloonType::bomb, BalloonType::golden,
                             BalloonType::freeze}) {
        // Each pair lands on the same spot. Earlier balloons are already popped and earlier
        // projectiles spent, so each frame adds exactly one pop.
        addHit(s, type);
        s.update(0);
    }
    s.handleDragStart({10, 10});
    s.handleDragUpdate({10, 100});
    s.handleDragEnd();
    EXPECT_EQ(clicks, 0) << "replies arrive later, never inside the frame";
    // Waits until each call has its reply, then lets the handlers of those replies run; counting
    // earlier could miss clicks.
    ASSERT_TRUE(runEventsUntil([&] { return failing.repliesSent == failing.calls.size(); }));
    drainEvents();
    // The normal and heart balloons both use the pop sound, and the bomb makes three. Golden,
    // freeze and the drag with its release add none.
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(s.balloonsPopped, 5);
}

}  // namespace
