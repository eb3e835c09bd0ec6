#include "ui/zephyrix_app.h"

#include "services/social_service.h"
#include "services/sound_service.h"
#include "ui/game_screen.h"
#include "ui/game_state_view.h"
#include "ui/window_placement.h"

#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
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

    qmlRegisterType<GameScreen>("Zephyrix", 1, 0, "GameScreen");
    qmlRegisterUncreatableType<GameStateView>("Zephyrix", 1, 0, "GameStateView",
                                              QStringLiteral("Read from a GameScreen"));
    qmlRegisterSingletonType<WindowPlacementService>(
        "Zephyrix", 1, 0, "WindowPlacement",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new WindowPlacementService; });
    // The services live for the whole process, whichever engine shows them.
    qmlRegisterSingletonType<SoundService>("Zephyrix", 1, 0, "Sound", [](QQmlEngine*, QJSEngine*) -> QObject* {
        QQmlEngine::setObjectOwnership(&SoundService::instance(), QQmlEngine::CppOwnership);
        return &SoundService::instance();
    });
    qmlRegisterSingletonType<SocialService>("Zephyrix", 1, 0, "Social", [](QQmlEngine*, QJSEngine*) -> QObject* {
        QQmlEngine::setObjectOwnership(&SocialService::instance(), QQmlEngine::CppOwnership);
        return &SocialService::instance();
    });
}

QUrl zephyrixMainQml()
{
    return QUrl(QStringLiteral("qrc:/zephyrix/qml/Main.qml"));
}
