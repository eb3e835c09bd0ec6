#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QSize>
#include <QString>

#include <optional>

class GameState;

// Scene snapshots: everything the painter reads from the game model, as a
// JSON document ("zephyrix-scene/1"), so one frame can be saved, painted and
// measured outside a running game. The play area's size travels as the
// model's screenSize.
namespace SceneSnapshot {

inline const QString kFormat = QStringLiteral("zephyrix-scene/1");

// A snapshot is input from a file: it may ask only what the painter can give
// in bounded memory and time. Each limit lies far beyond anything the game
// itself draws.
inline constexpr qsizetype kMaxDocumentBytes = 64 * 1024 * 1024;
inline constexpr int kMaxSide = 16384;  // device pixels per side of the canvas
inline constexpr qint64 kMaxPixels = qint64(1) << 25;  // device pixels in all: 8K UHD fits
inline constexpr double kMaxScale = 8;  // device pixels per logical pixel
inline constexpr double kMaxRadius = 200;  // a balloon's; the game's largest is 35
inline constexpr double kMaxParticleSize = 100;  // the game's largest is 12
inline constexpr double kMaxTextScale = 10;
inline constexpr qsizetype kMaxTextLength = 200;  // UTF-16 units; the game's longest text is near 40
inline constexpr double kMaxMagnitude = 1e6;  // any other number but the pull (0 to 1): places, speeds, angles, times

// The device size of a canvas of `size` logical pixels painted at `scale`,
// or none with the reason in `error` when it lies outside the limits above.
std::optional<QSize> canvasSize(QSizeF size, double scale, QString* error);

QJsonObject toJson(const GameState& state);
QByteArray write(const GameState& state);

// Loads a snapshot into `state`. A document with a wrong format, a missing or
// mistyped field, an unknown name or a value outside the limits above is
// refused whole: `state` is left exactly as it was and `error` names the field.
bool read(const QByteArray& json, GameState& state, QString* error);

}  // namespace SceneSnapshot
