/*
 * Logs each call at once and posts a canned reply through a zero-delay timer, so the answer never
 * arrives inside invokeMethod and needs a running event loop.
 */
#include "support/recording_host.h"

#include "native_actions.h"

#include <QTimer>

QString RecordingHost::name() const
{
    return nativeActionsChannelName();
}

void RecordingHost::invokeMethod(const QString& method, const std::optional<QVariantMap>& arguments,
                                 ReplyHandler onReply)
{
    calls.append({method, arguments});
    HostReply reply;
    switch (_answer) {
    case Answer::ok:
        reply.ok = true;
        break;
    case Answer::error:
        reply.error = _errorText;
        break;
    case Answer::unhandled:
        reply.error = QStringLiteral("No implementation found for method ") + method;
        break;
    }
    // The reply is copied into the lambda, but this is held as a pointer, so the host must outlive
    // its pending replies.
    QTimer::singleShot(0, [this, reply, onReply = std::move(onReply)] {
        ++repliesSent;
        if (onReply)
            onReply(reply);
    });
}
