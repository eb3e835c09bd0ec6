#pragma once

#include "change_notifier.h"
#include "game_state.h"
#include "launcher_list.h"
#include "stage_list.h"

#include <QObject>
#include <QColor>
#include <QtQml/qqmlregistration.h>

// What the screens read of the game model, as read-only properties each with
// its own change signal, two list models for the sheets, and the operations the
// menus call. A property's signal follows the model's only when that property's
// value has really changed, so a frame that moves balloons alone re-evaluates
// no binding. The screens never write a model field.
class GameStateView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from a GameScreen")
    Q_PROPERTY(double score READ score NOTIFY scoreChanged)
    Q_PROPERTY(double highScore READ highScore NOTIFY highScoreChanged)
    Q_PROPERTY(int lives READ lives NOTIFY livesChanged)
    Q_PROPERTY(int level READ level NOTIFY levelChanged)
    Q_PROPERTY(int shotsFired READ shotsFired NOTIFY shotsFiredChanged)
    Q_PROPERTY(int balloonsPopped READ balloonsPopped NOTIFY balloonsPoppedChanged)
    Q_PROPERTY(double totalCoins READ totalCoins NOTIFY totalCoinsChanged)
    Q_PROPERTY(double runCoins READ runCoins NOTIFY runCoinsChanged)
    Q_PROPERTY(bool coinsDoubled READ coinsDoubled NOTIFY coinsDoubledChanged)
    Q_PROPERTY(bool hasRevived READ hasRevived NOTIFY hasRevivedChanged)
    Q_PROPERTY(bool isStageMode READ isStageMode NOTIFY isStageModeChanged)
    Q_PROPERTY(int currentStage READ currentStage NOTIFY currentStageChanged)
    Q_PROPERTY(int unlockedStage READ unlockedStage NOTIFY unlockedStageChanged)
    Q_PROPERTY(int stageProgress READ stageProgress NOTIFY stageProgressChanged)
    Q_PROPERTY(int stageTarget READ stageTarget NOTIFY stageTargetChanged)
    Q_PROPERTY(int starsEarned READ starsEarned NOTIFY starsEarnedChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY isPausedChanged)
    Q_PROPERTY(bool isGameOver READ isGameOver NOTIFY isGameOverChanged)
    Q_PROPERTY(bool isStageCleared READ isStageCleared NOTIFY isStageClearedChanged)
    Q_PROPERTY(double freezeTimer READ freezeTimer NOTIFY freezeTimerChanged)
    Q_PROPERTY(QString freezeText READ freezeText NOTIFY freezeTextChanged)
    Q_PROPERTY(QString activeShooterId READ activeShooterId NOTIFY activeShooterIdChanged)
    Q_PROPERTY(QString activeShooterName READ activeShooterName NOTIFY activeShooterNameChanged)
    Q_PROPERTY(QString activeShooterEmoji READ activeShooterEmoji NOTIFY activeShooterEmojiChanged)
    Q_PROPERTY(QColor activeShooterColor READ activeShooterColor NOTIFY activeShooterColorChanged)
    Q_PROPERTY(Overlay overlay READ overlay NOTIFY overlayChanged)
    Q_PROPERTY(bool hudVisible READ hudVisible NOTIFY hudVisibleChanged)
    Q_PROPERTY(bool isNewRecord READ isNewRecord NOTIFY isNewRecordChanged)
    Q_PROPERTY(QString accuracyText READ accuracyText NOTIFY accuracyTextChanged)
    Q_PROPERTY(QString stageTitle READ stageTitle NOTIFY stageTitleChanged)
    Q_PROPERTY(double stageReward READ stageReward NOTIFY stageRewardChanged)
    Q_PROPERTY(int totalStarsEarned READ totalStarsEarned NOTIFY totalStarsEarnedChanged)
    Q_PROPERTY(StageList* stages READ stages CONSTANT)
    Q_PROPERTY(LauncherList* launchers READ launchers CONSTANT)
public:
    // The overlay the game page shows; QML names the values, so they start
    // with a capital.
    enum class Overlay { None, StageVictory, StartMenu, GameOver, PauseMenu };
    Q_ENUM(Overlay)

    explicit GameStateView(GameState& state, QObject* parent = nullptr);

    // Counts reach QML as numbers: QML has no 64-bit integer, and a double
    // holds every count a player can reach exactly.
    double score() const { return double(_s.score); }
    double highScore() const { return double(_s.highScore); }
    int lives() const { return _s.lives; }
    int level() const { return _s.level; }
    int shotsFired() const { return _s.shotsFired; }
    int balloonsPopped() const { return _s.balloonsPopped; }
    double totalCoins() const { return double(_s.totalCoins); }
    double runCoins() const { return double(_s.runCoins); }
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
    Overlay overlay() const;
    bool hudVisible() const;
    // A score above 0 that reached the best one (the game over raised the best already).
    bool isNewRecord() const { return _s.score > 0 && _s.score >= _s.highScore; }
    QString accuracyText() const;
    QString stageTitle() const { return GameLevel::getByNumber(_s.currentStage).title.toString(); }
    double stageReward() const { return double(GameLevel::getByNumber(_s.currentStage).coinReward); }
    int totalStarsEarned() const;
    StageList* stages() { return &_stages; }
    LauncherList* launchers() { return &_launchers; }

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
    Q_INVOKABLE bool borrowLauncherWithAd(const QString& id);

    GameState& state() { return _s; }

signals:
    void scoreChanged();
    void highScoreChanged();
    void livesChanged();
    void levelChanged();
    void shotsFiredChanged();
    void balloonsPoppedChanged();
    void totalCoinsChanged();
    void runCoinsChanged();
    void coinsDoubledChanged();
    void hasRevivedChanged();
    void isStageModeChanged();
    void currentStageChanged();
    void unlockedStageChanged();
    void stageProgressChanged();
    void stageTargetChanged();
    void starsEarnedChanged();
    void isPlayingChanged();
    void isPausedChanged();
    void isGameOverChanged();
    void isStageClearedChanged();
    void freezeTimerChanged();
    void freezeTextChanged();
    void activeShooterIdChanged();
    void activeShooterNameChanged();
    void activeShooterEmojiChanged();
    void activeShooterColorChanged();
    void overlayChanged();
    void hudVisibleChanged();
    void isNewRecordChanged();
    void accuracyTextChanged();
    void stageTitleChanged();
    void stageRewardChanged();
    void totalStarsEarnedChanged();
    // A short text for the message bar at the bottom of the page.
    void messageRequested(const QString& text);
    // The run in progress has just lost a life (an escape, a bomb).
    void lifeLost();

private:
    void noticeModelChange();
    void noticeLostLife();

    GameState& _s;
    int _livesSeen;
    StageList _stages;
    LauncherList _launchers;
    ChangeNotifier _notifier;
};

// The overlay the game page shows for the model's flags, first match wins:
// stage victory, start menu, game over, pause menu, or none.
GameStateView::Overlay overlayFor(const GameState& state);
// True while a run is in progress and neither over nor cleared.
bool hudVisibleFor(const GameState& state);
// `value` with exactly one decimal, halves rounded up (6.25 gives "6.3").
QString formatOneDecimal(double value);
