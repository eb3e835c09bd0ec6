#pragma once

#include "preference_store.h"

#include <QByteArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcPreferences)

// The player's progress as one JSON object in a file. The file is read once
// when the store is opened; every write stores a full snapshot atomically
// (QSaveFile) on a writer thread of its own, so no frame waits for the disk.
// Snapshots are written in the order they were taken, so the newest value of
// a key always wins, and the destructor waits for the last one.
//
// A file that cannot be read or parsed is never overwritten: it is renamed
// aside and the store starts empty; when even that fails the store only reads.
class FilePreferenceStore final : public QObject, public PreferenceStore {
    Q_OBJECT
public:
    explicit FilePreferenceStore(QString filePath, QObject* parent = nullptr);
    ~FilePreferenceStore() override;

    // preferences.json in the user's app-data folder.
    static QString defaultFilePath();

    QString filePath() const { return _filePath; }
    // Where an unreadable file was moved, or empty when none was.
    QString setAsidePath() const { return _setAsidePath; }
    bool isWritable() const { return _writable; }

    // Blocks until every write started so far has reached the disk.
    void flush();

    std::optional<qint64> getInt(const QString& key) const override;
    std::optional<QString> getString(const QString& key) const override;
    std::optional<QStringList> getStringList(const QString& key) const override;

    void setInt(const QString& key, qint64 value, QObject* context = nullptr, Done done = {}) override;
    void setString(const QString& key, const QString& value, QObject* context = nullptr, Done done = {}) override;
    void setStringList(const QString& key, const QStringList& value, QObject* context = nullptr,
                       Done done = {}) override;

private:
    struct Waiter {
        quint64 generation;
        QPointer<QObject> context;
        Done done;
    };

    void load();
    void setAside(const QString& reason);
    void store(const QString& key, const QJsonValue& value, QObject* context, Done done);
    void writerLoop();
    void onWritten(quint64 generation, bool ok);

    QString _filePath;
    QString _setAsidePath;
    bool _writable = true;
    QJsonObject _values;  // UI thread only
    quint64 _generation = 0;  // UI thread only
    std::vector<Waiter> _waiters;  // UI thread only

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::optional<QByteArray> _pendingBytes;
    quint64 _pendingGeneration = 0;
    bool _busy = false;
    bool _stopping = false;
    std::thread _writer;
};
