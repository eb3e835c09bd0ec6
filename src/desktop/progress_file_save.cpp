/*
 * Replaces a file through a temporary one beside it, and can first copy the old file aside.
 * saveWholeFile() goes through making the folder, opening, writing, syncing and committing; the
 * first step to fail ends the save with a SaveFailure, and an empty result means success. The hook
 * is asked before each step and can fail it in place of the real work.
 */
#include "progress_file_save.h"

#include "disk_sync.h"
#include "progress_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The step is overwritten with the one asked about, so a hook need not fill it in. An empty
// std::function would throw when called, hence the check.
std::optional<SaveFailure> injected(const SaveFaultHook& hook, SaveStep step)
{
    if (!hook)
        return std::nullopt;
    std::optional<SaveFailure> failure = hook(step);
    if (failure)
        failure->step = step;
    return failure;
}

// Writes, flushes and syncs an open new file; QSaveFile's destructor drops it
// unless it is committed.
std::optional<SaveFailure> fillNewFile(QSaveFile& file, const QString& filePath, const QByteArray& bytes,
                                       const SaveFaultHook& hook)
{
    // cancelWriting() replaces the file's error text, so errorString() has to be read before it,
    // as the argument `reason`.
    const auto failed = [&](SaveStep step, const QString& reason) {
        file.cancelWriting();
        return std::optional(diagnoseSaveFailure(step, filePath, reason, bytes.size()));
    };
    if (auto failure = injected(hook, SaveStep::write)) {
        file.cancelWriting();
        return failure;
    }
    // A buffered write can fail only when flushed, so both are checked.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return failed(SaveStep::write, file.errorString());
    if (auto failure = injected(hook, SaveStep::sync)) {
        file.cancelWriting();
        return failure;
    }
    QString reason;
    if (!syncFileToDisk(file, reason))
        return failed(SaveStep::sync, reason);
    return std::nullopt;
}

}  // namespace

std::optional<SaveFailure> saveWholeFile(const QString& filePath, const QByteArray& bytes, const SaveFaultHook& hook)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    if (auto failure = injected(hook, SaveStep::makeFolder))
        return failure;
    if (!QDir().mkpath(folder))
        return diagnoseSaveFailure(SaveStep::makeFolder, filePath, QStringLiteral("the folder could not be made"),
                                   bytes.size());
    if (auto failure = injected(hook, SaveStep::open))
        return failure;
    QSaveFile file(filePath);
    // With the fallback, QSaveFile would write straight into the old file when it cannot make a
    // temporary one, and a failure halfway would ruin it.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return diagnoseSaveFailure(SaveStep::open, filePath, file.errorString(), bytes.size());
    if (auto failure = fillNewFile(file, filePath, bytes, hook))
        return failure;
    if (auto failure = injected(hook, SaveStep::commit)) {
        file.cancelWriting();
        return failure;
    }
    if (!file.commit())
        return diagnoseSaveFailure(SaveStep::commit, filePath, file.errorString(), bytes.size());
    // The rename is an entry in the folder, so the folder is synced after it.
    syncFolderToDisk(folder);
    return std::nullopt;
}

KeptCopy keepCopyAside(const QString& filePath, const SaveFaultHook& hook)
{
    if (auto failure = injected(hook, SaveStep::keepCopyAside))
        return {{}, failure};
    QFile file(filePath);
    if (!file.exists())
        return {};
    const QString target = asidePathFor(filePath);
    // QFile::copy() refuses to overwrite, so the target must be a free name. The copy needs as
    // much room as the file itself, hence file.size().
    if (!file.copy(target))
        return {{}, diagnoseSaveFailure(SaveStep::keepCopyAside, filePath, file.errorString(), file.size())};
    return {target, std::nullopt};
}
