#include "game_state.h"

#include "preference_store.h"
#include "tally.h"

#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

int toStageNumber(qint64 stored)
{
    // Stage 1 is always playable, whatever the file says.
    return int(std::clamp<qint64>(stored, 1, std::numeric_limits<int>::max()));
}

// A stored score or balance below 0 reads as 0 and one beyond the top as the top.
qint64 toTally(qint64 stored)
{
    return std::clamp<qint64>(stored, 0, kMaxTally);
}

}  // namespace

// Reads every record that holds a value of the expected type; a record of
// another type counts as absent so the records after it still load.
void GameState::_loadPersistedData()
{
    if (!_store)
        return;
    const PreferenceStore& store = *_store;
    highScore = toTally(store.getInt(kHighScoreKey).value_or(0));
    totalCoins = toTally(store.getInt(kTotalCoinsKey).value_or(50));
    unlockedStage = toStageNumber(store.getInt(kUnlockedStageKey).value_or(1));

    if (const auto ids = store.getStringList(kUnlockedShootersKey); ids && !ids->isEmpty()) {
        QStringList owned;
        for (const QString& id : *ids) {
            if (!owned.contains(id))
                owned.append(id);
        }
        unlockedShooterIds = owned;
    }
    if (!unlockedShooterIds.contains(QStringLiteral("safety_bow")))
        unlockedShooterIds.append(QStringLiteral("safety_bow"));

    if (const auto id = store.getString(kActiveShooterKey))
        activeShooter = &ToyShooter::getById(*id);

    for (int n = 1; n <= GameLevel::kStageCount; ++n) {
        const auto stars = store.getInt(starsKey(n));
        if (stars && *stars > 0)
            stageStars[n] = int(std::min<qint64>(*stars, GameLevel::kMaxStars));
    }
    _notifyListeners();
}

void GameState::_saveCoins()
{
    if (!_store)
        return;
    // The balance is read when the write happens, so the newest value is stored.
    QTimer::singleShot(0, this, [this] { _store->setInt(kTotalCoinsKey, totalCoins); });
}

void GameState::_saveHighScore()
{
    if (highScore >= score)
        return;
    highScore = score;
    if (!_store)
        return;
    QTimer::singleShot(0, this, [this] {
        // Listeners hear of the new best once the write is over, whatever its outcome.
        _store->setInt(kHighScoreKey, highScore, this, [this](bool) { _notifyListeners(); });
    });
}

// Stores the stage just cleared with the values of this moment, so starting
// the next stage before the write lands cannot store the wrong stage's stars.
// Both records are written in one turn, which the store keeps as one snapshot:
// a crash never leaves the next stage unlocked without the stars that won it.
void GameState::_saveStageProgress()
{
    if (!_store)
        return;
    const int stage = currentStage;
    const int unlocked = unlockedStage;
    const auto found = stageStars.find(stage);
    const std::optional<int> stars = found == stageStars.end() ? std::nullopt : std::optional<int>(found->second);
    QTimer::singleShot(0, this, [this, stage, unlocked, stars] {
        _store->setInt(kUnlockedStageKey, unlocked);
        if (stars)
            _store->setInt(starsKey(stage), *stars);
    });
}

// Stores what is owned and equipped at this moment: a lend started before the
// writes land must never be stored as the equipped launcher. Both records go
// in one turn, the same turn as a purchase's coin save, so the store keeps a
// purchase as one snapshot: paid for and owned, or neither.
void GameState::_saveShooterState()
{
    if (!_store)
        return;
    const QStringList owned = unlockedShooterIds;
    const QString active = activeShooter->id.toString();
    QTimer::singleShot(0, this, [this, owned, active] {
        _store->setStringList(kUnlockedShootersKey, owned);
        _store->setString(kActiveShooterKey, active);
    });
}
