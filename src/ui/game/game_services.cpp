/*
 * Keeps what the screens of one QML engine share as a direct child of that engine, so C++ callers
 * and the QML singleton reach the same object through one lookup. The stored settings are read on
 * construction and written back on change. Messages for the player go out as a signal, or queue
 * until something connects to it.
 */
#include "game_services.h"

#include "gamepad.h"
#include "preference_store.h"
#include "sound_service.h"
#include "toy_shooter.h"

#include <QMetaMethod>
#include <QQmlEngine>

#include <utility>

GameServices::GameServices(PreferenceStore* store, QQmlEngine* engine) : QObject(engine), _store(store)
{
    if (store)
        SoundService::instance().useStore(store);
    _reduceMotion = store && store->getInt(kReduceMotionKey).value_or(0) != 0;
}

void GameServices::setReduceMotion(bool reduce)
{
    if (reduce == _reduceMotion)
        return;
    // Field and store both hold the new value before the signal, so a handler that reads either
    // one sees it.
    _reduceMotion = reduce;
    if (_store)
        _store->setInt(kReduceMotionKey, reduce ? 1 : 0);
    emit reduceMotionChanged();
}

GameServices::~GameServices()
{
    // The sound service is shared by the whole process and may have been given another store
    // since, so it is detached only while it still uses this one.
    if (_store && SoundService::instance().store() == _store)
        SoundService::instance().useStore(nullptr);
}

GameServices* GameServices::of(QQmlEngine* engine)
{
    if (!engine)
        return nullptr;
    if (auto* services = engine->findChild<GameServices*>(QString(), Qt::FindDirectChildrenOnly))
        return services;
    return new GameServices(nullptr, engine);
}

void GameServices::usePadSource(PadSource& source)
{
    delete _gamepad;
    _gamepad = new Gamepad(source, this);
}

GameServices* GameServices::create(QQmlEngine* engine, QJSEngine*)
{
    GameServices* services = of(engine);
    QQmlEngine::setObjectOwnership(services, QQmlEngine::CppOwnership);
    return services;
}

void GameServices::showPlayerMessage(const QString& text)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&GameServices::playerMessageRequested)))
        emit playerMessageRequested(text);
    else
        _waitingMessages.append(text);
}

// A page connects while it is being made; its message bar is there on the
// next turn.
void GameServices::connectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&GameServices::playerMessageRequested) && !_waitingMessages.isEmpty())
        QMetaObject::invokeMethod(this, &GameServices::releaseWaitingMessages, Qt::QueuedConnection);
}

void GameServices::releaseWaitingMessages()
{
    // The queue is emptied first, because showPlayerMessage appends to it again if the listener
    // has gone in the meantime.
    const QStringList waiting = std::exchange(_waitingMessages, {});
    for (const QString& text : waiting)
        showPlayerMessage(text);
}

QString GameServices::launcherEmoji()
{
    QString emoji;
    for (const ToyShooter& shooter : ToyShooter::all())
        emoji += shooter.emoji.toString();
    return emoji;
}
