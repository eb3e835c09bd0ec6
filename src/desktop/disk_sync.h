#pragma once

#include <QFileDevice>
#include <QString>

// Asks the system to put an open file's bytes on the disk itself (fsync on
// POSIX, FlushFileBuffers on Windows), so the rename that follows can never
// expose a file whose contents are still in flight. On failure `reason` says
// why in the system's words.
bool syncFileToDisk(QFileDevice& file, QString& reason);

// Makes a rename inside `folder` last through a power cut where the system
// needs telling (POSIX: the folder itself is synced). Best effort: a folder
// that cannot be synced still holds a whole file, old or new.
void syncFolderToDisk(const QString& folder);
