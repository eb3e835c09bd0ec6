#pragma once

#include <QFont>
#include <QStringList>

// What draws the glyphs: on Windows Qt's GDI font engine, which draws
// outline fonts only; elsewhere FreeType, which draws colour bitmaps too.
enum class EmojiEngine { anyFormat, outlineOnly };
#ifdef Q_OS_WIN
inline constexpr EmojiEngine kThisEmojiEngine = EmojiEngine::outlineOnly;
#else
inline constexpr EmojiEngine kThisEmojiEngine = EmojiEngine::anyFormat;
#endif

// Roboto, the Material Icons font and a small colour font with the game's own
// emoji travel inside the program, so the screens look the same on a machine
// that has none of them installed; the colour font only where `engine` can
// draw it. Returns the families that were added.
QStringList registerBundledFonts(EmojiEngine engine = kThisEmojiEngine);

// The emoji fonts to fall back on, best first, among `installed` and those
// `engine` can draw: the system's colour emoji font when it has one, then
// our bundled one, then plain fonts that still show a readable glyph
// instead of a box.
QStringList emojiFallbackFamilies(const QStringList& installed, EmojiEngine engine);

// `font` with the installed emoji fallbacks behind its own families.
QFont withEmojiFallback(QFont font);
