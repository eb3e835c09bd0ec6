#include "text_glow.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <functional>

#include <gtest/gtest.h>

namespace {

struct GlowCase {
    const char* name;
    friend void PrintTo(const GlowCase& c, std::ostream* os) { *os << c.name; }
    qreal scale;
    qreal spread;
    int peak;  // the glow's alpha where the letters are thickest
};

const GlowCase kGlows[] = {
    {"ratio_1", 1.0, 0.2, 255},
    {"ratio_2", 2.0, 0.2, 255},
    {"no_spread_never_full", 1.0, 0.0, 232},
};

QFont titleFont()
{
    QFont font;
    font.setPixelSize(52);
    font.setWeight(QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    return font;
}

// Returns success when alpha never rises along the row from `from` outwards
// to the image's edge in steps of `step`.
::testing::AssertionResult fadesOutward(const QImage& image, int y, int from, int step)
{
    int last = 256;
    for (int x = from; x >= 0 && x < image.width(); x += step) {
        const int alpha = qAlpha(image.pixel(x, y));
        if (alpha > last)
            return ::testing::AssertionFailure() << "alpha rises to " << alpha << " at x " << x << " from " << last;
        last = alpha;
    }
    return ::testing::AssertionSuccess();
}

class TextGlowTest : public ::testing::TestWithParam<GlowCase> {};

// The glow reaches exactly its radius beyond the text, is full where the
// letters are, fades out towards every edge and is gone at the corners.
TEST_P(TextGlowTest, HaloAroundTheLetters)
{
    const GlowCase& c = GetParam();
    const qreal radius = 14;
    const QColor colour("#00E5FF");
    const QImage image = TextGlow::glowImage(QStringLiteral("ZEPHYRIX"), titleFont(), colour, radius, c.spread, c.scale);
    const QFontMetricsF metrics(titleFont());
    ASSERT_FALSE(image.isNull());
    const QSizeF logical = image.deviceIndependentSize();
    EXPECT_NEAR(logical.width(), metrics.horizontalAdvance(QStringLiteral("ZEPHYRIX")) + 2 * radius, 1);
    EXPECT_NEAR(logical.height(), metrics.height() + 2 * radius, 1);

    // Across the middle of the letters the glow peaks in the glow's colour.
    const int midY = image.height() / 2;
    int peakX = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, midY)) > qAlpha(image.pixel(peakX, midY)))
            peakX = x;
    }
    EXPECT_NEAR(qAlpha(image.pixel(peakX, midY)), c.peak, 3);
    EXPECT_NEAR(QColor::fromRgba(image.pixel(peakX, midY)).hue(), colour.hue(), 2);

    const int margin = int(radius * image.devicePixelRatio());
    EXPECT_TRUE(fadesOutward(image, midY, margin, -1));
    EXPECT_TRUE(fadesOutward(image, midY, image.width() - margin, 1));
    for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                                QPoint(image.width() - 1, image.height() - 1)})
        EXPECT_LE(qAlpha(image.pixel(corner)), 2) << corner.x() << "," << corner.y();
}

INSTANTIATE_TEST_SUITE_P(Looks, TextGlowTest, ::testing::ValuesIn(kGlows),
                         [](const auto& info) { return std::string(info.param.name); });

// A wider spread lifts the faint edge of the same blur.
TEST(TextGlowSpread, LiftsTheEdge)
{
    const QImage plain = TextGlow::glowImage(QStringLiteral("POP"), titleFont(), Qt::white, 14, 0.0, 1.0);
    const QImage spread = TextGlow::glowImage(QStringLiteral("POP"), titleFont(), Qt::white, 14, 0.5, 1.0);
    ASSERT_EQ(plain.size(), spread.size());
    const int y = plain.height() / 2;
    EXPECT_GT(qAlpha(spread.pixel(6, y)), qAlpha(plain.pixel(6, y)));
}

TEST(TextGlowEmpty, NoTextNoImage)
{
    EXPECT_TRUE(TextGlow::glowImage(QString(), titleFont(), Qt::white, 14, 0.2, 1.0).isNull());
}

// What a glow item with this look paints into a picture of its size.
QImage paintedGlow(const std::function<void(TextGlow&)>& look)
{
    TextGlow glow;
    glow.setText(QStringLiteral("POP"));
    glow.setFont(titleFont());
    glow.setColor(Qt::cyan);
    glow.setRadius(14);
    glow.setSpread(0.2);
    look(glow);
    QImage picture(240, 120, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawImage(QPointF(0, 0), glow.makePicture(1.0));
    return picture;
}

struct LookChange {
    const char* name;
    friend void PrintTo(const LookChange& c, std::ostream* os) { *os << c.name; }
    std::function<void(TextGlow&)> change;
};

const LookChange kLookChanges[] = {
    {"text", [](TextGlow& g) { g.setText(QStringLiteral("PUP")); }},
    {"font", [](TextGlow& g) { QFont f = titleFont(); f.setPixelSize(40); g.setFont(f); }},
    {"color", [](TextGlow& g) { g.setColor(Qt::yellow); }},
    {"radius", [](TextGlow& g) { g.setRadius(10); }},
    {"spread", [](TextGlow& g) { g.setSpread(0.6); }},
};

class TextGlowLookTest : public ::testing::TestWithParam<LookChange> {};

// Glows are kept by their look for the run: a second item with the same look
// paints the same picture, and one that differs in any part of the look gets
// its own, never one kept for another.
TEST_P(TextGlowLookTest, KeptByTheWholeLook)
{
    const QImage base = paintedGlow([](TextGlow&) {});
    EXPECT_EQ(paintedGlow([](TextGlow&) {}), base);
    const QImage changed = paintedGlow(GetParam().change);
    EXPECT_NE(changed, base);
    EXPECT_EQ(paintedGlow(GetParam().change), changed);
}

INSTANTIATE_TEST_SUITE_P(Parts, TextGlowLookTest, ::testing::ValuesIn(kLookChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
