#include "ui/game_state_view.h"

#include <QColor>

#include <cmath>

GameStateView::GameStateView(GameState& state, QObject* parent) : QObject(parent), _s(state)
{
    connect(&_s, &GameState::changed, this, &GameStateView::changed);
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

QString overlayKeyFor(const GameState& s)
{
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
    if (t < 0 && whole == 0)
        text.prepend(QLatin1Char('-'));
    return text;
}
