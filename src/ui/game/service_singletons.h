#pragma once

#include "social_service.h"
#include "sound_service.h"

#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// The sound and social services live for the whole process, whichever engine
// shows them; the screens reach the one shared instance of each.
struct SoundSingleton {
    Q_GADGET
    QML_FOREIGN(SoundService)
    QML_NAMED_ELEMENT(Sound)
    QML_SINGLETON
public:
    static SoundService* create(QQmlEngine*, QJSEngine*)
    {
        QQmlEngine::setObjectOwnership(&SoundService::instance(), QQmlEngine::CppOwnership);
        return &SoundService::instance();
    }
};

struct SocialSingleton {
    Q_GADGET
    QML_FOREIGN(SocialService)
    QML_NAMED_ELEMENT(Social)
    QML_SINGLETON
public:
    static SocialService* create(QQmlEngine*, QJSEngine*)
    {
        QQmlEngine::setObjectOwnership(&SocialService::instance(), QQmlEngine::CppOwnership);
        return &SocialService::instance();
    }
};
