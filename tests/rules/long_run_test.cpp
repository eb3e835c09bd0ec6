/*
 * Plays simulated games headlessly at a fixed 1/60 s step and checks the model afterwards. In each
 * loop the bot acts first and update() then advances the model, so a shot takes part in the step
 * of its own frame. Every 600 frames worldIsSound() looks for runaway lists and values that are
 * not finite. When a run ends in game over, the loop revives or restarts it, and the closing
 * checks compare the live state with the saved preferences.
 */
#include "game_state_fixture.h"

#include <cmath>

namespace {

// A player that aims at the lowest balloon, leading its rise and allowing for
// the drop of the shot, and fires three times a second.
class AimBot {
public:
    explicit AimBot(GameState& s) : _s(s) {}

    void act(int frame)
    {
        // At 60 frames a second, every 20th frame gives three shots a second; frame 0 already
        // counts.
        if (frame % 20 != 0 || !_s.isActivePlay())
            return;
        const Balloon* target = nullptr;
        for (const Balloon& b : _s.balloons) {
            // y grows downward, so the largest y is the lowest balloon. Those in the bottom 40 px,
            // or not yet risen into view, are left alone.
            if (!b.isPopped && b.y < _s.screenSize.height() - 40 && (!target || b.y > target->y))
                target = &b;
        }
        if (!target)
            return;
        const QPointF anchor = _s.shooterPosition;
        // Launch speed at full draw; the flight time below is right only if the drag reaches full
        // power.
        const double v = _s.activeShooter->basePower + _s.activeShooter->powerRange;
        const double dist = std::hypot(target->wobbledX() - anchor.x(), target->y - anchor.y());
        const double t = dist / v;
        const double aimX = target->wobbledX();
        // Balloon speed is per frame, hence the factor 60. With t = 0.5 s, speed 2 and gravity
        // 400, the aim goes 60 px up for the rise and 50 px more for the drop. t comes from the
        // straight distance to the present position, so the lead is an approximation.
        const double aimY = target->y - target->speed * 60 * t - 0.5 * _s.activeShooter->gravity * t * t;
        const double theta = std::atan2(aimY - anchor.y(), aimX - anchor.x());
        const QPointF start(300, 300);
        _s.handleDragStart(start);
        // The drag runs opposite to the shot, like drawing a bow: to shoot straight up, theta is
        // -pi/2 and the drag ends at (300, 430), below its start.
        _s.handleDragUpdate(start - QPointF(std::cos(theta), std::sin(theta)) * 130);
        _s.handleDragEnd();
    }

private:
    GameState& _s;
};

bool finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

::testing::AssertionResult worldIsSound(const GameState& s)
{
    if (s.score < 0)
        return ::testing::AssertionFailure() << "negative score " << s.score;
    if (s.lives > 5)
        return ::testing::AssertionFailure() << "lives " << s.lives;
    // Ceilings on list sizes: entries that are never removed would pile up over a long run and
    // cross them.
    if (s.balloons.size() > 200 || s.arrows.size() > 100 || s.particles.size() > 3000 || s.floatingTexts.size() > 200)
        return ::testing::AssertionFailure() << "a list keeps growing: " << s.balloons.size() << " balloons, "
                                             << s.arrows.size() << " arrows, " << s.particles.size() << " particles, "
                                             << s.floatingTexts.size() << " texts";
    bool sound = true;
    for (const Balloon& b : s.balloons)
        sound = sound && finite({b.x, b.y, b.wobblePhase, b.popAge});
    for (const Arrow& a : s.arrows)
        sound = sound && finite({a.x, a.y, a.vx, a.vy, a.angle});
    for (const Particle& p : s.particles)
        sound = sound && finite({p.x, p.y, p.vx, p.vy, p.opacity, p.rotation});
    for (const FloatingText& t : s.floatingTexts)
        sound = sound && finite({t.y, t.opacity});
    for (const GameCloud& c : s.clouds)
        sound = sound && finite({c.x});
    if (!sound)
        return ::testing::AssertionFailure() << "a record holds a value that is not finite";
    if (!finite({s.aimAngle, s.aimPower, s.freezeTimer, s.spawnTimer}))
        return ::testing::AssertionFailure() << "model value not finite";
    return ::testing::AssertionSuccess();
}

using LongRunTest = GameStateFixture;

TEST_F(LongRunTest, ThirtyMinutesOfEndlessPlay)
{
    GameState& s = open();
    s.setScreenSize({1280, 800});
    s.startEndlessGame();
    AimBot bot(s);
    qint64 bestSeen = 0;
    int gameOvers = 0;
    int topLevel = 1;
    const int frames = 30 * 60 * 60;
    for (int frame = 0; frame < frames; ++frame) {
        bot.act(frame);
        s.update(1.0 / 60);
        topLevel = std::max(topLevel, s.level);
        // The score is read before a restart can reset it. Each run gets one revive, so the same
        // run may be sampled twice, and the maximum keeps the better value.
        if (s.isGameOver) {
            ++gameOvers;
            bestSeen = std::max(bestSeen, s.score);
            if (!s.hasRevived)
                s.reviveGame();
            else
                s.startEndlessGame();
        }
        if (frame % 600 == 0) {
            ASSERT_TRUE(worldIsSound(s)) << "frame " << frame;
            drainEvents();
        }
    }
    std::printf("endless bot: %d game overs, best %lld, top level %d, coins %lld\n", gameOvers,
                static_cast<long long>(bestSeen), topLevel, static_cast<long long>(s.totalCoins));
    EXPECT_GT(topLevel, 1) << "the bot never reached level 2";
    EXPECT_GT(gameOvers, 0);

    const QJsonObject saved = savedPrefs();
    // bestSeen is sampled at game over only, so a run still going when the loop ends must not have
    // raised highScore.
    EXPECT_EQ(s.highScore, bestSeen);
    EXPECT_EQ(saved.value(GameState::kHighScoreKey).toInteger(), bestSeen);
    EXPECT_EQ(saved.value(GameState::kTotalCoinsKey).toInteger(), s.totalCoins);
    EXPECT_GT(s.totalCoins, 50);
}

TEST_F(LongRunTest, AStageRunClearsStageOne)
{
    GameState& s = open();
    s.setScreenSize({1280, 800});
    s.startStageLevel(1);
    AimBot bot(s);
    int attempts = 1;
    // Ten simulated minutes, 36000 frames, shared by all attempts; a game over restarts the stage
    // but not the frame count.
    for (int frame = 0; frame < 60 * 60 * 10 && !s.isStageCleared; ++frame) {
        bot.act(frame);
        s.update(1.0 / 60);
        if (s.isGameOver) {
            s.startStageLevel(1);
            ++attempts;
        }
        if (frame % 600 == 0) {
            ASSERT_TRUE(worldIsSound(s));
        }
    }
    ASSERT_TRUE(s.isStageCleared) << "not cleared in " << attempts << " attempts";
    EXPECT_GE(s.balloonsPopped, 8);
    EXPECT_EQ(s.unlockedStage, 2);
    const int stars = s.stageStars.at(1);
    EXPECT_EQ(stars, s.starsEarned);

    const QJsonObject saved = savedPrefs();
    EXPECT_EQ(saved.value(GameState::kUnlockedStageKey).toInteger(), 2);
    EXPECT_EQ(saved.value(GameState::starsKey(1)).toInteger(), stars);
    EXPECT_EQ(saved.value(GameState::kTotalCoinsKey).toInteger(), s.totalCoins);

    // Progress must still be there after a second open(). stars is a local copy, so the comparison
    // does not read the first state again.
    GameState& again = open();
    EXPECT_EQ(again.unlockedStage, 2);
    EXPECT_EQ(again.stageStars.at(1), stars);
}

}  // namespace
