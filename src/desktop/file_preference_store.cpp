/*
 * Keeps the records in memory and passes changes to a writer thread in numbered snapshots. A set
 * call changes _values and _turnChanges, and the first of a turn queues handOverTurn, which gives
 * the writer all of them under the next generation number. The writer's reports come back through
 * _reports and takeReports to onWritten, which tells the player and calls the waiters of the
 * generations tried. The two threads meet in _reports; the other fields are used on this object's
 * thread.
 */
#include "file_preference_store.h"

#include "preference_writer.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QMetaMethod>
#include <QStandardPaths>

FilePreferenceStore::FilePreferenceStore(QString filePath, QObject* parent)
    : FilePreferenceStore(std::move(filePath), SaveFaultHook{}, parent)
{
}

FilePreferenceStore::FilePreferenceStore(QString filePath, SaveFaultHook faultHook, QObject* parent)
    : QObject(parent), _filePath(std::move(filePath))
{
    LoadedProgress loaded = loadProgressFile(_filePath);
    _values = std::move(loaded.values);
    _setAsidePath = loaded.setAsidePath;
    _writable = loaded.writable;
    noticeLoadResult();
    // Reports arrive on the writer thread and are handled on this object's.
    // They cross over in _reports, under a lock both threads take; the queued
    // call carries nothing, because what Qt's event queue carries is
    // synchronised by locks a thread checker cannot see.
    auto reporter = [this](const WriteReport& report) {
        {
            std::lock_guard lock(_reportsMutex);
            _reports.push_back(report);
        }
        QMetaObject::invokeMethod(this, "takeReports", Qt::QueuedConnection);
    };
    // Comes last because the writer's thread may call the reporter from now on. It starts from the
    // loaded _values, so later snapshots need to carry only what changed.
    _writer = std::make_unique<PreferenceWriter>(_filePath, _values, std::move(reporter), std::move(faultHook));
}

FilePreferenceStore::~FilePreferenceStore()
{
    handOverTurn();
    // Joins the thread while _reports and its mutex still exist. Reports of this last save are no
    // longer handled, so its waiters are not called.
    _writer.reset();
}

QString FilePreferenceStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/preferences.json");
}

void FilePreferenceStore::noticeLoadResult()
{
    if (!_setAsidePath.isEmpty()) {
        tell(QStringLiteral("Your saved progress could not be read, so the game started fresh. "
                            "The old file is kept as %1.")
                 .arg(QFileInfo(_setAsidePath).fileName()));
    } else if (!_writable) {
        tell(QStringLiteral("⚠️ Your saved progress could not be read or set aside, so the game started fresh "
                            "and cannot save this time. %1 is left as it was.")
                 .arg(QFileInfo(_filePath).fileName()));
    }
}

std::optional<qint64> FilePreferenceStore::getInt(const QString& key) const
{
    const QJsonValue value = _values.value(key);
    // A whole number such as 12 arrives as a 64-bit integer and 12.5 as a double, which is
    // skipped.
    const QVariant variant = value.toVariant();
    if (variant.typeId() != QMetaType::LongLong && variant.typeId() != QMetaType::Int) {
        // An undefined value only means the key is absent; any other mismatch is a record to copy
        // before the next save.
        _readSkippedRecords = _readSkippedRecords || !value.isUndefined();
        return std::nullopt;
    }
    return variant.toLongLong();
}

std::optional<QString> FilePreferenceStore::getString(const QString& key) const
{
    const QJsonValue value = _values.value(key);
    if (!value.isString()) {
        _readSkippedRecords = _readSkippedRecords || !value.isUndefined();
        return std::nullopt;
    }
    return value.toString();
}

std::optional<QStringList> FilePreferenceStore::getStringList(const QString& key) const
{
    const QJsonValue value = _values.value(key);
    if (!value.isArray()) {
        _readSkippedRecords = _readSkippedRecords || !value.isUndefined();
        return std::nullopt;
    }
    QStringList list;
    // From ["a", 5, "b"] the caller gets a and b. An array without texts gives an empty list, not
    // an absent one.
    for (const QJsonValue& element : value.toArray()) {
        if (element.isString())
            list.append(element.toString());
        else
            _readSkippedRecords = true;
    }
    return list;
}

void FilePreferenceStore::setInt(const QString& key, qint64 value, QObject* context, Done done)
{
    store(key, QJsonValue(value), context, std::move(done));
}

void FilePreferenceStore::setString(const QString& key, const QString& value, QObject* context, Done done)
{
    store(key, QJsonValue(value), context, std::move(done));
}

void FilePreferenceStore::setStringList(const QString& key, const QStringList& value, QObject* context, Done done)
{
    store(key, QJsonValue(QJsonArray::fromStringList(value)), context, std::move(done));
}

void FilePreferenceStore::store(const QString& key, const QJsonValue& value, QObject* context, Done done)
{
    _values.insert(key, value);
    if (!_writable) {
        postCompletion(context, std::move(done), false);
        return;
    }
    _turnChanges.insert(key, value);
    // handOverTurn raises _generation by one, so with 4 handed over, writes of this turn wait for
    // 5. Without a context, done is dropped.
    if (done && context)
        _waiters.push_back({_generation + 1, context, std::move(done)});
    if (!_handOverPosted) {
        _handOverPosted = true;
        QMetaObject::invokeMethod(this, &FilePreferenceStore::handOverTurn, Qt::QueuedConnection);
    }
}

// Hands the writes of this turn to the writer as one snapshot.
void FilePreferenceStore::handOverTurn()
{
    _handOverPosted = false;
    // flush may have taken the changes before the queued call arrives; no generation number is
    // used up then.
    if (_turnChanges.isEmpty())
        return;
    // Asked for once in the store's life: the writer remembers the request until a copy works.
    const bool keepCopyFirst = _readSkippedRecords && !_copyRequested;
    _copyRequested = _copyRequested || keepCopyFirst;
    _writer->hand(_turnChanges, ++_generation, keepCopyFirst);
    _turnChanges = QJsonObject();
}

void FilePreferenceStore::flush()
{
    handOverTurn();
    // Returns after the try, whether it worked or not. The done calls and notices still need the
    // event loop.
    _writer->waitUntilTried();
}

void FilePreferenceStore::takeReports()
{
    std::vector<WriteReport> reports;
    {
        std::lock_guard lock(_reportsMutex);
        reports.swap(_reports);
    }
    for (const WriteReport& report : reports)
        onWritten(report);
}

void FilePreferenceStore::onWritten(const WriteReport& report)
{
    if (!report.keptCopyPath.isEmpty()) {
        tell(QStringLiteral("Part of your saved progress could not be read. A copy of the old file is kept as %1.")
                 .arg(QFileInfo(report.keptCopyPath).fileName()));
    }
    // Told once per outage: a save that works again ends it, and the next
    // failure is a new outage the player hears of like the first.
    if (report.ok)
        _toldCannotSave = false;
    if (report.failure && !_toldCannotSave) {
        _toldCannotSave = true;
        tell(cannotSaveNotice(*report.failure));
    }
    std::vector<Waiter> finished;
    auto it = _waiters.begin();
    // Waiters are added in rising generation order, so the finished ones are at the front: of 3,
    // 3, 4 a report for 3 takes two. They are moved out first because a done call may write again
    // and add to _waiters.
    while (it != _waiters.end() && it->generation <= report.generation) {
        finished.push_back(std::move(*it));
        ++it;
    }
    _waiters.erase(_waiters.begin(), it);
    // A failed try finishes its waiters with false, and a later retry that works does not call
    // them again.
    for (Waiter& waiter : finished) {
        if (waiter.context)
            waiter.done(report.ok);
    }
}

void FilePreferenceStore::tell(const QString& text)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&FilePreferenceStore::playerNotice)))
        emit playerNotice(text);
    else
        _heldNotices.append(text);
}

void FilePreferenceStore::connectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&FilePreferenceStore::playerNotice) && !_heldNotices.isEmpty())
        QMetaObject::invokeMethod(this, &FilePreferenceStore::releaseHeldNotices, Qt::QueuedConnection);
}

void FilePreferenceStore::releaseHeldNotices()
{
    // Emptied first because tell puts a note back when the connection has gone meanwhile.
    const QStringList held = std::exchange(_heldNotices, {});
    for (const QString& text : held)
        tell(text);
}
