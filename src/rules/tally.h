#pragma once

#include <QtGlobal>

#include <algorithm>

// Scores and coin balances are whole numbers from 0 to kMaxTally. The top is
// the largest whole number a double holds exactly, so the screens (whose
// numbers are doubles) and the progress file show every balance as it is.
inline constexpr qint64 kMaxTally = (qint64(1) << 53) - 1;

// `tally` + `amount`, held to 0..kMaxTally however far out either side lies:
// a sum stops at the top instead of wrapping round to a negative balance.
constexpr qint64 addToTally(qint64 tally, qint64 amount)
{
    // Both sides brought within the range first, so the sum itself cannot overflow.
    const qint64 held = std::clamp<qint64>(tally, 0, kMaxTally);
    const qint64 step = std::clamp<qint64>(amount, -kMaxTally, kMaxTally);
    return std::clamp<qint64>(held + step, 0, kMaxTally);
}
