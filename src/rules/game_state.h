#pragma once

#include "arrow.h"
#include "balloon.h"
#include "floating_text.h"
#include "game_cloud.h"
#include "game_level.h"
#include "particle.h"
#include "random_source.h"
#include "toy_shooter.h"

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class PreferenceStore;

// The one model of the game: the world, the run in progress, the player's
// lasting progress, the aim and the phase flags.
//
// Screens and the painter read the fields directly and change the game only
// through the public operations; every operation that changes something ends
// by emitting changed(), and a refused call emits nothing.
class GameState : public QObject {
    Q_OBJECT
public:
    // `store` may be null (nothing is loaded or saved) and must outlive the model.
    explicit GameState(PreferenceStore* store, std::unique_ptr<RandomSource> random = nullptr,
                       QObject* parent = nullptr);
    ~GameState() override;

    // Where each new balloon gets its own generator; tests replace it.
    void setBalloonRandomFactory(RandomFactory factory) { _balloonRandomFactory = std::move(factory); }

    // Runs.
    void startEndlessGame();
    void startStageLevel(int stageNumber);
    void nextStage();
    void togglePause();
    void resumeGame();
    void quitGame();
    void reviveGame();
    void doubleCoinsWithAd();
    void setScreenSize(QSizeF size);

    // Frame step.
    void update(double dt);

    // Aiming.
    void handleDragStart(QPointF point);
    void handleDragUpdate(QPointF point);
    void handleDragEnd();
    // Drops the drag in progress without firing, as a release that does not
    // fire would; does nothing when no drag is in progress.
    void cancelAim();

    // Launcher ownership. Returns true when the launcher was bought.
    bool unlockShooter(const ToyShooter& shooter);
    void selectShooter(const ToyShooter& shooter);
    void testShooterForRun(const ToyShooter& shooter);

    // True while a run is playing and neither paused, over nor cleared.
    bool isActivePlay() const { return isPlaying && !isPaused && !isGameOver && !isStageCleared; }

    // Preference keys.
    static inline const QString kHighScoreKey = QStringLiteral("zephyrix_high_score");
    static inline const QString kTotalCoinsKey = QStringLiteral("zephyrix_total_coins");
    static inline const QString kUnlockedStageKey = QStringLiteral("zephyrix_unlocked_stage");
    static inline const QString kUnlockedShootersKey = QStringLiteral("zephyrix_unlocked_shooters");
    static inline const QString kActiveShooterKey = QStringLiteral("zephyrix_active_shooter");
    static QString starsKey(int stageNumber) { return QStringLiteral("zephyrix_stars_") + QString::number(stageNumber); }

    // The world.
    QSizeF screenSize{0, 0};
    std::vector<Balloon> balloons;
    std::vector<Arrow> arrows;
    std::vector<Particle> particles;
    std::vector<FloatingText> floatingTexts;
    std::vector<GameCloud> clouds;

    // The run and the player's progress.
    qint64 score = 0;
    qint64 highScore = 0;
    int lives = 5;
    int level = 1;
    int shotsFired = 0;
    int balloonsPopped = 0;
    int goldenPopped = 0;
    int freezePopped = 0;
    qint64 totalCoins = 0;
    qint64 runCoins = 0;
    bool coinsDoubled = false;
    const ToyShooter* activeShooter = &ToyShooter::all().front();
    QStringList unlockedShooterIds{QStringLiteral("safety_bow")};  // ordered set
    const ToyShooter* trialShooter = nullptr;
    GameMode gameMode = GameMode::endless;
    int currentStage = 1;
    int unlockedStage = 1;
    std::map<int, int> stageStars;
    int stageProgress = 0;
    int stageTarget = 0;
    bool isStageCleared = false;
    int starsEarned = 0;
    bool isPlaying = false;
    bool isPaused = false;
    bool isGameOver = false;
    bool hasRevived = false;
    double freezeTimer = 0;
    double spawnInterval = 1.8;
    double spawnTimer = 0;
    double speedMultiplier = 1.0;
    QPointF shooterPosition{0, 0};
    double aimAngle;
    double aimPower = 0;
    bool isAiming = false;
    std::optional<QPointF> dragStart;
    std::optional<QPointF> dragCurrent;

signals:
    void changed();

private:
    void _loadPersistedData();
    void _saveCoins();
    void _saveHighScore();
    void _saveStageProgress();
    void _saveShooterState();
    void _initClouds();
    void _resetGameValues();
    void _triggerGameOver();

    void _createConfetti(Argb color, double x, double y);
    void _createWaterSplash(double x, double y);
    void _createCandyBurst(double x, double y);
    void _createBubbleBurst(double x, double y);
    void _createStarShower(double x, double y);

    void _fireProjectile();

    void _updateBalloons(double dt);
    void _spawnBalloon();
    void _popBalloon(Balloon& balloon, double x);
    void _detonateBomb(double bx, double by);
    void _checkStageGoal();
    void _triggerStageVictory(const GameLevel& row);

    void _addFloatingText(double x, double y, QString text, Argb color);
    void _notifyListeners() { emit changed(); }

    PreferenceStore* _store;
    std::unique_ptr<RandomSource> _random;
    RandomFactory _balloonRandomFactory;
};
