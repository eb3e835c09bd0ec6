#pragma once

#include <QFont>
#include <QStringList>

// Roboto and the Material Icons font travel inside the program, so the
// screens look the same on a machine that has neither installed. Returns the
// families that were added.
QStringList registerBundledFonts();

// The emoji fonts to fall back on, best first, among `installed`: a colour
// emoji font when the system has one, otherwise a plain one that still shows
// a readable glyph instead of a box.
QStringList emojiFallbackFamilies(const QStringList& installed);

// `font` with the installed emoji fallbacks behind its own families.
QFont withEmojiFallback(QFont font);
