#include "game/game_state.h"
#include "services/ad_service.h"
#include "services/file_preference_store.h"

#include <QCoreApplication>
#include <QTimer>

// Until the window exists the program opens the player's progress, reports
// it and exits.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quillmoth"));
    QCoreApplication::setApplicationName(QStringLiteral("Zephyrix"));

    FilePreferenceStore store(FilePreferenceStore::defaultFilePath());
    AdService::instance().initialize([&store, &app] {
        auto* state = new GameState(&store, nullptr, &app);
        QObject::connect(state, &GameState::changed, &app, [state] {
            qInfo("Zephyrix: best %lld, coins %lld, stage %d unlocked", static_cast<long long>(state->highScore),
                  static_cast<long long>(state->totalCoins), state->unlockedStage);
            QCoreApplication::quit();
        });
    });
    return app.exec();
}
