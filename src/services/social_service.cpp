#include "social_service.h"

#include "native_actions.h"

Q_LOGGING_CATEGORY(lcSocial, "zephyrix.social")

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

void SocialService::invoke(const QString& method, const std::optional<QVariantMap>& arguments)
{
    invokeNativeAction(method, arguments, [method](const HostReply& reply) {
        if (!reply.ok)
            qCDebug(lcSocial).noquote() << QStringLiteral("Error invoking ") + method + QStringLiteral(": ") +
                                                   sanitizedHostError(reply.error);
    });
}
