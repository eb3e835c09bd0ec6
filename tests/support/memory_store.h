/*
 * Keeps preferences in a public map, so a test can seed or inspect them without a file. The typed
 * setters meet in one private write, which stores the value, counts it and then reports success
 * through postCompletion. The getters read the same map and yield a value just when the stored
 * type matches.
 */
#pragma once

#include "preference_store.h"

#include <QMap>
#include <QVariant>

// A progress store in memory: every write lands at once and is counted.
class MemoryStore final : public PreferenceStore {
public:
    std::optional<qint64> getInt(const QString& key) const override
    {
        const QVariant v = values.value(key);
        // The type must match exactly: a value seeded as a plain int has type Int, not LongLong,
        // and reads as absent. A missing key gives an invalid QVariant and ends the same way.
        return v.typeId() == QMetaType::LongLong ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
    }
    std::optional<QString> getString(const QString& key) const override
    {
        const QVariant v = values.value(key);
        return v.typeId() == QMetaType::QString ? std::optional<QString>(v.toString()) : std::nullopt;
    }
    std::optional<QStringList> getStringList(const QString& key) const override
    {
        const QVariant v = values.value(key);
        return v.typeId() == QMetaType::QStringList ? std::optional<QStringList>(v.toStringList()) : std::nullopt;
    }

    void setInt(const QString& key, qint64 value, QObject* context = nullptr, Done done = {}) override
    {
        write(key, QVariant::fromValue(value), context, std::move(done));
    }
    void setString(const QString& key, const QString& value, QObject* context = nullptr, Done done = {}) override
    {
        write(key, value, context, std::move(done));
    }
    void setStringList(const QString& key, const QStringList& value, QObject* context = nullptr,
                       Done done = {}) override
    {
        write(key, value, context, std::move(done));
    }

    QMap<QString, QVariant> values;
    // Rises also when a write repeats the stored value; editing values directly leaves it alone.
    int writes = 0;

private:
    void write(const QString& key, const QVariant& value, QObject* context, Done done)
    {
        values[key] = value;
        ++writes;
        postCompletion(context, std::move(done), true);
    }
};
