#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <optional>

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

    // Milliseconds on a steady clock, read to tell a repeated request; an
    // empty clock means the system's. Setting a clock forgets the requests
    // timed by the one before.
    void setClock(std::function<qint64()> clock);

private:
    SocialService();
    void invoke(const QString& method, const std::optional<QVariantMap>& arguments);
    // True for the same request as the last one sent, less than the repeat
    // window after it; otherwise this request counts as the last one sent.
    bool isRepeat(const QString& method, const std::optional<QVariantMap>& arguments);

    std::function<qint64()> _clock;
    QString _lastMethod;
    std::optional<QVariantMap> _lastArguments;
    std::optional<qint64> _lastSentAt;
};
