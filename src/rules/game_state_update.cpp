/*
 * Advances the running game by one time step and applies the rules for pops, escapes, rewards and
 * stage goals. update moves the world in a fixed order, with projectiles before balloons, so hits
 * are tested against this frame's projectile positions. A hit goes through _popBalloon, which
 * changes score, lives and coins, starts a burst and, in stage mode, may lead through
 * _checkStageGoal to _triggerStageVictory. Pops merely mark balloons; _updateBalloons alone erases
 * them, which keeps its loop valid while a bomb marks others. Scores and coins are added through
 * addToTally so that they stay within range.
 */
#include "game_state.h"

#include "sound_service.h"
#include "tally.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 kPointsPerLevel = 150;
constexpr double kLevelRamp = 0.15;
constexpr double kMinSpawnInterval = 0.8;
constexpr double kSpawnMargin = 40;
constexpr double kCullMargin = 100;
constexpr double kPopAnimation = 0.1;  // s
constexpr double kFreezeSlowdown = 0.25;
constexpr double kFreezeDuration = 5.0;  // s
constexpr double kHitSlack = 5;  // px
constexpr double kBlastRadius = 130;  // px
constexpr double kTextRise = 40;  // px/s

// Removes every element for which `alive` is false, keeping the order and
// touching each element once; nothing is allocated.
template <typename T, typename Step>
void stepAndCompact(std::vector<T>& list, Step alive)
{
    auto kept = std::remove_if(list.begin(), list.end(), [&](T& item) { return !alive(item); });
    list.erase(kept, list.end());
}

}  // namespace

// `dt` is in seconds. A game over or victory raised while balloons are handled does not cut the
// frame short: particles and texts still advance, and listeners are notified at the end.
void GameState::update(double dt)
{
    // Only active play advances the world.
    if (!isActivePlay())
        return;

    // Slow motion runs out.
    if (freezeTimer > 0) {
        // Zero means no freeze, since _updateBalloons tests for a timer above 0.
        freezeTimer -= dt;
        if (freezeTimer < 0)
            freezeTimer = 0;
    }

    // Clouds drift and wrap around.
    for (GameCloud& cloud : clouds) {
        cloud.x += cloud.speed * dt;
        if (cloud.x > screenSize.width() + 100)
            cloud.x = -cloud.width - 50;
    }

    // Endless difficulty follows the score, up or down.
    if (gameMode == GameMode::endless) {
        // The level stops where an int does; a score at the top of its range
        // would otherwise announce a new level every frame.
        const qint64 n = std::min<qint64>(score / kPointsPerLevel + 1, std::numeric_limits<int>::max());
        // Acting on a change alone announces a level once. A score of 300 gives n = 3 and c =
        // 0.30, so speed is 1.3 and the interval 1.5 s. From level 8 (c = 1.05) the interval rests
        // at its 0.8 s floor while speed keeps growing.
        if (n != level) {
            level = int(n);
            const double c = double(n - 1) * kLevelRamp;
            speedMultiplier = 1 + c;
            spawnInterval = std::max(kMinSpawnInterval, 1.8 - c);
            _addFloatingText(screenSize.width() / 2, screenSize.height() / 3,
                             QStringLiteral("LEVEL ") + QString::number(n) + QStringLiteral("! 🚀"), 0xFFFFD700);
        }
    }

    // At most one new balloon per frame; the excess time is dropped.
    spawnTimer += dt;
    if (spawnTimer >= spawnInterval) {
        spawnTimer = 0;
        _spawnBalloon();
    }

    // Projectiles fly; spent or far-off ones leave.
    const double gravity = activeShooter->gravity;
    const double w = screenSize.width();
    const double h = screenSize.height();
    stepAndCompact(arrows, [&](Arrow& arrow) {
        arrow.update(dt, gravity);
        if (arrow.x < -kCullMargin || arrow.x > w + kCullMargin || arrow.y < -kCullMargin || arrow.y > h + kCullMargin)
            arrow.isActive = false;
        // A projectile spent on a balloon in the previous frame is still in the list and leaves
        // here; until then its cleared isActive keeps it from hitting again.
        return arrow.isActive;
    });

    // Balloons rise, get hit or escape, newest first.
    _updateBalloons(dt);

    // Particles age.
    stepAndCompact(particles, [&](Particle& p) { return p.update(dt, gravity); });

    // Texts rise and fade.
    stepAndCompact(floatingTexts, [&](FloatingText& t) {
        t.y -= kTextRise * dt;
        t.age += dt;
        // A text lives one second: at age 0.25 it has risen 10 px and is 75% opaque.
        t.opacity = std::clamp(1 - t.age / 1.0, 0.0, 1.0);
        return !(t.age >= 1);
    });

    _notifyListeners();
}

// Walks the balloons from the newest to the oldest, removing in place, so a
// projectile overlapping two balloons pops the newer one.
void GameState::_updateBalloons(double dt)
{
    const double hitBonus = activeShooter->hitBonus;
    // Counting down by index lets an erase at i shift only balloons already visited. The reference
    // `b` stays usable across _popBalloon because neither it nor _detonateBomb adds or removes
    // balloons.
    for (std::size_t i = balloons.size(); i-- > 0;) {
        Balloon& b = balloons[i];
        // A popped balloon stays in place for the pop animation, but can neither be hit nor
        // escape.
        if (b.isPopped) {
            b.popAge += dt;
            if (b.popAge > kPopAnimation)
                balloons.erase(balloons.begin() + std::ptrdiff_t(i));
            continue;
        }
        const double speed = freezeTimer > 0 ? b.speed * kFreezeSlowdown : b.speed;
        // The factor 60 makes speed a distance per sixtieth of a second: speed 2 rises 120 px/s,
        // or 30 px/s while frozen. The wobble below is not slowed.
        b.y -= speed * 60 * dt;
        b.wobblePhase += b.wobbleSpeed * dt;
        const double wx = b.wobbledX();

        // Until its centre is more than a radius above the top edge, the balloon counts as in
        // play, so the escape code is skipped.
        if (b.y >= -b.radius) {
            const double reach = b.radius + kHitSlack + hitBonus;
            for (Arrow& arrow : arrows) {
                if (!arrow.isActive)
                    continue;
                if (std::hypot(arrow.x - wx, arrow.y - b.y) <= reach) {
                    _popBalloon(b, wx);
                    // Spending the projectile and leaving the loop limits it to one direct hit,
                    // and keeps a second projectile from popping this balloon again.
                    arrow.isActive = false;
                    break;
                }
            }
            continue;
        }

        // The type is copied because erasing makes `b` refer to another balloon or to none.
        const BalloonType type = b.type;
        balloons.erase(balloons.begin() + std::ptrdiff_t(i));
        // Bombs, hearts and freezes may drift away without costing a life.
        if (type == BalloonType::normal || type == BalloonType::golden) {
            lives -= 1;
            _addFloatingText(wx, 30, QStringLiteral("Escaped! -1 ❤️"), 0xFFFF5252);
            if (lives < 1)
                _triggerGameOver();
        }
    }
}

void GameState::_spawnBalloon()
{
    const double w = screenSize.width();
    // Without a usable width there is nowhere to place a balloon; the negated test also rejects
    // NaN.
    if (!(w > 0))
        return;
    const double u = _random->nextDouble();
    std::unique_ptr<RandomSource> own = _balloonRandomFactory();
    // The margin keeps the start position off the side edges: at width 400, u = 0.5 gives x = 200
    // and the range is 40 to 360. Balloons start 50 px below the bottom and rise into view.
    balloons.push_back(Balloon::create(speedMultiplier, u * (w - 2 * kSpawnMargin) + kSpawnMargin,
                                       screenSize.height() + 50, *own));
}

void GameState::_popBalloon(Balloon& balloon, double x)
{
    balloon.isPopped = true;
    balloonsPopped += 1;
    score = addToTally(score, balloon.points);
    QString text = QStringLiteral("+") + QString::number(balloon.points);
    Argb textColor = balloon.color;
    // Stays 0 for a bomb, which skips the coin save below.
    qint64 coins = 0;
    const double y = balloon.y;
    SoundService& sound = SoundService::instance();

    switch (balloon.type) {
    case BalloonType::normal:
        sound.playPop();
        coins = 1;
        break;
    case BalloonType::golden:
        sound.playGolden();
        goldenPopped += 1;
        coins = 10;
        text = QStringLiteral("+50 GOLD! ✨");
        textColor = 0xFFFFD700;
        break;
    case BalloonType::bomb:
        sound.playBomb();
        text = QStringLiteral("POP! -1 ❤️ 🎈");
        textColor = 0xFF000000;
        lives -= 1;
        // The blast comes before the game-over check, so its points are in the score by the time
        // the game ends.
        _detonateBomb(x, y);
        if (lives < 1)
            _triggerGameOver();
        break;
    case BalloonType::heart:
        sound.playPop();
        coins = 3;
        // With five lives or more, a heart pays 25 extra points instead of another life.
        if (lives >= 5) {
            score = addToTally(score, 25);
            text = QStringLiteral("+25 Bonus! 🌟");
            textColor = 0xFFFF9800;
        } else {
            lives += 1;
            text = QStringLiteral("+1 Life ❤️");
            textColor = 0xFFFF5277;
        }
        break;
    case BalloonType::freeze:
        sound.playFreeze();
        freezePopped += 1;
        coins = 2;
        // The timer is restarted, not extended: a second freeze with 2 s left gives 5 s, not 7.
        freezeTimer = kFreezeDuration;
        text = QStringLiteral("FREEZE! ❄️");
        textColor = 0xFF40C4FF;
        break;
    }

    if (coins > 0) {
        runCoins = addToTally(runCoins, coins);
        totalCoins = addToTally(totalCoins, coins);
        _saveCoins();
    }

    // Drawn even for golden and freeze balloons, which ignore it, so a pop uses the same number of
    // draws here whatever its type. For the rest, an even roll gives candy 28%, water 26%, bubbles
    // 22% and confetti 24%.
    const double roll = _random->nextDouble();
    if (balloon.type == BalloonType::golden) {
        _createStarShower(x, y);
    } else if (balloon.type == BalloonType::freeze) {
        _createBubbleBurst(x, y);
    } else if (roll < 0.28) {
        _createCandyBurst(x, y);
        runCoins = addToTally(runCoins, 2);
        totalCoins = addToTally(totalCoins, 2);
        // Stored at once too, so the bonus survives when no later save follows.
        _saveCoins();
        text += QStringLiteral(" 🍬+") + QStringLiteral("2") + QStringLiteral("🪙");
    } else if (roll < 0.54) {
        _createWaterSplash(x, y);
        text += QStringLiteral(" 💦 SPLASH!");
    } else if (roll >= 0.76) {
        _createConfetti(balloon.color, x, y);
    } else {
        _createBubbleBurst(x, y);
        text += QStringLiteral(" 🫧 BUBBLES!");
    }

    _addFloatingText(x - 20, y - 10, text, textColor);
    if (gameMode == GameMode::stage && !isStageCleared)
        _checkStageGoal();
    _notifyListeners();
}

// Pops every other non-bomb balloon within the blast for points only.
void GameState::_detonateBomb(double bx, double by)
{
    // Runs inside the loop of _updateBalloons, so it marks balloons and leaves erasing to that
    // loop. The pop counters, coins and freeze timer stay untouched: blast pops help a score goal
    // but not a count goal. Other bombs are passed over, so blasts do not chain.
    for (std::size_t i = balloons.size(); i-- > 0;) {
        Balloon& b = balloons[i];
        if (b.isPopped)
            continue;
        const double wx = b.wobbledX();
        if (std::hypot(bx - wx, by - b.y) <= kBlastRadius && b.type != BalloonType::bomb) {
            b.isPopped = true;
            score = addToTally(score, b.points);
            _createConfetti(b.color, wx, b.y);
            _addFloatingText(wx - 10, b.y, QStringLiteral("+") + QString::number(b.points), b.color);
        }
    }
}

void GameState::_checkStageGoal()
{
    const GameLevel& row = GameLevel::getByNumber(currentStage);
    qint64 progress = 0;
    switch (row.goalType) {
    case LevelGoalType::popCount: progress = balloonsPopped; break;
    case LevelGoalType::targetScore: progress = score; break;
    case LevelGoalType::goldenHunt: progress = goldenPopped; break;
    case LevelGoalType::freezeMaster: progress = freezePopped; break;
    }
    // The stored progress is capped to fit an int; the goal test uses the full 64-bit value.
    stageProgress = int(std::min<qint64>(progress, std::numeric_limits<int>::max()));
    if (progress >= row.goalTarget)
        _triggerStageVictory(row);
}

void GameState::_triggerStageVictory(const GameLevel& row)
{
    // Set first so that another pop in the same frame cannot award the victory twice, as
    // _popBalloon checks this flag.
    isStageCleared = true;
    isPlaying = false;
    starsEarned = lives >= 5 ? 3 : lives >= 3 ? 2 : 1;
    totalCoins = addToTally(totalCoins, row.coinReward);
    runCoins = addToTally(runCoins, row.coinReward);
    _saveCoins();
    const auto best = stageStars.find(currentStage);
    if (starsEarned > (best == stageStars.end() ? 0 : best->second))
        stageStars[currentStage] = starsEarned;
    // Replaying an earlier stage leaves the unlocked stage alone, and clearing the last one
    // unlocks nothing further.
    if (currentStage >= unlockedStage && unlockedStage < GameLevel::kStageCount)
        unlockedStage = currentStage + 1;
    // Must follow the star and unlock updates, because it copies both values when called.
    _saveStageProgress();
    // Five bursts spread evenly from 20% to 80% of the width.
    for (int i = 0; i < 5; ++i)
        _createConfetti(0xFFFFD700, screenSize.width() * (0.2 + 0.15 * i), screenSize.height() * 0.4);
    SoundService::instance().playVictory();
    _notifyListeners();
}
