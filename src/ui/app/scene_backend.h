#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// How Qt Quick draws the window: through OpenGL (shaders, the frosted
// panels' blur on the graphics card) or with its own software renderer
// (QPainter on the CPU). On a machine whose OpenGL is itself a software
// rasteriser the second is several times cheaper and looks the same, since
// everything the shaders do has a CPU-made picture to stand in for it.
enum class SceneBackend { openGl, software };

// True when an OpenGL renderer string names a rasteriser that runs on the
// CPU (Mesa's llvmpipe, softpipe and swrast, Windows' generic and basic
// render drivers, SwiftShader and the like). An empty string, when no OpenGL
// context could be made at all, counts as one too.
bool isSoftwareRasteriser(QStringView renderer);

// What the environment asks for: ZEPHYRIX_SCENE_BACKEND `software` or
// `opengl` (any case), else QT_QUICK_BACKEND when set (`software` means
// software, any other value OpenGL). Nothing for `auto`, unset or unknown
// values: the machine decides.
std::optional<SceneBackend> forcedSceneBackend(const QByteArray& zephyrixValue, const QByteArray& qtQuickValue);

// The renderer string of a short-lived offscreen OpenGL context; empty when
// the platform has no OpenGL or the context cannot be made current.
QString probeOpenGlRenderer();

// Picks the backend for every window made afterwards (call it once, after the
// application object and before the first window) and logs the choice and
// why on one line.
SceneBackend useSceneBackendForMachine();
