#pragma once

#include "preference_store.h"
#include "preference_writer.h"
#include "progress_file.h"
#include "save_failure.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

// The player's progress as one JSON object in a file. The file is read once
// when the store is opened; writes update memory at once, and every write
// started in one turn of the event loop reaches the disk in one snapshot on
// the next turn, so a purchase or a stage clear is whole on disk or absent.
// Serialising and saving happen on a writer thread (PreferenceWriter), so no
// frame waits for the disk; the destructor waits for the last save.
//
// Nothing the player earned is lost silently: a file that cannot be read is
// renamed aside and the store starts empty (when even that fails the store
// only reads); before the first save after a read that skipped a record of
// the wrong type, a copy of the file is kept aside. Each of these, and saving
// starting to fail, is told to the player once through playerNotice.
class FilePreferenceStore final : public QObject, public PreferenceStore {
    Q_OBJECT
public:
    explicit FilePreferenceStore(QString filePath, QObject* parent = nullptr);
    // `faultHook` fails chosen save steps on purpose (see SaveFaultHook).
    FilePreferenceStore(QString filePath, SaveFaultHook faultHook, QObject* parent = nullptr);
    ~FilePreferenceStore() override;

    // preferences.json in the user's app-data folder.
    static QString defaultFilePath();

    QString filePath() const { return _filePath; }
    // Where an unreadable file was moved, or empty when none was.
    QString setAsidePath() const { return _setAsidePath; }
    bool isWritable() const { return _writable; }

    // Blocks until every write started so far has been tried on the disk.
    void flush();

    // Records of another type read as absent, and a list keeps only its texts;
    // either way the file is kept aside before it is next overwritten.
    std::optional<qint64> getInt(const QString& key) const override;
    std::optional<QString> getString(const QString& key) const override;
    std::optional<QStringList> getStringList(const QString& key) const override;

    void setInt(const QString& key, qint64 value, QObject* context = nullptr, Done done = {}) override;
    void setString(const QString& key, const QString& value, QObject* context = nullptr, Done done = {}) override;
    void setStringList(const QString& key, const QStringList& value, QObject* context = nullptr,
                       Done done = {}) override;

signals:
    // A short note for the player about their progress file. Notes that come
    // up before anything is connected (those of opening the file) wait for
    // the first connection and then arrive on the next turn.
    void playerNotice(const QString& text);

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    struct Waiter {
        quint64 generation;
        QPointer<QObject> context;
        Done done;
    };

    void noticeLoadResult();
    void store(const QString& key, const QJsonValue& value, QObject* context, Done done);
    void handOverTurn();
    // Handles the reports the writer thread left in _reports.
    Q_INVOKABLE void takeReports();
    void onWritten(const WriteReport& report);
    void tell(const QString& text);
    void releaseHeldNotices();

    QString _filePath;
    QString _setAsidePath;
    bool _writable = true;
    QJsonObject _values;
    QJsonObject _turnChanges;  // written this turn, not yet handed to the writer
    bool _handOverPosted = false;
    quint64 _generation = 0;  // of the newest snapshot handed to the writer
    std::vector<Waiter> _waiters;
    mutable bool _readSkippedRecords = false;
    bool _copyRequested = false;
    bool _toldCannotSave = false;
    QStringList _heldNotices;
    std::mutex _reportsMutex;
    std::vector<WriteReport> _reports;  // guarded by _reportsMutex
    std::unique_ptr<PreferenceWriter> _writer;
};
