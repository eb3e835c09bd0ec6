#pragma once

#include <QString>

#include <functional>
#include <optional>

// The steps of one save of the progress file, in the order they run.
enum class SaveStep { keepCopyAside, makeFolder, open, write, sync, commit };

// Why a save failed, in the terms the player is told.
enum class SaveProblem { diskFull, readOnly, other };

struct SaveFailure {
    SaveStep step = SaveStep::write;
    SaveProblem problem = SaveProblem::other;
    QString reason;  // the system's own words
};

// Runs on the writer thread before each step; a failure it returns is taken
// as that step's own, so tests can fail any step without a broken disk.
using SaveFaultHook = std::function<std::optional<SaveFailure>(SaveStep)>;

QString saveStepName(SaveStep step);

// Names the problem behind a failed step by looking at the filesystem that
// holds `filePath`: no room left for `bytesNeeded`, a read-only filesystem,
// file or folder, or else the system's `reason`.
SaveFailure diagnoseSaveFailure(SaveStep step, const QString& filePath, const QString& reason, qint64 bytesNeeded);

// The message-bar text that tells the player progress cannot be saved, and why.
QString cannotSaveNotice(const SaveFailure& failure);
