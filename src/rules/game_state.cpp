/*
 * Runs the life cycle of a game: starting, pausing, ending, reviving and quitting, plus the coin
 * doubling and the layout that follows the screen size. Both kinds of start go through one shared
 * reset and then set their own speed, spawn interval and lives. Private helpers such as the reset
 * leave the notification to the public call, so listeners see the finished state; ending a run
 * notifies by itself, after saving.
 */
#include "game_state.h"

#include "tally.h"

#include <QTimer>

#include <numbers>

// The starting aim of -pi/2 points straight up, since y grows downwards. A null random source is
// replaced by a freshly seeded one. The timer is tied to this object, so the load is dropped if
// the object is destroyed first.
GameState::GameState(PreferenceStore* store, std::unique_ptr<RandomSource> random, QObject* parent)
    : QObject(parent),
      aimAngle(-std::numbers::pi / 2),
      _store(store),
      _random(random ? std::move(random) : std::make_unique<SystemRandom>()),
      _balloonRandomFactory(systemRandomFactory())
{
    // Stored progress arrives on the next turn of the event loop, never inside
    // the constructor.
    QTimer::singleShot(0, this, [this] { _loadPersistedData(); });
    _initClouds();
}

GameState::~GameState() = default;

void GameState::_initClouds()
{
    clouds.clear();
    // The values are x, y, speed, width and height.
    clouds.push_back({50, 80, 8, 90, 45});
    clouds.push_back({250, 150, 5, 120, 60});
    clouds.push_back({100, 220, 12, 80, 40});
    clouds.push_back({320, 60, 6, 110, 50});
}

// Clears what belongs to one run and leaves the high score, total coins and unlocks alone. The
// caller must set the speed, interval and lives afterwards.
void GameState::_resetGameValues()
{
    score = 0;
    level = 1;
    runCoins = 0;
    coinsDoubled = false;
    spawnTimer = 0;
    freezeTimer = 0;
    shotsFired = 0;
    balloonsPopped = 0;
    goldenPopped = 0;
    freezePopped = 0;
    balloons.clear();
    arrows.clear();
    particles.clear();
    floatingTexts.clear();
    _initClouds();
    isGameOver = false;
    isStageCleared = false;
    isPaused = false;
    isPlaying = true;
    hasRevived = false;
}

void GameState::startEndlessGame()
{
    gameMode = GameMode::endless;
    _resetGameValues();
    speedMultiplier = 1.0;
    spawnInterval = 1.8;
    lives = 5;
    _notifyListeners();
}

void GameState::startStageLevel(int stageNumber)
{
    gameMode = GameMode::stage;
    currentStage = stageNumber;
    const GameLevel& row = GameLevel::getByNumber(stageNumber);
    _resetGameValues();
    // The row's values go in after the reset, as in endless mode.
    speedMultiplier = row.speedMultiplier;
    spawnInterval = row.spawnInterval;
    lives = 5;
    stageProgress = 0;
    stageTarget = row.goalTarget;
    isStageCleared = false;
    starsEarned = 0;
    _notifyListeners();
}

void GameState::nextStage()
{
    // Stage 20 is followed by stage 1.
    startStageLevel(currentStage >= GameLevel::kStageCount ? 1 : currentStage + 1);
}

void GameState::togglePause()
{
    isPaused = !isPaused;
    _notifyListeners();
}

void GameState::resumeGame()
{
    isPaused = false;
    _notifyListeners();
}

void GameState::quitGame()
{
    isPlaying = false;
    isPaused = false;
    isGameOver = false;
    isStageCleared = false;
    hasRevived = false;
    // A trial launcher ends with the run, and the first unlocked one takes over. The list of
    // unlocked ids must not be empty here.
    if (trialShooter) {
        activeShooter = &ToyShooter::getById(unlockedShooterIds.first());
        trialShooter = nullptr;
    }
    _notifyListeners();
}

void GameState::_triggerGameOver()
{
    // isPlaying stays true; this flag alone stops active play, and reviveGame needs it to be set.
    isGameOver = true;
    _saveHighScore();
    _saveCoins();
    _notifyListeners();
}

// Works once per run, because hasRevived is cleared by a reset or by quitting.
void GameState::reviveGame()
{
    if (hasRevived || !isGameOver)
        return;
    hasRevived = true;
    lives = 2;
    isGameOver = false;
    isPlaying = true;
    isPaused = false;
    // Clears the top 200 px of the screen; a balloon at exactly 200 stays.
    std::erase_if(balloons, [](const Balloon& b) { return b.y < 200; });
    _addFloatingText(screenSize.width() / 2, screenSize.height() / 2, QStringLiteral("REVIVED! ❤️❤️"), 0xFFFF5277);
    _notifyListeners();
}

void GameState::doubleCoinsWithAd()
{
    if (coinsDoubled || runCoins <= 0)
        return;
    // The amount is read before runCoins changes, so the total and the message both use the
    // undoubled value.
    const qint64 c = runCoins;
    totalCoins = addToTally(totalCoins, c);
    runCoins = addToTally(c, c);
    coinsDoubled = true;
    _saveCoins();
    _addFloatingText(screenSize.width() / 2, screenSize.height() / 2,
                     QStringLiteral("+") + QString::number(c) + QStringLiteral(" COINS DOUBLED! 🪙🪙"), 0xFFFFD700);
    _notifyListeners();
}

void GameState::setScreenSize(QSizeF size)
{
    if (size.width() == screenSize.width() && size.height() == screenSize.height())
        return;
    screenSize = size;
    // The launcher sits centred, 70 px above the bottom: a screen of 800 by 600 puts it at (400,
    // 530).
    shooterPosition = QPointF(size.width() / 2, size.height() - 70);
    for (GameCloud& cloud : clouds) {
        // Clouds left beyond the right edge by a narrower screen get a new x inside it. The others
        // keep their place and use no random draw.
        if (cloud.x > size.width())
            cloud.x = size.width() * _random->nextDouble();
    }
    _notifyListeners();
}

void GameState::_addFloatingText(double x, double y, QString text, Argb color)
{
    FloatingText t;
    t.x = x;
    t.y = y;
    t.text = std::move(text);
    t.color = color;
    floatingTexts.push_back(std::move(t));
}
