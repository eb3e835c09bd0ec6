#include "game_state.h"

// Launchers are always held as their catalog rows, whatever reference the
// caller passes.

bool GameState::unlockShooter(const ToyShooter& shooter)
{
    if (totalCoins < shooter.price)
        return false;
    const QString id = shooter.id.toString();
    if (unlockedShooterIds.contains(id))
        return false;
    totalCoins -= shooter.price;
    unlockedShooterIds.append(id);
    activeShooter = &ToyShooter::getById(shooter.id);
    trialShooter = nullptr;
    _saveCoins();
    _saveShooterState();
    _notifyListeners();
    return true;
}

void GameState::selectShooter(const ToyShooter& shooter)
{
    if (!unlockedShooterIds.contains(shooter.id.toString()))
        return;
    activeShooter = &ToyShooter::getById(shooter.id);
    trialShooter = nullptr;
    _saveShooterState();
    _notifyListeners();
}

// A lend lives in memory only; quitGame gives it back.
void GameState::testShooterForRun(const ToyShooter& shooter)
{
    trialShooter = &ToyShooter::getById(shooter.id);
    activeShooter = &ToyShooter::getById(shooter.id);
    _notifyListeners();
}
