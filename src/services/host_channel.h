#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

// What the host answered to one method call: a value, or an error text.
struct HostReply {
    bool ok = false;
    QVariant value;
    QString error;
};

// The message channel to the application hosting the game. A call is a method
// name plus an optional map with text keys; the reply arrives later on the
// user-interface thread, never inside invokeMethod.
class HostChannel {
public:
    using ReplyHandler = std::function<void(const HostReply&)>;

    virtual ~HostChannel() = default;
    virtual QString name() const = 0;
    virtual void invokeMethod(const QString& method, const std::optional<QVariantMap>& arguments,
                              ReplyHandler onReply = {}) = 0;
};

// Prefix of every channel name the game opens.
inline const QString kApplicationId = QStringLiteral("com.quillmoth.zephyrix");
