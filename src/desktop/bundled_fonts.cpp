#include "bundled_fonts.h"

#include <QDir>
#include <QFontDatabase>

namespace {

struct EmojiFamily {
    const char* name;
    // Drawn by an outline font engine, as Windows' GDI engine is: the
    // bitmap colour formats (CBDT, sbix) are not, and GDI even crashes
    // reading the metrics of one (Noto Color Emoji, which Wine shows to
    // Windows programs from the host's fonts).
    bool outline;
};

// Colour fonts of Linux, Windows and macOS first; then our own small one,
// which has only the emoji the game's texts use; then plain fonts for the rest.
constexpr EmojiFamily kEmojiFamilies[] = {
    {"Noto Color Emoji", false}, {"Segoe UI Emoji", true}, {"Apple Color Emoji", false},
    {"Twemoji", false},          {"JoyPixels", false},     {"Zephyrix Emoji", false},
    {"Noto Emoji", true},        {"Symbola", true},        {"Segoe UI Symbol", true},
    {"DejaVu Sans", true},
};

}  // namespace

QStringList registerBundledFonts(EmojiEngine engine)
{
    Q_INIT_RESOURCE(zephyrix_fonts);
    // Our emoji font holds colour bitmaps: an outline engine cannot draw it,
    // and would find it on its own when it looks for a missing glyph.
    const QString colourBitmaps = QStringLiteral("ZephyrixEmoji.ttf");
    QStringList families;
    const QDir dir(QStringLiteral(":/zephyrix/fonts"));
    for (const QString& file : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name)) {
        if (file == colourBitmaps && engine == EmojiEngine::outlineOnly)
            continue;
        const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families.append(family);
        }
    }
    return families;
}

QStringList emojiFallbackFamilies(const QStringList& installed, EmojiEngine engine)
{
    QStringList fallbacks;
    for (const EmojiFamily& family : kEmojiFamilies) {
        const QString name = QString::fromLatin1(family.name);
        if (installed.contains(name, Qt::CaseInsensitive) && (family.outline || engine == EmojiEngine::anyFormat))
            fallbacks.append(name);
    }
    return fallbacks;
}

QFont withEmojiFallback(QFont font)
{
    QStringList families = font.families();
    if (families.isEmpty())
        families.append(font.family());
    for (const QString& emoji : emojiFallbackFamilies(QFontDatabase::families(), kThisEmojiEngine)) {
        if (!families.contains(emoji, Qt::CaseInsensitive))
            families.append(emoji);
    }
    font.setFamilies(families);
    return font;
}
