#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class GameState;

// Scene snapshots: everything the painter reads from the game model, as a
// JSON document ("zephyrix-scene/1"), so one frame can be saved, painted and
// measured outside a running game. The play area's size travels as the
// model's screenSize.
namespace SceneSnapshot {

inline const QString kFormat = QStringLiteral("zephyrix-scene/1");

QJsonObject toJson(const GameState& state);
QByteArray write(const GameState& state);

// Loads a snapshot into `state`. A document with a wrong format, a missing or
// mistyped field or an unknown name is refused whole: `state` is left exactly
// as it was and `error` names the field.
bool read(const QByteArray& json, GameState& state, QString* error);

}  // namespace SceneSnapshot
