#pragma once

#include <QFont>
#include <QStringList>

// Roboto, the Material Icons font and a small colour font with the game's own
// emoji travel inside the program, so the screens look the same on a machine
// that has none of them installed. Returns the families that were added.
QStringList registerBundledFonts();

// The emoji fonts to fall back on, best first, among `installed`: the
// system's colour emoji font when it has one, then our bundled one, then
// plain fonts that still show a readable glyph instead of a box.
QStringList emojiFallbackFamilies(const QStringList& installed);

// `font` with the installed emoji fallbacks behind its own families.
QFont withEmojiFallback(QFont font);
