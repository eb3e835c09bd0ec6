#pragma once

#include <QLoggingCategory>
#include <QObject>

Q_DECLARE_LOGGING_CATEGORY(lcSocial)

// Share, feedback, more games and rating requests to the host. Each is sent at
// once and not awaited; a failure only writes one line to the debug log.
class SocialService : public QObject {
    Q_OBJECT
public:
    static SocialService& instance();

    Q_INVOKABLE void shareScore(qint64 score);
    Q_INVOKABLE void sendFeedback();
    Q_INVOKABLE void openMoreGames();
    Q_INVOKABLE void rateApp();

private:
    SocialService() = default;
    void invoke(const QString& method, const std::optional<QVariantMap>& arguments);
};
