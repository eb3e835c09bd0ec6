/*
 * Turns the player's social requests into calls on the native actions channel. Every request
 * passes through invoke, which first asks isRepeat whether it merely doubles the last one sent,
 * then sends it and logs a failed reply. The repeat check rests on the clock and the remembered
 * last request, which change together in setClock.
 */
#include "social_service.h"

#include "native_actions.h"

#include <QElapsedTimer>

#include <memory>

Q_LOGGING_CATEGORY(lcSocial, "zephyrix.social")

namespace {

// A second click this soon after the first is the same wish, not a new one:
// a double click opens its link once.
constexpr qint64 kRepeatWindowMs = 500;

std::function<qint64()> systemClock()
{
    // The returned closure owns the timer, keeping it alive after this function returns.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started] { return started->elapsed(); };
}

}  // namespace

SocialService::SocialService() : _clock(systemClock()) {}

SocialService& SocialService::instance()
{
    static SocialService* service = new SocialService;  // lives until the process ends
    return *service;
}

void SocialService::shareScore(qint64 score)
{
    invoke(QStringLiteral("shareScore"), QVariantMap{{QStringLiteral("score"), score}});
}

void SocialService::sendFeedback() { invoke(QStringLiteral("sendFeedback"), std::nullopt); }
void SocialService::openMoreGames() { invoke(QStringLiteral("openMoreGames"), std::nullopt); }
void SocialService::rateApp() { invoke(QStringLiteral("rateApp"), std::nullopt); }

void SocialService::setClock(std::function<qint64()> clock)
{
    _clock = clock ? std::move(clock) : systemClock();
    // Times from two clocks cannot be compared, so the next request always goes out.
    _lastSentAt.reset();
}

bool SocialService::isRepeat(const QString& method, const std::optional<QVariantMap>& arguments)
{
    const qint64 now = _clock();
    // A repeat leaves the stored time alone: after a send at 0 ms, one at 300 is dropped and one
    // at 600 goes out. A different score is not a repeat.
    if (_lastSentAt && now - *_lastSentAt < kRepeatWindowMs && method == _lastMethod && arguments == _lastArguments)
        return true;
    _lastMethod = method;
    _lastArguments = arguments;
    _lastSentAt = now;
    return false;
}

void SocialService::invoke(const QString& method, const std::optional<QVariantMap>& arguments)
{
    if (isRepeat(method, arguments))
        return;
    invokeNativeAction(method, arguments, [method](const HostReply& reply) {
        if (!reply.ok)
            qCDebug(lcSocial).noquote() << QStringLiteral("Error invoking ") + method + QStringLiteral(": ") +
                                                   sanitizedHostError(reply.error);
    });
}
