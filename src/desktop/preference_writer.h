#pragma once

#include "save_failure.h"

#include <QJsonObject>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

// What one attempt to save the progress file came to.
struct WriteReport {
    quint64 generation = 0;  // every change handed over up to this one was in the attempt
    bool ok = false;
    std::optional<SaveFailure> failure;
    QString keptCopyPath;  // set when a copy of the old file was kept aside just now
};

// Keeps the progress file in step with the changes handed to it, on a thread
// of its own, so serialising and writing never cost a frame. It holds its own
// copy of every record, applies each batch of changes to it and saves the
// whole file. A failed save keeps the old file and is tried again with the
// newest records: at once when new changes arrive, otherwise after a pause
// that grows from one second to half a minute.
class PreferenceWriter {
public:
    using Reporter = std::function<void(const WriteReport&)>;  // runs on the writer thread

    PreferenceWriter(QString filePath, QJsonObject records, Reporter reporter, SaveFaultHook faultHook = {});
    // Saves what was handed over and is not on disk yet (one last try when
    // the previous one failed), then stops.
    ~PreferenceWriter();

    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    // Queues `changes` (newer values win) as of `generation`. With
    // `keepCopyFirst` a copy of the file on disk is kept aside before the
    // next save overwrites it.
    void hand(const QJsonObject& changes, quint64 generation, bool keepCopyFirst);

    // Blocks until everything handed over has been tried at least once.
    void waitUntilTried();

private:
    using Clock = std::chrono::steady_clock;
    struct Batch {
        QJsonObject changes;
        quint64 generation = 0;
        bool keepCopyFirst = false;
    };

    void run();
    bool waitForWork(std::unique_lock<std::mutex>& lock);
    WriteReport attempt(const Batch& batch);
    void logFailure(const SaveFailure& failure);

    const QString _filePath;
    const Reporter _reporter;
    const SaveFaultHook _faultHook;

    // Writer thread only.
    QJsonObject _records;
    quint64 _appliedUpTo = 0;
    bool _copyPending = false;
    bool _failing = false;
    std::set<std::pair<int, int>> _loggedKinds;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _tried;
    Batch _handed;  // guarded by _mutex, like the fields below
    bool _hasHanded = false;
    bool _busy = false;
    bool _unsaved = false;
    bool _stopping = false;
    Clock::time_point _retryAt;
    Clock::duration _retryPause;
    std::thread _thread;
};
