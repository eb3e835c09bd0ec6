#include "services/ad_service.h"
#include "services/bundled_fonts.h"
#include "services/desktop_host_setup.h"
#include "services/desktop_identity.h"
#include "services/file_preference_store.h"
#include "ui/game_screen.h"
#include "ui/zephyrix_app.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char* argv[])
{
    // Developer notices keep their exact wording on the debug log.
    qSetMessagePattern(QStringLiteral("%{message}"));
    // The toolkit's binding to the platform comes first.
    QGuiApplication app(argc, argv);
    registerBundledFonts();
    setUpZephyrixApplication(app);
    applyDesktopIdentity(app);
    app.setFont(withEmojiFallback(app.font()));

    // The ad service is ready before the first screen.
    QEventLoop adsReady;
    bool initialised = false;
    AdService::instance().initialize([&] {
        initialised = true;
        adsReady.quit();
    });
    if (!initialised)
        adsReady.exec();

    FilePreferenceStore store(FilePreferenceStore::defaultFilePath());
    GameScreen::setPreferenceStore(&store);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&store] { store.flush(); });

    // Sounds, sharing and links are answered by the program itself; the host
    // outlives the screens that send to it.
    DesktopHostSetup desktopHost;
    QObject::connect(&desktopHost.host(), &DesktopHost::messageRequested, &app, &GameScreen::showPlayerMessage);

    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
                     Qt::QueuedConnection);
    engine.load(zephyrixMainQml());
    const int code = app.exec();
    GameScreen::setPreferenceStore(nullptr);
    return code;
}
