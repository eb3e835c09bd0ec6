/*
 * Checks the width and the drawn pixels of TextLine, mainly for lines with colour emoji. Lines are
 * painted onto a transparent image at a known baseline, and the tests then measure the ink or
 * compare it with what QPainter draws. Expected emoji sizes are worked out from the font's advance
 * and strike size, while ordinary text is held to Qt's own metrics and pixels.
 */
#include "game_fonts.h"
#include "support/qt_printers.h"
#include "text_line.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Noto Color Emoji and our cut of it: every emoji advances 2550 of 2048 units
// and is drawn from one strike of 109 ppem.
constexpr double kEmojiAdvanceEm = 2550.0 / 2048.0;
constexpr double kStrikePpem = 109;

QFont textFont(int pixelSize)
{
    QFont font = gameFont();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Black);
    return font;
}

// The line in white on a transparent image at `ratio` device pixels per pixel,
// its baseline starting at (4, 40).
QImage drawn(const TextLine& line, double ratio)
{
    // The 8 extra pixels leave 4 on either side of the line, matching the start at x 4. Rounding
    // up keeps a fractional width from cutting off the last column.
    QImage image(int(std::ceil((line.width() + 8) * ratio)), int(60 * ratio), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    painter.setPen(Qt::white);
    line.draw(painter, QPointF(4, 40));
    return image;
}

QRect inkBox(const QImage& image)
{
    QRect box;
    // Only pixels more than half opaque count, so faint antialiased edges don't enlarge the box.
    // With no such pixel the box stays empty, which the caller has to check before measuring it.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

struct EmojiCase {
    const char* name;
    const char* text;
    int pixelSize;
    double ratio;
    // Scaled by pixelSize / 109 to get the expected height: 110 rows at 15 pixels give about 15.1,
    // and 120 rows at 22 pixels about 24.2.
    int strikeInkRows;  // rows of the emoji's ink in the 109 ppem strike
};

// GoogleTest finds this overload by its name and prints the case's name instead of its raw bytes.
void PrintTo(const EmojiCase& c, std::ostream* os) { *os << c.name; }

class EmojiSizeTest : public ::testing::TestWithParam<EmojiCase> {};

TEST_P(EmojiSizeTest, ColourEmojiHaveTheSizeTheirFontsMetricsGive)
{
    const EmojiCase& c = GetParam();
    const TextLine line(QString::fromUtf8(c.text), textFont(c.pixelSize));
    // At 15 pixels the advance is 1.245 * 15, about 18.7; at 22 pixels it is about 27.4.
    EXPECT_NEAR(line.width(), kEmojiAdvanceEm * c.pixelSize, 0.1);
    const QRect ink = inkBox(drawn(line, c.ratio));
    ASSERT_FALSE(ink.isEmpty());
    // The ink is measured in device pixels, so dividing by the ratio brings it back to the units
    // of the font size.
    EXPECT_NEAR(ink.height() / c.ratio, c.strikeInkRows * c.pixelSize / kStrikePpem, 1.0);
    // It sits on the baseline: the ink ends within the strike's descent.
    EXPECT_LE((ink.bottom() + 1) / c.ratio, 40 + 27 * c.pixelSize / kStrikePpem + 0.5);
}

INSTANTIATE_TEST_SUITE_P(TextLine, EmojiSizeTest,
                         ::testing::Values(EmojiCase{"HeartAt15", "❤️", 15, 1, 110},
                                           EmojiCase{"HeartAt15Ratio2", "❤️", 15, 2, 110},
                                           EmojiCase{"HeartAt22", "❤️", 22, 1, 110},
                                           EmojiCase{"SnowflakeAt15", "❄️", 15, 1, 120},
                                           EmojiCase{"SnowflakeAt22", "❄️", 22, 1, 120},
                                           EmojiCase{"SnowflakeAt22Ratio2", "❄️", 22, 2, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLineTest, WhatFollowsAnEmojiMovesRightByWhatItGrew)
{
    struct Case {
        const char* text;
        const char* before;  // the text ahead of the emoji, as Qt lays it out
        int emoji;
    };
    for (const Case& c : {Case{"+1 Life ❤️", "+1 Life ", 1}, Case{"REVIVED! ❤️❤️", "REVIVED! ", 2}}) {
        const QFont font = textFont(15);
        // Qt measures only the plain text; each emoji adds its full advance, so two hearts at 15
        // pixels add about 37.4.
        const double expected = QFontMetricsF(font).horizontalAdvance(QString::fromUtf8(c.before)) +
                                c.emoji * kEmojiAdvanceEm * 15;
        EXPECT_NEAR(TextLine(QString::fromUtf8(c.text), font).width(), expected, 0.2) << c.text;
    }
    // The white bar after a heart starts past the heart's full advance.
    const QImage image = drawn(TextLine(QString::fromUtf8("❤️I"), textFont(15)), 1);
    int firstWhite = image.width();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The heart is coloured, so demanding high red, green and blue together picks out the
            // white bar alone.
            if (qAlpha(p) > 200 && qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200)
                firstWhite = std::min(firstWhite, x);
        }
    // The line starts at x 4 and the heart advances about 18.7, so with one pixel of tolerance the
    // bar may begin no earlier than about 21.7.
    EXPECT_GE(firstWhite, 4 + kEmojiAdvanceEm * 15 - 1);
}

TEST(TextLineTest, TextWithoutColourEmojiIsDrawnExactlyAsQtDrawsIt)
{
    const QFont font = textFont(22);
    const QString text = QStringLiteral("LEVEL 3! +10 POINTS");
    const TextLine line(text, font);
    EXPECT_DOUBLE_EQ(line.width(), QFontMetricsF(font).horizontalAdvance(text));
    for (const double ratio : {1.0, 2.0}) {
        // Taking the size from the drawn line keeps the images equal in size, which the exact
        // comparison below requires.
        QImage expected(drawn(line, ratio).size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        painter.scale(ratio, ratio);
        painter.setPen(Qt::white);
        painter.setFont(font);
        painter.drawText(QPointF(4, 40), text);
        // Painting has to be finished before the image is compared.
        painter.end();
        EXPECT_TRUE(drawn(line, ratio) == expected) << "at ratio " << ratio;
    }
}

}  // namespace
