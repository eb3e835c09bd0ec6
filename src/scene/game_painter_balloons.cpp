/*
 * Paints the balloons, either as vector shapes straight onto the canvas or from cached sprites.
 * The per-balloon loop sends a popping balloon to a plain fading circle; any other is drawn shape
 * by shape when _fast is off, and otherwise taken from a sprite keyed on type, colour, snapped
 * radius and sub-pixel phase. A missing sprite is filled by the same shape-drawing routine, run at
 * the origin, so both routes share one look. With _frame set, sprites are queued in _blends
 * instead of painted at once, so direct painting has to flush that queue first.
 */
#include "game_painter.h"
#include "game_painter_support.h"

#include "gaussian_blur.h"
#include "sprite_blend.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

using namespace painter_support;

namespace {

// Radii are snapped to an eighth of a pixel for sprite reuse.
constexpr double kRadiusSteps = 8;

}  // namespace

Argb GamePainter::_getDarkerColor(Argb color)
{
    // Scales one channel to 40 percent, so 255 becomes 102; alpha bypasses this and is kept as it
    // is.
    auto darker = [](int c) { return int(std::lround(c * 0.4)); };
    return (color & 0xFF000000u) | (Argb(darker(qRed(color))) << 16) | (Argb(darker(qGreen(color))) << 8) |
           Argb(darker(qBlue(color)));
}

void GamePainter::_drawStar(QPainter& canvas, const QBrush& paint, double cx, double cy, double s)
{
    // Four curves join tips at distance s, all with the centre as control point, which pulls the
    // sides inward.
    QPainterPath path;
    path.moveTo(cx, cy - s);
    path.quadTo(cx, cy, cx + s, cy);
    path.quadTo(cx, cy, cx, cy + s);
    path.quadTo(cx, cy, cx - s, cy);
    path.quadTo(cx, cy, cx, cy - s);
    canvas.fillPath(path, paint);
}

void GamePainter::_drawBlurredCircle(QPainter& canvas, QPointF centre, double radius, Argb color, double sigma)
{
    const QTransform device = canvas.deviceTransform();
    const double scale = scaleOf(device);
    // Written as a negation so that a NaN scale is rejected along with zero.
    if (!(scale > 0) || radius <= 0)
        return;
    const bool similar = isSimilarity(device);
    const QPointF devicePoint = device.map(centre);
    const Placement placement = similar ? _place(devicePoint) : Placement{};
    SpriteKey key;
    // Phase takes the low four bits, sigma in sixteenths starts at bit 4 and radius in eighths at
    // bit 24. A radius of 8 with sigma 3 stores 64 and 48.
    key.a = (quantize(radius, kRadiusSteps) << 24) | (quantize(sigma, 16) << 4) | std::uint64_t(placement.phase);
    // Alpha is left out of the key, so one sprite serves every opacity of a colour.
    key.b = (color & 0x00FFFFFFu) | (quantize(scale, 64) << 32);
    const Sprite& sprite = _glowSprites.get(key, [&] {
        // The circle is drawn opaque and blurred once; its alpha is applied
        // when it is blitted, which is exact for a single shape.
        const double r = quantize(radius, kRadiusSteps) / kRadiusSteps * scale;
        const double s = sigma * scale;
        const int reach = GaussianBlur::reach(s);
        // The sprite must hold the circle, the spread of its blur and a little slack for the
        // sub-pixel shift. The odd side length below puts the anchor on the middle pixel.
        const int half = int(std::ceil(r)) + reach + 2;
        Sprite out;
        out.image = QImage(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
        out.image.fill(Qt::transparent);
        out.anchor = QPoint(half, half);
        {
            // The inner scope ends this painter before the blur rewrites the image's pixels.
            QPainter p(&out.image);
            p.setRenderHint(QPainter::Antialiasing, true);
            fillCircle(p, QPointF(half, half) + _phaseOffset(placement.phase), r, colorAtOpacity(color, 1.0));
        }
        GaussianBlur::blurImage(out.image, s);
        return out;
    });
    const double opacity = qAlpha(color) / 255.0;
    const QTransform world = canvas.worldTransform();
    const double oldOpacity = canvas.opacity();
    if (similar) {
        canvas.setWorldTransform(deviceIdentityOf(canvas));
        canvas.setOpacity(oldOpacity * opacity);
        canvas.drawImage(placement.topLeft - sprite.anchor, sprite.image);
    } else {
        // A sheared canvas: draw the sprite through the transform.
        canvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Qt applies the leftmost transform first: the anchor moves to the origin, device pixels
        // shrink back to world units, the result moves to the centre, and the canvas transform
        // comes last.
        canvas.setWorldTransform(QTransform::fromTranslate(-sprite.anchor.x(), -sprite.anchor.y()) *
                                 QTransform::fromScale(1 / scale, 1 / scale) *
                                 QTransform::fromTranslate(centre.x(), centre.y()) * world);
        canvas.setOpacity(oldOpacity * opacity);
        canvas.drawImage(QPoint(0, 0), sprite.image);
    }
    canvas.setOpacity(oldOpacity);
    canvas.setWorldTransform(world);
}

void GamePainter::_drawBalloons(QPainter& canvas)
{
    const QTransform world = canvas.worldTransform();
    for (const Balloon& balloon : gameState.balloons) {
        const double X = balloon.wobbledX();
        const double Y = balloon.y;
        if (balloon.popAge > 0) {
            // The pop fades out over 0.1 while the circle grows. At popAge 0.05 the opacity is 0.5
            // and the radius 1.15 times the balloon's; from 0.1 on nothing is drawn.
            const double opacity = std::max(0.0, 1 - balloon.popAge / 0.1);
            const double radius = balloon.radius * (1 + 3 * balloon.popAge);
            if (opacity > 0) {
                // Balloons earlier in the list may still be queued; they must land first to stay
                // beneath this circle.
                _flushBlends();
                _markDrawnAround(QPointF(X, Y), radius);
                fillCircle(canvas, QPointF(X, Y), radius, colorAtOpacity(balloon.color, opacity));
            }
            continue;
        }
        if (!_fast) {
            _drawSingleBalloon(canvas, balloon, X, Y);
            continue;
        }
        const Placement placement = _place(_base.map(QPointF(X, Y)));
        const Sprite& sprite = _balloonSprite(balloon, placement.phase);
        if (_frame) {
            // The anchor is the sprite pixel holding the balloon's origin, so subtracting it gives
            // the image corner.
            const QPoint topLeft = placement.topLeft - sprite.anchor;
            _markDrawn(QRect(topLeft, sprite.image.size()));
            _blends.addImage(topLeft, sprite.image, 256);
            continue;
        }
        _enterDeviceSpace(canvas);
        _blit(canvas, placement.topLeft, sprite, 1.0);
        canvas.setOpacity(1.0);
        // Later balloons in the loop may be drawn in world coordinates, so the transform is put
        // back each time.
        canvas.setWorldTransform(world);
    }
}

const Sprite& GamePainter::_balloonSprite(const Balloon& balloon, int phase)
{
    SpriteKey key;
    key.a = (std::uint64_t(balloon.type) << 40) | (quantize(balloon.radius, kRadiusSteps) << 4) | std::uint64_t(phase);
    key.b = balloon.color;
    return _balloonSprites.get(key, [&] {
        Balloon shape = balloon;
        // Drawing with the snapped radius makes the sprite depend on the key's value, not on
        // whichever balloon asked first: 30.05 is drawn as 30.
        shape.radius = quantize(balloon.radius, kRadiusSteps) / kRadiusSteps;
        const double r = std::max(shape.radius, 0.0);
        // Room for the heart's lobes, the fuse with its glow and the string.
        const double left = std::max(1.65 * r, 12.0) + 2;
        // The fuse ends at x = 15 and its glow has radius 8, reaching 23 before blur, so 36 leaves
        // 13 units for the blur even on a small balloon.
        const double right = std::max(1.65 * r, 36.0) + 2;
        const double top = std::max(1.85 * r + 20, 1.35 * r) + 2;
        // The string ends at r + 55, which leaves 5 units for its stroke.
        const double bottom = r + 60;
        Sprite out;
        // For r = 30 at scale 1, left is 51.5 and top 77.5, giving an anchor of (53, 79) and an
        // image of 107 by 171. Any shape that grows past these bounds is cut off in the sprite, so
        // change them together.
        out.anchor = QPoint(int(std::ceil(left * _scale)) + 1, int(std::ceil(top * _scale)) + 1);
        out.image = QImage(out.anchor.x() + int(std::ceil(right * _scale)) + 2,
                           out.anchor.y() + int(std::ceil(bottom * _scale)) + 2, QImage::Format_ARGB32_Premultiplied);
        out.image.fill(Qt::transparent);
        QPainter p(&out.image);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The phase is in device pixels, so it has to be applied outside the scale.
        p.translate(QPointF(out.anchor) + _phaseOffset(phase));
        p.scale(_scale, _scale);
        _drawSingleBalloon(p, shape, 0, 0);
        return out;
    });
}

void GamePainter::_drawSingleBalloon(QPainter& canvas, const Balloon& balloon, double x, double y)
{
    const double r = balloon.radius;
    const Argb C = balloon.color;
    canvas.save();
    canvas.translate(x, y);

    // String and knot.
    QPainterPath string;
    string.moveTo(0, r);
    string.cubicTo(-10, r + 15, 10, r + 30, 0, r + 55);
    canvas.strokePath(string, strokePen(colorOf(0x8AFFFFFF), 1.2));
    QPainterPath knot;
    // The knot starts 2 units inside the body, which is painted later and hides the join.
    knot.moveTo(0, r - 2);
    knot.lineTo(-6, r + 6);
    knot.lineTo(6, r + 6);
    knot.closeSubpath();
    canvas.fillPath(knot, colorOf(C));

    // Every body takes its light from the same box, wherever its shape reaches.
    QRadialGradient light(QPointF(-0.35 * r, -0.5225 * r), 1.8 * r);
    light.setColorAt(0.0, colorAtOpacity(0xFFFFFFFF, 0.95));
    light.setColorAt(0.35, colorOf(C));
    light.setColorAt(1.0, colorOf(_getDarkerColor(C)));
    const QBrush body(light);

    auto normalHighlight = [&] {
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(colorAtOpacity(0xFFFFFFFF, 0.35));
        canvas.drawEllipse(QRectF(-0.5 * r, -0.85 * r, 0.45 * r, 0.3 * r));
    };

    switch (balloon.type) {
    case BalloonType::heart: {
        QPainterPath heart;
        heart.moveTo(0, -0.4 * r);
        // The control points reach 1.6r sideways, and a curve stays within its control points, so
        // the 1.65r sprite margin holds the lobes.
        heart.cubicTo(-0.9 * r, -1.3 * r, -1.6 * r, -0.6 * r, 0, r);
        heart.cubicTo(1.6 * r, -0.6 * r, 0.9 * r, -1.3 * r, 0, -0.4 * r);
        canvas.fillPath(heart, body);
        QPainterPath highlight;
        highlight.moveTo(-0.2 * r, -0.5 * r);
        highlight.quadTo(-0.5 * r, -0.8 * r, -0.5 * r, -0.6 * r);
        highlight.quadTo(-0.5 * r, -0.4 * r, -0.2 * r, -0.3 * r);
        highlight.closeSubpath();
        canvas.fillPath(highlight, colorOf(0x3DFFFFFF));
        break;
    }
    case BalloonType::freeze: {
        QPainterPath diamond;
        diamond.moveTo(0, -1.25 * r);
        diamond.lineTo(r, 0);
        diamond.lineTo(0, 1.25 * r);
        diamond.lineTo(-r, 0);
        diamond.closeSubpath();
        canvas.fillPath(diamond, body);
        strokeLine(canvas, QPointF(0, -1.25 * r), QPointF(0, 1.25 * r), colorOf(0x8AFFFFFF), 1.0);
        strokeLine(canvas, QPointF(-r, 0), QPointF(r, 0), colorOf(0x8AFFFFFF), 1.0);
        fillCircle(canvas, QPointF(0, 0), 0.4 * r, colorOf(0x4DFFFFFF));
        break;
    }
    case BalloonType::normal:
    case BalloonType::golden:
    case BalloonType::bomb: {
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(body);
        canvas.drawEllipse(QRectF(-r, -1.1 * r, 2 * r, 2.1 * r));
        normalHighlight();
        if (balloon.type == BalloonType::golden) {
            const QBrush sparkle(colorOf(0xB3FFFFFF));
            // Star sizes are fixed units; only their positions follow the radius.
            _drawStar(canvas, sparkle, -0.4 * r, -0.2 * r, 3);
            _drawStar(canvas, sparkle, 0.3 * r, 0.4 * r, 4);
        } else if (balloon.type == BalloonType::bomb) {
            QPainterPath fuse;
            fuse.moveTo(0, -1.1 * r);
            // Heights scale with r but sideways offsets do not: for r = 30 the fuse runs from (0,
            // -33) to (15, -54).
            fuse.cubicTo(10, -1.4 * r, 5, -1.6 * r, 15, -1.8 * r);
            canvas.strokePath(fuse, strokePen(colorOf(0xFF8D6E63), 2.0));
            fillCircle(canvas, QPointF(15, -1.8 * r), 4.5, colorOf(0xFFFFD700));
            // While a balloon sprite is being filled, this looks up a second sprite in the
            // separate glow cache, so the two lookups nest without sharing a cache.
            _drawBlurredCircle(canvas, QPointF(15, -1.8 * r), 8, 0xFFFF5722, 3);
        }
        break;
    }
    }
    canvas.restore();
}
