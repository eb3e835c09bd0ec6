#include "file_preference_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcPreferences, "zephyrix.preferences")

FilePreferenceStore::FilePreferenceStore(QString filePath, QObject* parent)
    : QObject(parent), _filePath(std::move(filePath))
{
    load();
    _writer = std::thread([this] { writerLoop(); });
}

FilePreferenceStore::~FilePreferenceStore()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _writer.join();
}

QString FilePreferenceStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/preferences.json");
}

void FilePreferenceStore::load()
{
    QFile file(_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        setAside(file.errorString());
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        file.close();
        setAside(file.errorString());
        return;
    }
    file.close();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        setAside(error.errorString());
        return;
    }
    if (!document.isObject()) {
        setAside(QStringLiteral("not a JSON object"));
        return;
    }
    _values = document.object();
}

void FilePreferenceStore::setAside(const QString& reason)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = _filePath + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = _filePath + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(_filePath, target)) {
        _setAsidePath = target;
        qCWarning(lcPreferences).noquote() << "Progress file" << _filePath << "could not be read (" + reason
                                           << "); kept it as" << target << "and started from defaults";
    } else {
        _writable = false;
        qCWarning(lcPreferences).noquote() << "Progress file" << _filePath << "could not be read (" + reason
                                           << ") nor moved aside; progress will not be saved this session";
    }
}

std::optional<qint64> FilePreferenceStore::getInt(const QString& key) const
{
    const QJsonValue value = _values.value(key);
    const QVariant variant = value.toVariant();
    if (variant.typeId() != QMetaType::LongLong && variant.typeId() != QMetaType::Int)
        return std::nullopt;
    return variant.toLongLong();
}

std::optional<QString> FilePreferenceStore::getString(const QString& key) const
{
    const QJsonValue value = _values.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<QStringList> FilePreferenceStore::getStringList(const QString& key) const
{
    const QJsonValue value = _values.value(key);
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        list.append(element.toString());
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
    const quint64 generation = ++_generation;
    if (done && context)
        _waiters.push_back({generation, context, std::move(done)});
    QByteArray bytes = QJsonDocument(_values).toJson(QJsonDocument::Indented);
    {
        std::lock_guard lock(_mutex);
        _pendingBytes = std::move(bytes);
        _pendingGeneration = generation;
    }
    _wake.notify_one();
}

void FilePreferenceStore::flush()
{
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return !_pendingBytes && !_busy; });
}

// Writes the newest snapshot each time it wakes; older snapshots that were
// replaced before their turn are simply skipped.
void FilePreferenceStore::writerLoop()
{
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _pendingBytes || _stopping; });
        if (!_pendingBytes) {
            _idle.notify_all();
            return;
        }
        const QByteArray bytes = std::move(*_pendingBytes);
        const quint64 generation = _pendingGeneration;
        _pendingBytes.reset();
        _busy = true;
        lock.unlock();

        bool ok = QDir().mkpath(QFileInfo(_filePath).absolutePath());
        if (ok) {
            QSaveFile file(_filePath);
            ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
        }
        QMetaObject::invokeMethod(this, [this, generation, ok] { onWritten(generation, ok); }, Qt::QueuedConnection);

        lock.lock();
        _busy = false;
        _idle.notify_all();
    }
}

void FilePreferenceStore::onWritten(quint64 generation, bool ok)
{
    std::vector<Waiter> finished;
    auto it = _waiters.begin();
    while (it != _waiters.end() && it->generation <= generation) {
        finished.push_back(std::move(*it));
        ++it;
    }
    _waiters.erase(_waiters.begin(), it);
    for (Waiter& waiter : finished) {
        if (waiter.context)
            waiter.done(ok);
    }
}
