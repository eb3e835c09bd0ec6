#include "zephyrix_app.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQuickStyle>

void setUpZephyrixApplication(QGuiApplication&)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quillmoth"));
    QCoreApplication::setApplicationName(QStringLiteral("Zephyrix"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Zephyrix"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));
}

QUrl zephyrixMainQml()
{
    return QUrl(QStringLiteral("qrc:/qt-project.org/imports/Zephyrix/Main.qml"));
}
