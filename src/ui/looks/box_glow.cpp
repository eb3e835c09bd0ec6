/*
 * Paints a soft glow for a rounded box by multiplying two one-dimensional falloffs, one across and
 * one down, into an image larger than the box. A changed property goes through setLook, which has
 * PictureItem call makePicture at its next polish. pictureOrigin shifts the image up and left by
 * reach, so reach must equal the margin used in glowImage; both build on clampedCorner.
 */
#include "box_glow.h"

#include "look_setter.h"
#include "premultiplied.h"

#include <algorithm>
#include <cmath>
#include <vector>

BoxGlow::BoxGlow(QQuickItem* parent) : PictureItem(parent) {}

void BoxGlow::setGlowRadius(qreal radius) { setLook(*this, _glowRadius, std::max<qreal>(0, radius), &BoxGlow::glowRadiusChanged); }
void BoxGlow::setSpread(qreal spread) { setLook(*this, _spread, std::clamp<qreal>(spread, 0, 1), &BoxGlow::spreadChanged); }
void BoxGlow::setCornerRadius(qreal radius) { setLook(*this, _cornerRadius, std::max<qreal>(0, radius), &BoxGlow::cornerRadiusChanged); }
void BoxGlow::setColor(const QColor& color) { setLook(*this, _color, color, &BoxGlow::colorChanged); }

// A corner can be no rounder than half the box's shorter side plus the reach.
static qreal clampedCorner(QSizeF size, qreal glowRadius, qreal cornerRadius)
{
    // A 40 by 20 box with a glowRadius of 6 allows at most 10 + 6 = 16, so a cornerRadius of 50
    // becomes 16.
    return std::clamp(cornerRadius, 0.0, std::min(size.width(), size.height()) / 2 + glowRadius);
}

qreal BoxGlow::reach(QSizeF size, qreal glowRadius, qreal cornerRadius)
{
    return glowRadius + clampedCorner(size, glowRadius, cornerRadius);
}

QImage BoxGlow::glowImage(QSizeF size, qreal glowRadius, qreal spread, qreal cornerRadius, const QColor& color)
{
    const qreal corner = clampedCorner(size, glowRadius, cornerRadius);
    const qreal margin = glowRadius + corner;
    const QSizeF whole = size + QSizeF(2 * margin, 2 * margin);
    const QSize pixels(int(std::ceil(whole.width())), int(std::ceil(whole.height())));
    if (pixels.isEmpty() || color.alpha() == 0)
        return QImage();
    const qreal inverse = 1.0 - spread;
    // The falloff length as a share of the whole width. With glowRadius 20, corner 5 and spread
    // 0.5 it is 0.25 * 20 + 10 = 15 units, against 30 at spread 0. The next line gives the same
    // length as a share of the height.
    const qreal falloffX = (inverse * inverse * glowRadius + 2.0 * corner) / whole.width();
    const qreal falloffY = falloffX * whole.width() / whole.height();
    const qreal edge = spread / 2.0;
    const auto smooth = [](qreal reach, qreal t) {
        // A zero reach gives a hard step instead of a division by zero.
        const qreal x = reach > 0 ? std::clamp(t / reach, 0.0, 1.0) : (t > 0 ? 1.0 : 0.0);
        return x * x * (3 - 2 * x);
    };
    // One axis's share at each column (and row): the falloff from the nearer edge.
    const auto axis = [&](int count, qreal extent, qreal falloff) {
        std::vector<qreal> share(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Sampled at pixel centres against the unrounded extent: at 10.2 wide the 11th pixel
            // has u = 1.03, so its distance is negative and smooth clamps it to 0.
            const qreal u = (i + 0.5) / extent;
            share[size_t(i)] = smooth(falloff, 0.5 - std::abs(0.5 - u));
        }
        return share;
    };
    const std::vector<qreal> across = axis(pixels.width(), whole.width(), falloffX);
    const std::vector<qreal> down = axis(pixels.height(), whole.height(), falloffY);
    const QRgb tone = color.rgba();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const qreal a = across[size_t(x)] * down[size_t(y)];
            // With spread 0.5, edge is 0.25: a product of 0.25 or less gives 0, 0.5 gives 0.5
            // (0.25 once squared), and 0.75 or more gives 1.
            const qreal lifted = std::clamp((a - edge) / (1.0 - 2.0 * edge), 0.0, 1.0);
            row[x] = premultipliedAt(tone, lifted * lifted);
        }
    }
    return image;
}

QImage BoxGlow::makePicture(qreal) const
{
    return glowImage(size(), _glowRadius, _spread, _cornerRadius, _color);
}

// One texel per unit, from the reach's outer corner.
QPointF BoxGlow::pictureOrigin() const
{
    const qreal margin = reach(size(), _glowRadius, _cornerRadius);
    return {-margin, -margin};
}
