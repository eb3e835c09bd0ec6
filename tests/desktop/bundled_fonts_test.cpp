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
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Roboto"));
        EXPECT_TRUE(QFontDatabase::styles(QStringLiteral("Roboto")).size() >= 4);
    }
}

TEST(BundledFontsTest, EmojiFallBackToTheBestFontTheSystemHas)
{
    struct Case {
        QStringList installed;
        QStringList expected;
    };
    const Case cases[] = {
        {{"DejaVu Sans", "Zephyrix Emoji", "Noto Color Emoji", "Roboto"},
         {"Noto Color Emoji", "Zephyrix Emoji", "DejaVu Sans"}},
        {{"Segoe UI", "Segoe UI Emoji", "Segoe UI Symbol"}, {"Segoe UI Emoji", "Segoe UI Symbol"}},
        {{"Apple Color Emoji", "Helvetica"}, {"Apple Color Emoji"}},
        {{"Zephyrix Emoji", "noto emoji", "Liberation Sans"}, {"Zephyrix Emoji", "Noto Emoji"}},
        {{"Liberation Sans"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(emojiFallbackFamilies(c.installed), c.expected) << c.installed.join(QLatin1Char(',')).toStdString();
}

TEST(BundledFontsTest, TheGameFontKeepsItsOwnFamiliesFirst)
{
    QFont font;
    font.setFamilies({QStringLiteral("Roboto"), QStringLiteral("Noto Color Emoji")});
    const QStringList families = withEmojiFallback(font).families();
    ASSERT_GE(families.size(), 2);
    EXPECT_EQ(families.mid(0, 2), (QStringList{QStringLiteral("Roboto"), QStringLiteral("Noto Color Emoji")}));
    EXPECT_EQ(families.count(QStringLiteral("Noto Color Emoji")), 1);
}

}  // namespace
