/*
 * Plays the host side in tests: calls grows as soon as a method is invoked, repliesSent when the
 * posted reply runs, so the gap between them is the number of replies still pending.
 */
#pragma once

#include "host_channel.h"

#include <QList>

// A host that records every call and answers later, as told.
class RecordingHost final : public HostChannel {
public:
    enum class Answer { ok, error, unhandled };

    struct Call {
        QString method;
        std::optional<QVariantMap> arguments;
    };

    explicit RecordingHost(Answer answer = Answer::ok, QString errorText = QStringLiteral("host failed"))
        : _answer(answer), _errorText(std::move(errorText))
    {
    }

    QString name() const override;
    void invokeMethod(const QString& method, const std::optional<QVariantMap>& arguments,
                      ReplyHandler onReply) override;

    QList<Call> calls;
    // Counted before the handler runs, and also for a call that came without one.
    int repliesSent = 0;

private:
    Answer _answer;
    QString _errorText;
};
