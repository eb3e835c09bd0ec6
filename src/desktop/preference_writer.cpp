/*
 * Saves the full set of records on a thread of its own. hand merges changes into one waiting batch
 * under _mutex and wakes run, which takes the batch, lets go of the mutex and calls attempt, so a
 * slow disk does not hold up hand. Each try is reported, and a failed one is repeated after a
 * growing pause, or sooner when new changes come. Once the thread runs, it alone touches _records,
 * _appliedUpTo and _copyPending.
 */
#include "preference_writer.h"

#include "progress_file.h"
#include "progress_file_save.h"

#include <QJsonDocument>

#include <algorithm>

namespace {

constexpr std::chrono::seconds kFirstRetryPause{1};
constexpr std::chrono::seconds kLongestRetryPause{30};

}  // namespace

PreferenceWriter::PreferenceWriter(QString filePath, QJsonObject records, Reporter reporter, SaveFaultHook faultHook)
    : _filePath(std::move(filePath)),
      _reporter(std::move(reporter)),
      _faultHook(std::move(faultHook)),
      _records(std::move(records)),
      _retryPause(kFirstRetryPause)
{
    _thread = std::thread([this] { run(); });
}

PreferenceWriter::~PreferenceWriter()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void PreferenceWriter::hand(const QJsonObject& changes, quint64 generation, bool keepCopyFirst)
{
    {
        std::lock_guard lock(_mutex);
        if (_handed.changes.isEmpty()) {
            _handed.changes = changes;
        } else {
            // The newer value wins: a waiting 10 and a new 15 under one key save only 15. The
            // newest generation stands for all the merged ones.
            for (auto it = changes.begin(); it != changes.end(); ++it)
                _handed.changes.insert(it.key(), it.value());
        }
        _handed.generation = generation;
        _handed.keepCopyFirst = _handed.keepCopyFirst || keepCopyFirst;
        _hasHanded = true;
    }
    _wake.notify_one();
}

void PreferenceWriter::waitUntilTried()
{
    std::unique_lock lock(_mutex);
    _tried.wait(lock, [this] { return !_hasHanded && !_busy; });
}

void PreferenceWriter::run()
{
    std::unique_lock lock(_mutex);
    while (waitForWork(lock)) {
        const Batch batch = std::exchange(_handed, Batch{});
        _hasHanded = false;
        _busy = true;
        // Read before the try: a stop that comes during it still allows one more try if this one
        // fails.
        const bool stopping = _stopping;
        lock.unlock();

        const WriteReport report = attempt(batch);
        // Called without the mutex, and before _busy is cleared, so waitUntilTried returns only
        // after the report is delivered.
        _reporter(report);

        lock.lock();
        _busy = false;
        _unsaved = !report.ok;
        if (report.ok) {
            _retryPause = kFirstRetryPause;
        } else {
            _retryAt = Clock::now() + _retryPause;
            // The pauses in one outage are 1, 2, 4, 8, 16 and then 30 seconds.
            _retryPause = std::min<Clock::duration>(_retryPause * 2, kLongestRetryPause);
        }
        _tried.notify_all();
        if (stopping && !_hasHanded)
            break;
    }
}

// Waits for new changes, a retry that is due, or the end. False when the
// writer is stopping with nothing left to save.
bool PreferenceWriter::waitForWork(std::unique_lock<std::mutex>& lock)
{
    const auto ready = [this] { return _hasHanded || _stopping; };
    if (_unsaved)
        _wake.wait_until(lock, _retryAt, ready);
    else
        _wake.wait(lock, ready);
    // An unsaved state counts as work, so a due retry runs with an empty batch, and stopping gives
    // one last try.
    return _hasHanded || _unsaved;
}

WriteReport PreferenceWriter::attempt(const Batch& batch)
{
    for (auto it = batch.changes.begin(); it != batch.changes.end(); ++it)
        _records.insert(it.key(), it.value());
    // A retry's empty batch must not lower the number, so the larger one stays.
    _appliedUpTo = std::max(_appliedUpTo, batch.generation);
    _copyPending = _copyPending || batch.keepCopyFirst;

    WriteReport report;
    report.generation = _appliedUpTo;
    if (_copyPending) {
        const KeptCopy copy = keepCopyAside(_filePath, _faultHook);
        // Saving now would overwrite the file that holds the unread records, so the try ends here
        // and _copyPending makes the next one copy first.
        if (copy.failure) {
            report.failure = copy.failure;
            logFailure(*copy.failure);
            return report;
        }
        _copyPending = false;
        report.keptCopyPath = copy.path;
        if (!copy.path.isEmpty())
            qCWarning(lcPreferences).noquote() << "Progress file" << _filePath
                                               << "held records that could not be read; kept a copy as" << copy.path;
    }
    const QByteArray bytes = QJsonDocument(_records).toJson(QJsonDocument::Indented);
    report.failure = saveWholeFile(_filePath, bytes, _faultHook);
    report.ok = !report.failure;
    if (report.failure)
        logFailure(*report.failure);
    else if (_failing)
        qCWarning(lcPreferences).noquote() << "Progress file" << _filePath << "saved again";
    // An outage ends with a save that works; the next one is logged afresh.
    if (report.ok)
        _loggedKinds.clear();
    _failing = !report.ok;
    return report;
}

// One line for each kind of failure in an outage, however often it repeats.
void PreferenceWriter::logFailure(const SaveFailure& failure)
{
    // insert reports false for a step and problem already logged in this outage.
    if (!_loggedKinds.insert({int(failure.step), int(failure.problem)}).second)
        return;
    qCWarning(lcPreferences).noquote()
        << QStringLiteral("Progress file %1 could not be saved (%2: %3); kept the last saved file and will try again")
               .arg(_filePath, saveStepName(failure.step), failure.reason);
}
