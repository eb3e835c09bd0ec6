/*
 * Chooses between OpenGL and the software renderer for Qt Quick. The environment is asked first;
 * only if it leaves the choice open is a throwaway OpenGL context made and its renderer string
 * compared with known CPU rasterisers. The result is then set on QQuickWindow, which has to happen
 * before the first window exists, and logged with its reason.
 */
#include "scene_backend.h"

#include <QLoggingCategory>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <array>

Q_LOGGING_CATEGORY(lcApp, "zephyrix.app")

bool isSoftwareRasteriser(QStringView renderer)
{
    // Matched as substrings in any case, because drivers add details: "llvmpipe (LLVM, 256 bits)"
    // hits the first entry.
    static constexpr std::array<QStringView, 8> kSoftware{
        u"llvmpipe", u"softpipe", u"swrast", u"software rasterizer", u"microsoft basic render",
        u"gdi generic", u"swiftshader", u"apple software renderer"};
    if (renderer.trimmed().isEmpty())
        return true;
    for (QStringView name : kSoftware) {
        if (renderer.contains(name, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

std::optional<SceneBackend> forcedSceneBackend(const QByteArray& zephyrixValue, const QByteArray& qtQuickValue)
{
    // Anything but these two words falls through to Qt's variable, so `auto` together with
    // QT_QUICK_BACKEND=software still gives software.
    const QByteArray ours = zephyrixValue.trimmed().toLower();
    if (ours == "software")
        return SceneBackend::software;
    if (ours == "opengl")
        return SceneBackend::openGl;
    const QByteArray qt = qtQuickValue.trimmed().toLower();
    if (qt.isEmpty())
        return std::nullopt;
    return qt == "software" ? SceneBackend::software : SceneBackend::openGl;
}

QString probeOpenGlRenderer()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return {};
    // The text belongs to OpenGL and may be null, so it is checked and copied into a QString while
    // the context is still current.
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = name ? QString::fromUtf8(name) : QString();
    context.doneCurrent();
    return renderer;
}

SceneBackend useSceneBackendForMachine()
{
    const QByteArray ours = qgetenv("ZEPHYRIX_SCENE_BACKEND");
    const QByteArray qt = qgetenv("QT_QUICK_BACKEND");
    SceneBackend backend;
    QString why;
    if (const std::optional<SceneBackend> forced = forcedSceneBackend(ours, qt)) {
        backend = *forced;
        // Asking again with Qt's value left out tells which of the two variables decided, so the
        // log names the right one.
        why = forcedSceneBackend(ours, {}) ? QStringLiteral("ZEPHYRIX_SCENE_BACKEND=%1").arg(QString::fromLocal8Bit(ours))
                                           : QStringLiteral("QT_QUICK_BACKEND=%1").arg(QString::fromLocal8Bit(qt));
    } else {
        const QString renderer = probeOpenGlRenderer();
        backend = isSoftwareRasteriser(renderer) ? SceneBackend::software : SceneBackend::openGl;
        why = renderer.isEmpty() ? QStringLiteral("no OpenGL") : QStringLiteral("OpenGL renderer \"%1\"").arg(renderer);
    }
    // Our variable wins over Qt's: the API call outranks QT_QUICK_BACKEND.
    if (backend == SceneBackend::software) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    } else {
        // The API choice only tells the rhi backend what to draw with, so that backend is selected
        // by name first, also when QT_QUICK_BACKEND names the software one.
        QQuickWindow::setSceneGraphBackend(QStringLiteral("rhi"));
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    }
    qCInfo(lcApp).noquote() << "Scene drawn with" << (backend == SceneBackend::software ? "Qt Quick's software renderer" : "OpenGL")
                            << "(" + why + ")";
    return backend;
}
