/*
 * Keeps one GameServices per QML engine as its direct child, so lookups need no global and the
 * object is destroyed with the engine.
 */
#include "game_services.h"

#include <QQmlEngine>

GameServices::GameServices(PreferenceStore* store, QQmlEngine* engine) : QObject(engine), _store(store)
{
}

GameServices* GameServices::of(QQmlEngine* engine)
{
    if (!engine)
        return nullptr;
    if (auto* services = engine->findChild<GameServices*>(QString(), Qt::FindDirectChildrenOnly))
        return services;
    // Made without a store; later lookups find this same child.
    return new GameServices(nullptr, engine);
}

GameServices* GameServices::create(QQmlEngine* engine, QJSEngine*)
{
    GameServices* services = of(engine);
    QQmlEngine::setObjectOwnership(services, QQmlEngine::CppOwnership);
    return services;
}

void GameServices::showPlayerMessage(const QString& text)
{
    emit playerMessageRequested(text);
}
