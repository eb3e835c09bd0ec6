#pragma once

#include <QString>
#include <QStringView>

// Untrusted text shown in an error message, so it reads as what was given
// without reaching the terminal raw: control characters (ESC, BEL...), line
// and paragraph separators and every direction mark, override and isolate
// are written as escapes (\x1B, \u202E). Text escaped once has nothing left
// to escape, so a line can be passed through again as a whole.
QString escapedForMessage(QStringView text);

// At most kQuotedCharacters characters of `value`, escaped (a backslash and
// a double quote too), in double quotes; a longer value ends with "..." and
// its length in characters.
inline constexpr int kQuotedCharacters = 80;
QString quotedForMessage(QStringView value);
