/*
 * Gives the application its desktop file name and a window icon made of nine sizes.
 */
#include "desktop_identity.h"

#include "host_channel.h"

#include <QGuiApplication>
#include <QIcon>

void applyDesktopIdentity(QGuiApplication& app)
{
    // The icon paths below can be read only after this.
    Q_INIT_RESOURCE(zephyrix_icons);
    // The entry is installed as <application id>.desktop.
    QGuiApplication::setDesktopFileName(kApplicationId);
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512})
        icon.addFile(QStringLiteral(":/zephyrix/icons/zephyrix-%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
}
