#pragma once

#include "game_state.h"

#include <QObject>
#include <QPointer>
#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <map>

// What the screens read of the game model, as read-only properties that all
// change with one change signal, and the operations the menus call. The
// signal follows the model's only when something the screens can read has
// really changed, so a frame that moves balloons alone re-evaluates no
// binding. The screens never write a model field.
class GameStateView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from a GameScreen")
    Q_PROPERTY(qint64 score READ score NOTIFY changed)
    Q_PROPERTY(qint64 highScore READ highScore NOTIFY changed)
    Q_PROPERTY(int lives READ lives NOTIFY changed)
    Q_PROPERTY(int level READ level NOTIFY changed)
    Q_PROPERTY(int shotsFired READ shotsFired NOTIFY changed)
    Q_PROPERTY(int balloonsPopped READ balloonsPopped NOTIFY changed)
    Q_PROPERTY(qint64 totalCoins READ totalCoins NOTIFY changed)
    Q_PROPERTY(qint64 runCoins READ runCoins NOTIFY changed)
    Q_PROPERTY(bool coinsDoubled READ coinsDoubled NOTIFY changed)
    Q_PROPERTY(bool hasRevived READ hasRevived NOTIFY changed)
    Q_PROPERTY(bool isStageMode READ isStageMode NOTIFY changed)
    Q_PROPERTY(int currentStage READ currentStage NOTIFY changed)
    Q_PROPERTY(int unlockedStage READ unlockedStage NOTIFY changed)
    Q_PROPERTY(int stageProgress READ stageProgress NOTIFY changed)
    Q_PROPERTY(int stageTarget READ stageTarget NOTIFY changed)
    Q_PROPERTY(int starsEarned READ starsEarned NOTIFY changed)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY changed)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY changed)
    Q_PROPERTY(bool isGameOver READ isGameOver NOTIFY changed)
    Q_PROPERTY(bool isStageCleared READ isStageCleared NOTIFY changed)
    Q_PROPERTY(double freezeTimer READ freezeTimer NOTIFY changed)
    Q_PROPERTY(QString freezeText READ freezeText NOTIFY changed)
    Q_PROPERTY(QString activeShooterId READ activeShooterId NOTIFY changed)
    Q_PROPERTY(QString activeShooterName READ activeShooterName NOTIFY changed)
    Q_PROPERTY(QString activeShooterEmoji READ activeShooterEmoji NOTIFY changed)
    Q_PROPERTY(QColor activeShooterColor READ activeShooterColor NOTIFY changed)
    Q_PROPERTY(QString overlayKey READ overlayKey NOTIFY changed)
    Q_PROPERTY(bool hudVisible READ hudVisible NOTIFY changed)
    Q_PROPERTY(bool isNewRecord READ isNewRecord NOTIFY changed)
    Q_PROPERTY(QString accuracyText READ accuracyText NOTIFY changed)
    Q_PROPERTY(QString stageTitle READ stageTitle NOTIFY changed)
    Q_PROPERTY(qint64 stageReward READ stageReward NOTIFY changed)
    Q_PROPERTY(int totalStarsEarned READ totalStarsEarned NOTIFY changed)
    Q_PROPERTY(QVariantList stageRows READ stageRows NOTIFY changed)
    Q_PROPERTY(QVariantList shooterCards READ shooterCards NOTIFY changed)
public:
    explicit GameStateView(GameState& state, QObject* parent = nullptr);

    qint64 score() const { return _s.score; }
    qint64 highScore() const { return _s.highScore; }
    int lives() const { return _s.lives; }
    int level() const { return _s.level; }
    int shotsFired() const { return _s.shotsFired; }
    int balloonsPopped() const { return _s.balloonsPopped; }
    qint64 totalCoins() const { return _s.totalCoins; }
    qint64 runCoins() const { return _s.runCoins; }
    bool coinsDoubled() const { return _s.coinsDoubled; }
    bool hasRevived() const { return _s.hasRevived; }
    bool isStageMode() const { return _s.gameMode == GameMode::stage; }
    int currentStage() const { return _s.currentStage; }
    int unlockedStage() const { return _s.unlockedStage; }
    int stageProgress() const { return _s.stageProgress; }
    int stageTarget() const { return _s.stageTarget; }
    int starsEarned() const { return _s.starsEarned; }
    bool isPlaying() const { return _s.isPlaying; }
    bool isPaused() const { return _s.isPaused; }
    bool isGameOver() const { return _s.isGameOver; }
    bool isStageCleared() const { return _s.isStageCleared; }
    double freezeTimer() const { return _s.freezeTimer; }
    QString freezeText() const;
    QString activeShooterId() const { return _s.activeShooter->id.toString(); }
    QString activeShooterName() const { return _s.activeShooter->name.toString(); }
    QString activeShooterEmoji() const { return _s.activeShooter->emoji.toString(); }
    QColor activeShooterColor() const;
    QString overlayKey() const;
    bool hudVisible() const;
    // A score above 0 that reached the best one (the game over raised the best already).
    bool isNewRecord() const { return _s.score > 0 && _s.score >= _s.highScore; }
    QString accuracyText() const;
    QString stageTitle() const { return GameLevel::getByNumber(_s.currentStage).title.toString(); }
    qint64 stageReward() const { return GameLevel::getByNumber(_s.currentStage).coinReward; }
    int totalStarsEarned() const;
    // One row per stage in order: number, title, description, coinReward, unlocked, stars.
    QVariantList stageRows() const;
    // One card per launcher in shop order: id, name, emoji, projectileName,
    // description, price, color, active, owned, affordable.
    QVariantList shooterCards() const;

    Q_INVOKABLE void startEndlessGame() { _s.startEndlessGame(); }
    Q_INVOKABLE void startStageLevel(int stage) { _s.startStageLevel(stage); }
    Q_INVOKABLE void nextStage() { _s.nextStage(); }
    Q_INVOKABLE void togglePause() { _s.togglePause(); }
    Q_INVOKABLE void resumeGame() { _s.resumeGame(); }
    Q_INVOKABLE void quitGame() { _s.quitGame(); }
    // Escape: takes back a drag in progress, otherwise pauses or resumes.
    Q_INVOKABLE void escapePressed();
    // P: pauses or resumes a run in progress.
    Q_INVOKABLE void pausePressed();
    Q_INVOKABLE void unlockShooter(const QString& id);
    Q_INVOKABLE void selectShooter(const QString& id);

    // Rewarded actions: the reward runs once the ad service grants it; when no
    // ad can be shown the player is told through messageRequested.
    Q_INVOKABLE void reviveWithAd();
    Q_INVOKABLE void doubleCoinsWithAd();
    // Lends the launcher for the next runs; returns true when it was lent.
    Q_INVOKABLE bool borrowShooterWithAd(const QString& id);

    GameState& state() { return _s; }

signals:
    void changed();
    // A short text for the message bar at the bottom of the page.
    void messageRequested(const QString& text);
    // The run in progress has just lost a life (an escape, a bomb).
    void lifeLost();

private:
    // Everything the properties are made from, to tell a real change.
    struct Seen {
        qint64 score, highScore, totalCoins, runCoins;
        int lives, level, shotsFired, balloonsPopped, currentStage, unlockedStage, stageProgress, stageTarget,
            starsEarned;
        bool coinsDoubled, hasRevived, isPlaying, isPaused, isGameOver, isStageCleared;
        GameMode gameMode;
        double freezeTimer;
        const ToyShooter* activeShooter;
        QStringList unlockedShooterIds;
        std::map<int, int> stageStars;
        bool operator==(const Seen&) const = default;
    };
    Seen seen() const;
    void noticeModelChange();
    void noticeLostLife();

    GameState& _s;
    int _livesSeen;
    Seen _seen;
};

// The overlay the game page shows for the model's flags, first match wins:
// "stage_victory", "start_menu", "game_over", "pause_menu", or "" for none.
QString overlayKeyFor(const GameState& state);
// True while a run is in progress and neither over nor cleared.
bool hudVisibleFor(const GameState& state);
// `value` with exactly one decimal, halves rounded up (6.25 gives "6.3").
QString formatOneDecimal(double value);
