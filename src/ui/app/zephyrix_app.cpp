#include "zephyrix_app.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQuickStyle>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Every frame the scene graph makes a texture of the scene and lets the last
// one go: blocks of megabytes. glibc raises its mmap threshold past a freed
// block of that size, so from then on they come from the heap, whose holes
// it keeps: measured, a game under software OpenGL held 170 MiB more after a
// minute and kept growing. Large blocks kept mapped go back to the system
// when freed.
void keepLargeBlocksMapped()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace

void setUpZephyrixApplication(QGuiApplication&)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quillmoth"));
    QCoreApplication::setApplicationName(QStringLiteral("Zephyrix"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Zephyrix"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    keepLargeBlocksMapped();
}

QUrl zephyrixMainQml()
{
    return QUrl(QStringLiteral("qrc:/qt-project.org/imports/Zephyrix/Main.qml"));
}
