#include "bundled_fonts.h"

#include <QDir>
#include <QFontDatabase>

namespace {

// Colour fonts of Linux, Windows and macOS first; then our own small one,
// which has only the emoji the game's texts use; then plain fonts for the rest.
const char* const kEmojiFamilies[] = {
    "Noto Color Emoji", "Segoe UI Emoji", "Apple Color Emoji", "Twemoji",         "JoyPixels",
    "Zephyrix Emoji",   "Noto Emoji",     "Symbola",           "Segoe UI Symbol", "DejaVu Sans",
};

}  // namespace

QStringList registerBundledFonts()
{
    Q_INIT_RESOURCE(zephyrix_fonts);
    QStringList families;
    const QDir dir(QStringLiteral(":/zephyrix/fonts"));
    for (const QString& file : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families.append(family);
        }
    }
    return families;
}

QStringList emojiFallbackFamilies(const QStringList& installed)
{
    QStringList fallbacks;
    for (const char* family : kEmojiFamilies) {
        const QString name = QString::fromLatin1(family);
        if (installed.contains(name, Qt::CaseInsensitive))
            fallbacks.append(name);
    }
    return fallbacks;
}

QFont withEmojiFallback(QFont font)
{
    QStringList families = font.families();
    if (families.isEmpty())
        families.append(font.family());
    for (const QString& emoji : emojiFallbackFamilies(QFontDatabase::families())) {
        if (!families.contains(emoji, Qt::CaseInsensitive))
            families.append(emoji);
    }
    font.setFamilies(families);
    return font;
}
