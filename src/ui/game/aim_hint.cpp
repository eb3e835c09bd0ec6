/*
 * Works out from the game state, once at construction and again on each change, whether the hint
 * shows and where it starts, and signals only what differs.
 */
#include "aim_hint.h"

#include "game_state.h"
#include "preference_store.h"

AimHint::AimHint(const GameState& state, PreferenceStore* store, QObject* parent)
    : QObject(parent), _state(state), _store(store)
{
    _seen = store && store->getInt(kSeenKey).value_or(0) != 0;
    connect(&state, &GameState::changed, this, &AimHint::follow);
    follow();
}

void AimHint::follow()
{
    // A best score settles the matter without writing kSeenKey; only a shot during play is stored.
    if (!_seen && _state.highScore > 0)
        _seen = true;
    if (!_seen && _state.isPlaying && _state.shotsFired > 0) {
        _seen = true;
        if (_store)
            _store->setInt(kSeenKey, 1);
    }
    const bool shown = !_seen && _state.isActivePlay();
    if (shown != _shown) {
        _shown = shown;
        emit shownChanged();
    }
    if (_state.shooterPosition != _launcher) {
        _launcher = _state.shooterPosition;
        emit launcherChanged();
    }
}
