#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

class GameState;

// Hand-made scenes for looking at the painter and measuring it: the typical
// and stress scenes of the paint benchmark and one showcase per kind of
// thing the scene can show. The same name, size and seed always give the
// same scene.
namespace DemoScenes {

QStringList names();

// Replaces the drawable state of `state` with the scene `name`; false when
// there is no such scene.
bool build(GameState& state, const QString& name, QSizeF size, quint64 seed = 7);

// Moves everything on by `dt` seconds the way play would (rising and swaying
// balloons, spinning and fading particles, flying projectiles, rising texts),
// wrapping around the play area so the counts stay the same. Used to measure
// frames whose sprites cannot all be reused.
void advance(GameState& state, double dt);

}  // namespace DemoScenes
