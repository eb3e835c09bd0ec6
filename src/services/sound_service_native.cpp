/*
 * Turns each effect and each volume change into a named host action with one parameter, sent
 * without waiting for the outcome.
 */
#include "sound_service_native.h"

#include "native_actions.h"

namespace {

void playSound(const QString& sound, bool clickOnFailure)
{
    HostChannel::ReplyHandler onReply;
    if (clickOnFailure) {
        // The handler captures nothing, so it holds no reference that could dangle however late
        // the reply comes. Without clickOnFailure it stays empty and a failed effect is simply not
        // heard.
        onReply = [](const HostReply& reply) {
            if (!reply.ok)
                playPlatformClickSound();
        };
    }
    invokeNativeAction(QStringLiteral("playSound"), QVariantMap{{QStringLiteral("sound"), sound}}, std::move(onReply));
}

}  // namespace

void playShootSound() { playSound(QStringLiteral("shoot"), false); }
void playPopSound() { playSound(QStringLiteral("pop"), true); }
void playGoldenSound() { playSound(QStringLiteral("golden"), false); }
void playBombSound() { playSound(QStringLiteral("bomb"), true); }
void playFreezeSound() { playSound(QStringLiteral("freeze"), false); }
void playVictorySound() { playSound(QStringLiteral("victory"), false); }

void sendEffectsVolume(int percent)
{
    invokeNativeAction(QStringLiteral("setVolume"), QVariantMap{{QStringLiteral("volume"), percent}});
}
