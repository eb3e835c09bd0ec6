/*
 * Stands between the game model and the menus: model changes go out as signals, and menu actions
 * come back as calls on the model. Each change of the model first lets the notifier and the two
 * lists look at it, then compares the lives with the last count seen. Texts, totals and the
 * overlay are worked out from the model at each read, so nothing here can go stale. Rewarded
 * actions pass through the ad service, which gets one callback for the reward and one for the
 * message.
 */
#include "game_state_view.h"

#include "ad_service.h"

#include <QColor>

#include <cmath>

GameStateView::GameStateView(GameState& state, QObject* parent)
    : QObject(parent), _s(state), _livesSeen(state.lives), _stages(state, this), _launchers(state, this), _notifier(*this)
{
    // Qt calls slots in the order they were connected, so the notifier and the lists have caught
    // up before lifeLost goes out.
    connect(&_s, &GameState::changed, this, &GameStateView::noticeModelChange);
    connect(&_s, &GameState::changed, this, &GameStateView::noticeLostLife);
}

void GameStateView::noticeModelChange()
{
    _notifier.look();
    _stages.refresh();
    _launchers.refresh();
}

void GameStateView::noticeLostLife()
{
    // Going from 3 lives to 2 during play emits once, and losing two in one change still emits
    // once. The count is stored on every change, so a refill for a new run only raises the mark.
    const bool lost = _s.isPlaying && _s.lives < _livesSeen;
    _livesSeen = _s.lives;
    if (lost)
        emit lifeLost();
}

QString GameStateView::freezeText() const
{
    return QStringLiteral("FREEZE: ") + formatOneDecimal(_s.freezeTimer) + QStringLiteral("s");
}

QColor GameStateView::activeShooterColor() const
{
    return QColor::fromRgba(_s.activeShooter->color);
}

GameStateView::Overlay GameStateView::overlay() const
{
    return overlayFor(_s);
}

bool GameStateView::hudVisible() const
{
    return hudVisibleFor(_s);
}

QString GameStateView::accuracyText() const
{
    // No shots gives 0.0% instead of a division by zero; 2 pops from 3 shots give 66.7%.
    const double accuracy = _s.shotsFired == 0 ? 0.0 : double(_s.balloonsPopped) / double(_s.shotsFired) * 100;
    return formatOneDecimal(accuracy) + QLatin1Char('%');
}

int GameStateView::totalStarsEarned() const
{
    int total = 0;
    for (const auto& [stage, stars] : _s.stageStars)
        total += stars;
    return total;
}

void GameStateView::escapePressed()
{
    // An aim in progress uses up the key press, so pausing takes a second one.
    if (_s.isAiming && _s.isActivePlay()) {
        _s.cancelAim();
        return;
    }
    pausePressed();
}

void GameStateView::pausePressed()
{
    if (!_s.isPlaying || _s.isGameOver || _s.isStageCleared)
        return;
    if (_s.isPaused)
        _s.resumeGame();
    else
        _s.togglePause();
}

void GameStateView::unlockShooter(const QString& id)
{
    _s.unlockShooter(ToyShooter::getById(id));
}

void GameStateView::selectShooter(const QString& id)
{
    _s.selectShooter(ToyShooter::getById(id));
}

void GameStateView::reviveWithAd()
{
    AdService::instance().showRewardedAd([this] { _s.reviveGame(); }, [this] {
        emit messageRequested(QStringLiteral("Reward ad is loading. Please try again in a moment!"));
    });
}

void GameStateView::doubleCoinsWithAd()
{
    AdService::instance().showRewardedAd([this] { _s.doubleCoinsWithAd(); }, [this] {
        emit messageRequested(QStringLiteral("Reward ad is loading. Please try again in a moment!"));
    });
}

bool GameStateView::borrowLauncherWithAd(const QString& id)
{
    const ToyShooter& shooter = ToyShooter::getById(id);
    bool lent = false;
    AdService::instance().showRewardedAd(
        [&] {
            _s.testShooterForRun(shooter);
            lent = true;
        },
        [this] { emit messageRequested(QStringLiteral("Ad is loading, please try again in a moment!")); });
    return lent;
}

GameStateView::Overlay overlayFor(const GameState& s)
{
    using Overlay = GameStateView::Overlay;
    // Tested before isPlaying, so a cleared stage shows its victory even when the run no longer
    // counts as playing.
    if (s.isStageCleared)
        return Overlay::StageVictory;
    if (!s.isPlaying)
        return Overlay::StartMenu;
    if (s.isGameOver)
        return Overlay::GameOver;
    if (s.isPaused)
        return Overlay::PauseMenu;
    return Overlay::None;
}

bool hudVisibleFor(const GameState& s)
{
    return s.isPlaying && !s.isGameOver && !s.isStageCleared;
}

QString formatOneDecimal(double value)
{
    // Tenths counted in integers, so 6.25 is 63 tenths whatever its binary form;
    // the small nudge absorbs values like 3.45 stored as 3.4499999.
    const double tenths = std::floor(value * 10 + 0.5 + 1e-9);
    const long long t = static_cast<long long>(tenths);
    const long long whole = t / 10;
    const long long frac = std::llabs(t % 10);
    QString text = QString::number(whole) + QLatin1Char('.') + QString::number(frac);
    // Integer division drops the sign of values between -1 and 0: -0.3 gives t = -3 and whole = 0,
    // so the minus is put back by hand.
    if (t < 0 && whole == 0)
        text.prepend(QLatin1Char('-'));
    return text;
}
