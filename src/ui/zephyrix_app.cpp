/*
 * Sets the application-wide names, locale, font and Quick Controls style, and supplies the address
 * of the root QML document in the resources. The style has to be chosen before any QML that
 * imports Qt Quick Controls is loaded.
 */
#include "zephyrix_app.h"

#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QQuickStyle>

void setUpZephyrixApplication(QGuiApplication& app)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quillmoth"));
    QCoreApplication::setApplicationName(QStringLiteral("Zephyrix"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Zephyrix"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Emoji in texts come from the colour emoji font before any other fallback.
    QFont font(QStringLiteral("Roboto"));
    font.setFamilies({QStringLiteral("Roboto"), QStringLiteral("Noto Color Emoji")});
    app.setFont(font);
    QQuickStyle::setStyle(QStringLiteral("Material"));
}

QUrl zephyrixMainQml()
{
    return QUrl(QStringLiteral("qrc:/qt-project.org/imports/Zephyrix/Main.qml"));
}
