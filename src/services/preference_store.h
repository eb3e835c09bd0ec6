#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Key-value store for the player's progress: 64-bit ints, strings and string
// lists by key. Reads answer from memory. Writes update memory at once and
// reach lasting storage later; their completion callback runs afterwards on
// the thread of `context` (never inside the call), and is dropped when
// `context` has been destroyed by then.
class PreferenceStore {
public:
    using Done = std::function<void(bool ok)>;

    virtual ~PreferenceStore() = default;

    // Each getter answers nothing when the key is absent or holds another type.
    virtual std::optional<qint64> getInt(const QString& key) const = 0;
    virtual std::optional<QString> getString(const QString& key) const = 0;
    virtual std::optional<QStringList> getStringList(const QString& key) const = 0;

    virtual void setInt(const QString& key, qint64 value, QObject* context = nullptr, Done done = {}) = 0;
    virtual void setString(const QString& key, const QString& value, QObject* context = nullptr, Done done = {}) = 0;
    virtual void setStringList(const QString& key, const QStringList& value, QObject* context = nullptr,
                               Done done = {}) = 0;
};

// Runs `done(ok)` on the next turn of `context`'s event loop, unless `context`
// is gone by then.
void postCompletion(QObject* context, PreferenceStore::Done done, bool ok);
