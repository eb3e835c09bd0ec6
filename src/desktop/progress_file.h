#pragma once

#include <QJsonObject>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcPreferences)

// The game writes a few kilobytes of progress; a file far larger than that
// was not written by it and is not read (reading it would freeze the start).
inline constexpr qint64 kMaxProgressFileBytes = 1024 * 1024;

// A free name beside `filePath` for keeping the file aside:
// <file>.unreadable-<UTC time>, with a number added when that is taken.
QString asidePathFor(const QString& filePath);

struct LoadedProgress {
    QJsonObject values;
    QString setAsidePath;  // where an unreadable file was moved, or empty
    bool writable = true;  // false when an unreadable file could not be moved
};

// Reads the progress file. A file that cannot be read, parsed or is too large,
// or anything but a regular file (a FIFO, a device, a folder), is never
// opened or overwritten: it is renamed aside (one log line) and the values
// start empty; when even that fails the result is not writable.
LoadedProgress loadProgressFile(const QString& filePath);
