/*
 * Finds out why a step of a save failed and puts it into words for the player.
 * diagnoseSaveFailure() judges by the state of the disk after the failure, not by an error code,
 * and packs step, problem and reason together. cannotSaveNotice() turns that into a message,
 * showing the system's reason only when neither a full disk nor a read-only place explains it.
 */
#include "save_failure.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// Room a save needs beyond its bytes: the temporary file's blocks and inode.
constexpr qint64 kSaveSlackBytes = 16 * 1024;

// The nearest folder that exists on the way up from `path`: where a folder
// still to be made would live.
QString existingFolderOf(const QString& path)
{
    // With only /home there, /home/a/b/file goes from /home/a/b to /home/a to /home. The root
    // check ends the loop where there is no parent left.
    QDir folder = QFileInfo(path).absoluteDir();
    while (!folder.exists() && !folder.isRoot())
        folder.setPath(QFileInfo(folder.absolutePath()).absolutePath());
    return folder.absolutePath();
}

SaveProblem problemAt(const QString& filePath, qint64 bytesNeeded)
{
    const QString folder = existingFolderOf(filePath);
    QStorageInfo storage(folder);
    if (storage.isValid() && storage.isReady()) {
        // Asked before the room, so a read-only filesystem that is also full counts as read-only.
        if (storage.isReadOnly())
            return SaveProblem::readOnly;
        // For 5000 bytes, anything under 5000 + 16384 = 21384 free bytes counts as full.
        if (storage.bytesAvailable() < bytesNeeded + kSaveSlackBytes)
            return SaveProblem::diskFull;
    }
    const QFileInfo file(filePath);
    // A missing file is no obstacle, but the folder must be writable because the new file is made
    // in it.
    if ((file.exists() && !file.isWritable()) || !QFileInfo(folder).isWritable())
        return SaveProblem::readOnly;
    return SaveProblem::other;
}

}  // namespace

QString saveStepName(SaveStep step)
{
    switch (step) {
    case SaveStep::keepCopyAside:
        return QStringLiteral("keeping a copy aside");
    case SaveStep::makeFolder:
        return QStringLiteral("making its folder");
    case SaveStep::open:
        return QStringLiteral("opening a new file");
    case SaveStep::write:
        return QStringLiteral("writing");
    case SaveStep::sync:
        return QStringLiteral("syncing to disk");
    case SaveStep::commit:
        return QStringLiteral("replacing the old file");
    }
    // Reached only by a value outside the enum; with no default case, compilers can warn when a
    // new step is not named here.
    return {};
}

SaveFailure diagnoseSaveFailure(SaveStep step, const QString& filePath, const QString& reason, qint64 bytesNeeded)
{
    return {step, problemAt(filePath, bytesNeeded), reason};
}

QString cannotSaveNotice(const SaveFailure& failure)
{
    const QString keepPlaying = QStringLiteral(" You can keep playing; the game keeps trying.");
    switch (failure.problem) {
    case SaveProblem::diskFull:
        return QStringLiteral("⚠️ Progress cannot be saved: the disk is full.") + keepPlaying;
    case SaveProblem::readOnly:
        return QStringLiteral("⚠️ Progress cannot be saved: the progress file or its folder is read-only.") +
               keepPlaying;
    case SaveProblem::other:
        break;
    }
    const QString reason = failure.reason.isEmpty() ? QStringLiteral("the system refused") : failure.reason;
    return QStringLiteral("⚠️ Progress cannot be saved (%1).").arg(reason) + keepPlaying;
}
