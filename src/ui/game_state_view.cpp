/*
 * Stands between the game model and the screens: each change of the model is compared with a
 * snapshot and passed on only when something in it differs. Getters read the live model, not the
 * snapshot, so a property built on a further model field also needs that field in Seen and seen(),
 * or its bindings would miss changes. Lost lives are tracked apart from the snapshot, and rewarded
 * actions hand the ad service one callback for the reward and one for the message.
 */
#include "game_state_view.h"

#include "ad_service.h"

#include <QColor>
#include <QVariantMap>

#include <cmath>

// Both baselines are taken from the model as it stands, so the starting state is not itself
// signalled as a change.
GameStateView::GameStateView(GameState& state, QObject* parent)
    : QObject(parent), _s(state), _livesSeen(state.lives), _seen(seen())
{
    connect(&_s, &GameState::changed, this, &GameStateView::noticeModelChange);
    connect(&_s, &GameState::changed, this, &GameStateView::noticeLostLife);
}

GameStateView::Seen GameStateView::seen() const
{
    // The values are matched to Seen's fields by position, and many neighbours share a type, so a
    // swapped pair would still compile.
    return Seen{_s.score,         _s.highScore,    _s.totalCoins,    _s.runCoins,       _s.lives,
                _s.level,         _s.shotsFired,   _s.balloonsPopped, _s.currentStage,  _s.unlockedStage,
                _s.stageProgress, _s.stageTarget,  _s.starsEarned,   _s.coinsDoubled,   _s.hasRevived,
                _s.isPlaying,     _s.isPaused,     _s.isGameOver,    _s.isStageCleared, _s.gameMode,
                _s.freezeTimer,   _s.activeShooter, _s.unlockedShooterIds, _s.stageStars};
}

void GameStateView::noticeModelChange()
{
    Seen now = seen();
    if (now == _seen)
        return;
    // Stored before the signal, so if a listener changes the model again, that change is compared
    // with the current state.
    _seen = std::move(now);
    emit changed();
}

void GameStateView::noticeLostLife()
{
    const bool lost = _s.isPlaying && _s.lives < _livesSeen;
    // Updated on every change, even outside a run, so lives refilled for a new run become the
    // baseline. Going from 3 to 2 while playing signals once, and so does a drop of two within one
    // change.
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

QString GameStateView::overlayKey() const
{
    return overlayKeyFor(_s);
}

bool GameStateView::hudVisible() const
{
    return hudVisibleFor(_s);
}

QString GameStateView::accuracyText() const
{
    // No shots gives 0.0% instead of a division by zero; 7 pops from 9 shots give 77.8%.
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

QVariantList GameStateView::stageRows() const
{
    // Built anew on each read, and because the property shares the one change signal, a binding to
    // it rebuilds on a change of score as well.
    QVariantList rows;
    for (const GameLevel& level : GameLevel::all()) {
        const auto stars = _s.stageStars.find(level.number);
        rows.append(QVariantMap{
            {QStringLiteral("number"), level.number},
            {QStringLiteral("title"), level.title.toString()},
            {QStringLiteral("description"), level.description.toString()},
            {QStringLiteral("coinReward"), level.coinReward},
            {QStringLiteral("unlocked"), level.number <= _s.unlockedStage},
            {QStringLiteral("stars"), stars == _s.stageStars.end() ? 0 : stars->second},
        });
    }
    return rows;
}

QVariantList GameStateView::shooterCards() const
{
    QVariantList cards;
    for (const ToyShooter& shooter : ToyShooter::all()) {
        const QString id = shooter.id.toString();
        cards.append(QVariantMap{
            {QStringLiteral("id"), id},
            {QStringLiteral("name"), shooter.name.toString()},
            {QStringLiteral("emoji"), shooter.emoji.toString()},
            {QStringLiteral("projectileName"), shooter.projectileName.toString()},
            {QStringLiteral("description"), shooter.description.toString()},
            {QStringLiteral("price"), shooter.price},
            {QStringLiteral("color"), QColor::fromRgba(shooter.color)},
            {QStringLiteral("active"), _s.activeShooter->id == shooter.id},
            {QStringLiteral("owned"), _s.unlockedShooterIds.contains(id)},
            {QStringLiteral("affordable"), _s.totalCoins >= shooter.price},
        });
    }
    return cards;
}

void GameStateView::escapePressed()
{
    // During play with a drag held, the first Escape only drops the drag and a second one pauses.
    if (_s.isAiming && _s.isActivePlay()) {
        _s.cancelAim();
        return;
    }
    pausePressed();
}

void GameStateView::pausePressed()
{
    // Keeps the key from toggling pause behind the start menu, the game over or the victory
    // overlay.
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

bool GameStateView::borrowShooterWithAd(const QString& id)
{
    const ToyShooter& shooter = ToyShooter::getById(id);
    bool lent = false;
    // The answer is read as soon as this call returns, so it reports only a reward granted during
    // the call.
    AdService::instance().showRewardedAd(
        [&] {
            _s.testShooterForRun(shooter);
            lent = true;
        },
        [this] { emit messageRequested(QStringLiteral("Ad is loading, please try again in a moment!")); });
    return lent;
}

QString overlayKeyFor(const GameState& s)
{
    // Tested before isPlaying, so a cleared stage shows its victory whether or not the run still
    // counts as playing. Game over comes after that test and so shows only while isPlaying is
    // true.
    if (s.isStageCleared)
        return QStringLiteral("stage_victory");
    if (!s.isPlaying)
        return QStringLiteral("start_menu");
    if (s.isGameOver)
        return QStringLiteral("game_over");
    if (s.isPaused)
        return QStringLiteral("pause_menu");
    return {};
}

bool hudVisibleFor(const GameState& s)
{
    // A pause is left out on purpose of the test: the HUD stays visible under the pause menu.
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
    // Integer division drops the sign when the whole part is 0: -0.3 is -3 tenths, giving whole 0
    // and frac 3, so the minus is put back here. For -12 tenths whole is -1 and already carries
    // it.
    if (t < 0 && whole == 0)
        text.prepend(QLatin1Char('-'));
    return text;
}
