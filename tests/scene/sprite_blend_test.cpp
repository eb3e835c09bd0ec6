/*
 * Checks two SpriteBlend functions pixel by pixel against QPainter: blendMask, which colours a
 * coverage mask, and blendImage, which lays a sprite over a picture. Helpers build the picture
 * below and the shape on top, and each parameterised test blends one copy with SpriteBlend and
 * draws another with QPainter, using the same position, opacity and clip. The two results must
 * then agree within a small tolerance per pixel. The case tables choose positions inside, across
 * and beyond the picture's edges.
 */
#include "painter_support.h"

#include "sprite_blend.h"

#include <QPainter>

namespace {

// A 40x30 picture to blend onto: every pixel a different colour, and a
// different alpha per row unless the format has none.
QImage gradientUnder(QImage::Format format)
{
    QImage under(40, 30, format);
    for (int y = 0; y < under.height(); ++y)
        for (int x = 0; x < under.width(); ++x)
            under.setPixel(x, y, qRgba(x * 6, y * 8, 200 - x * 3, format == QImage::Format_RGB32 ? 255 : 40 + y * 7));
    return under.convertToFormat(format);
}

// A soft disc of coverage: every level from none to full appears.
QImage discMask(int side)
{
    QImage mask(side, side, QImage::Format_Alpha8);
    // A new QImage holds uninitialised memory, so the area outside the disc has to be cleared
    // before painting.
    mask.fill(0);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The fractional edges make the rim cover pixels partly. With side 17 the ellipse runs from
    // 1.3 to 15.7 across and from 0.7 to 15.8 down, so it stays inside the mask.
    p.drawEllipse(QRectF(1.3, 0.7, side - 2.6, side - 1.9));
    return mask;
}

// The same shape as QPainter composites it: the mask coloured, then drawn at an opacity.
QImage drawnByQt(const QImage& under, QPoint at, const QImage& mask, QRgb color, double opacity, QRect clip)
{
    QImage colored(mask.size(), QImage::Format_ARGB32_Premultiplied);
    // The whole image starts as the opaque colour; DestinationIn then multiplies it by the mask's
    // alpha, leaving colour only where the mask has coverage.
    colored.fill(QColor::fromRgb(color));
    {
        QPainter p(&colored);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, mask);
    }
    QImage out = under.copy();
    QPainter p(&out);
    p.setClipRect(clip);
    p.setOpacity(opacity);
    p.drawImage(at, colored);
    return out;
}

::testing::AssertionResult imagesNear(const QImage& a, const QImage& b, int levels)
{
    // Scans row by row and reports the first pixel that differs too much. The size comes from `a`
    // alone, so `b` must be at least as large.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (channelDistance(a.pixel(x, y), b.pixel(x, y)) > levels)
                return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << hex(a.pixel(x, y))
                                                     << ", expected " << hex(b.pixel(x, y));
    return ::testing::AssertionSuccess();
}

struct BlendCase {
    const char* name;
    QImage::Format format;
    QPoint at;
    // From 0 to 1 for QPainter; the tests scale it to 256ths for SpriteBlend, so 0.37 becomes
    // 94.72 and is rounded to 95, and 1.0 becomes 256.
    double opacity;
    // Given as x, y, width and height in the coordinates of the picture below, not of the shape.
    QRect clip;
};

class BlendMaskTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendMaskTest, CompositesAsQtDrawsTheColouredShape)
{
    const BlendCase& c = GetParam();
    const QImage under = gradientUnder(c.format);
    const QImage mask = discMask(17);
    const QRgb color = 0xFFFF4081;
    QImage blended = under.copy();
    SpriteBlend::blendMask(blended, c.clip, c.at, mask, color, int(std::lround(256 * c.opacity)));
    // Up to 2 levels of difference are accepted, which leaves room for the two sides to round
    // differently.
    EXPECT_TRUE(imagesNear(blended, drawnByQt(under, c.at, mask, color, c.opacity, c.clip), 2));
}

// In CutByTheClip the mask covers x 5 to 21 and y 4 to 20, and the clip x 8 to 14 and y 2 to 13,
// so only x 8 to 14 and y 4 to 13 may change. Outside starts at x 45 on a picture 40 wide, so
// nothing may change.
INSTANTIATE_TEST_SUITE_P(
    SpriteBlend, BlendMaskTest,
    ::testing::Values(BlendCase{"OpaqueOverOpaque", QImage::Format_RGB32, {5, 4}, 1.0, {0, 0, 40, 30}},
                      BlendCase{"FadedOverTranslucent", QImage::Format_ARGB32_Premultiplied, {5, 4}, 0.37, {0, 0, 40, 30}},
                      BlendCase{"HangingOverTheTopLeft", QImage::Format_ARGB32_Premultiplied, {-6, -9}, 0.8, {0, 0, 40, 30}},
                      BlendCase{"HangingOverTheBottomRight", QImage::Format_RGB32, {30, 22}, 0.8, {0, 0, 40, 30}},
                      BlendCase{"CutByTheClip", QImage::Format_RGB32, {5, 4}, 0.9, {8, 2, 7, 12}},
                      BlendCase{"Outside", QImage::Format_RGB32, {45, 4}, 1.0, {0, 0, 40, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

// A sprite with every kind of pixel: clear, opaque, and translucent in between.
QImage patchySprite()
{
    QImage sprite(21, 13, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x) {
            // Columns 0 to 7 are clear, 8 to 11 opaque, and the rest vary: x 12, y 0 gives 444 %
            // 256 = 188.
            const int alpha = x < 8 ? 0 : x < 12 ? 255 : (x * 37 + y * 11) % 256;
            sprite.setPixel(x, y, qPremultiply(qRgba(40 + x * 9, 200 - y * 9, 90 + x * 3, alpha)));
        }
    return sprite;
}

class BlendImageTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendImageTest, CompositesAsQtDrawsTheImage)
{
    const BlendCase& c = GetParam();
    const QImage under = gradientUnder(c.format);
    const QImage sprite = patchySprite();
    QImage blended = under.copy();
    SpriteBlend::blendImage(blended, c.clip, c.at, sprite, int(std::lround(256 * c.opacity)));
    QImage drawn = under.copy();
    {
        QPainter p(&drawn);
        p.setClipRect(c.clip);
        p.setOpacity(c.opacity);
        p.drawImage(c.at, sprite);
    }
    EXPECT_TRUE(imagesNear(blended, drawn, 2));
}

// The clip here is wider than in the mask cases: it shows sprite columns 4 to 18, so clear, opaque
// and translucent pixels all meet the clipped blend.
INSTANTIATE_TEST_SUITE_P(
    SpriteBlend, BlendImageTest,
    ::testing::Values(BlendCase{"OverOpaque", QImage::Format_RGB32, {5, 4}, 1.0, {0, 0, 40, 30}},
                      BlendCase{"FadedOverTranslucent", QImage::Format_ARGB32_Premultiplied, {5, 4}, 0.37, {0, 0, 40, 30}},
                      BlendCase{"HangingOverTheTopLeft", QImage::Format_ARGB32_Premultiplied, {-6, -9}, 0.8, {0, 0, 40, 30}},
                      BlendCase{"HangingOverTheBottomRight", QImage::Format_RGB32, {30, 22}, 1.0, {0, 0, 40, 30}},
                      BlendCase{"CutByTheClip", QImage::Format_RGB32, {5, 4}, 0.9, {9, 2, 15, 12}},
                      BlendCase{"Outside", QImage::Format_RGB32, {45, 4}, 1.0, {0, 0, 40, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
