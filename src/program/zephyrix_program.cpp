#include "zephyrix_program.h"

#include "ad_service.h"
#include "already_running.h"
#include "desktop_host_setup.h"
#include "desktop_identity.h"
#include "file_preference_store.h"
#include "game_fonts.h"
#include "game_services.h"
#include "quit_on_signals.h"
#include "scene_backend.h"
#include "sdl_pad_source.h"
#include "single_copy_guard.h"
#include "window_front.h"
#include "zephyrix_app.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(ZephyrixPlugin)

int runZephyrix(int& argc, char** argv, const std::function<void(QQmlApplicationEngine&)>& loaded)
{
    // Developer notices keep their exact wording on the debug log.
    qSetMessagePattern(QStringLiteral("%{message}"));
    // The toolkit's binding to the platform comes first.
    QGuiApplication app(argc, argv);
    setUpZephyrixApplication(app);
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEPHYRIX_VERSION));
    setUpGameFonts();
    applyDesktopIdentity(app);

    // One running copy per progress file: a second start shows the first
    // copy's window instead, before it could read or write any progress.
    SingleCopyGuard guard(FilePreferenceStore::defaultFilePath());
    if (guard.claim() == SingleCopyGuard::Claim::alreadyRunning)
        return reportAlreadyRunning(guard.askRunningCopyToShow(4000));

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
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&store] { store.flush(); });
    // Logging out, `kill` and Ctrl+C end the game like closing its window.
    QuitOnSignals quitOnSignals;

    // Sounds, sharing and links are answered by the program itself; the host
    // outlives the screens that send to it.
    DesktopHostSetup desktopHost;

    // Before any window: a machine whose OpenGL runs on the CPU draws the
    // screens with Qt Quick's software renderer instead.
    useSceneBackendForMachine();

    SdlPadSource pad;
    QQmlApplicationEngine engine;
    auto* services = new GameServices(&store, &engine);
    services->usePadSource(pad);
    // What happens to the progress file is told in the game's message bar.
    QObject::connect(&store, &FilePreferenceStore::playerNotice, services, &GameServices::showPlayerMessage);
    QObject::connect(&guard, &SingleCopyGuard::showRequested, &engine, [&engine] { bringToFront(engine); });
    QObject::connect(&desktopHost.host(), &DesktopHost::messageRequested, services,
                     &GameServices::showPlayerMessage);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
                     Qt::QueuedConnection);
    engine.load(zephyrixMainQml());
    if (loaded)
        loaded(engine);
    return app.exec();
}
