/*
 * Checks which font families get registered for each emoji engine, and how emoji fallbacks are
 * chosen from the installed families and added to a font. The choice is tested on plain lists of
 * names, so those cases do not depend on the fonts of the machine.
 */
#include "bundled_fonts.h"
#include "support/qt_printers.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

TEST(BundledFontsTest, RobotoAndTheIconFontComeFromTheProgramItself)
{
    const QStringList families = registerBundledFonts();
    EXPECT_TRUE(families.contains(QStringLiteral("Roboto"))) << families.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(families.contains(QStringLiteral("Material Icons")));
    EXPECT_TRUE(families.contains(QStringLiteral("Zephyrix Emoji")));
    // Every weight the screens use is there, not synthesised from the regular one.
    for (QFont::Weight weight : {QFont::Normal, QFont::Medium, QFont::Bold, QFont::Black}) {
        QFont font(QStringLiteral("Roboto"));
        font.setWeight(weight);
        // QFontInfo reports the font that was really matched, so a missing family would show up
        // here under its substitute's name.
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Roboto"));
        EXPECT_TRUE(QFontDatabase::styles(QStringLiteral("Roboto")).size() >= 4);
    }
}

TEST(BundledFontsTest, AnOutlineEngineIsNotHandedTheColourBitmapFont)
{
    const QStringList families = registerBundledFonts(EmojiEngine::outlineOnly);
    EXPECT_TRUE(families.contains(QStringLiteral("Roboto")));
    EXPECT_FALSE(families.contains(QStringLiteral("Zephyrix Emoji")));
}

TEST(BundledFontsTest, EmojiFallBackToTheBestFontTheSystemCanDraw)
{
    struct Case {
        const char* name;
        QStringList installed;
        EmojiEngine engine;
        QStringList expected;
    };
    constexpr auto any = EmojiEngine::anyFormat;
    constexpr auto gdi = EmojiEngine::outlineOnly;
    // Expected lists are in order of preference, not of installation: on linux, Noto Color Emoji
    // comes out ahead of Zephyrix Emoji although it is listed after it. With outlineOnly both are
    // dropped, which leaves only DejaVu Sans in the wine case. Families that are not candidates,
    // such as Tahoma, are left out.
    const Case cases[] = {
        {"linux", {"DejaVu Sans", "Zephyrix Emoji", "Noto Color Emoji", "Roboto"}, any,
         {"Noto Color Emoji", "Zephyrix Emoji", "DejaVu Sans"}},
        {"windows", {"Segoe UI", "Segoe UI Emoji", "Segoe UI Symbol", "Zephyrix Emoji"}, gdi,
         {"Segoe UI Emoji", "Segoe UI Symbol"}},
        {"wine_with_the_hosts_fonts", {"Tahoma", "Noto Color Emoji", "Zephyrix Emoji", "DejaVu Sans"}, gdi,
         {"DejaVu Sans"}},
        {"mac", {"Apple Color Emoji", "Helvetica"}, any, {"Apple Color Emoji"}},
        {"names_in_any_case", {"Zephyrix Emoji", "noto emoji", "Liberation Sans"}, any, {"Zephyrix Emoji", "Noto Emoji"}},
        {"none", {"Liberation Sans"}, any, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(emojiFallbackFamilies(c.installed, c.engine), c.expected) << c.name;
}

TEST(BundledFontsTest, TheGameFontKeepsItsOwnFamiliesFirst)
{
    QFont font;
    font.setFamilies({QStringLiteral("Roboto"), QStringLiteral("Noto Color Emoji")});
    const QStringList families = withEmojiFallback(font).families();
    ASSERT_GE(families.size(), 2);
    EXPECT_EQ(families.mid(0, 2), (QStringList{QStringLiteral("Roboto"), QStringLiteral("Noto Color Emoji")}));
    // Fallbacks may follow the first two families, but one that is already there must not be added
    // again.
    EXPECT_EQ(families.count(QStringLiteral("Noto Color Emoji")), 1);
}

}  // namespace
