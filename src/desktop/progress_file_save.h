#pragma once

#include "save_failure.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Replaces the file at `filePath` with `bytes` as one whole: a new file beside
// it is written, flushed and synced, then renamed over the old one, and each
// step is checked. On any failure the old file stays as it was and the new
// one is removed. `hook` may fail any step on purpose.
std::optional<SaveFailure> saveWholeFile(const QString& filePath, const QByteArray& bytes,
                                         const SaveFaultHook& hook = {});

struct KeptCopy {
    QString path;  // where the copy went; empty when there was no file to copy
    std::optional<SaveFailure> failure;
};

// Copies the file at `filePath` aside (see asidePathFor) before it is
// overwritten, so records the game could not read are never lost.
KeptCopy keepCopyAside(const QString& filePath, const SaveFaultHook& hook = {});
