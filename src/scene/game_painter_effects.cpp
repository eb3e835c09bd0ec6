#include "game_painter.h"
#include "game_painter_support.h"

#include "coverage_mask.h"
#include "gaussian_blur.h"
#include "sprite_blend.h"
#include "text_line.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace painter_support;

namespace {

constexpr double kPi = std::numbers::pi;

// One single-colour shape of a particle's look, in the particle frame, for a
// particle of size s. Each look is a short list of these drawn in order; a
// layer's colour is the particle's colour K or a fixed one, at `alpha` times
// the particle's opacity.
struct ParticleLayer {
    bool usesParticleColor;
    Argb color;
    double alpha;
    // Turning the shape by `period` gives the same shape (0: any turn does).
    double period;
    // Farthest reach of the shape from the origin, in units of s.
    double reach;
    QPainterPath (*shape)(double s);
};

QPainterPath circle(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath confettiPiece(double s)
{
    QPainterPath path;
    path.addRect(QRectF(-0.55 * s, -1.1 * s, 1.1 * s, 2.2 * s));
    return path;
}

QPainterPath candyWrappers(double s)
{
    QPainterPath path;
    path.moveTo(-0.7 * s, 0);
    path.lineTo(-1.5 * s, -0.7 * s);
    path.lineTo(-1.5 * s, 0.7 * s);
    path.closeSubpath();
    path.moveTo(0.7 * s, 0);
    path.lineTo(1.5 * s, -0.7 * s);
    path.lineTo(1.5 * s, 0.7 * s);
    path.closeSubpath();
    return path;
}

QPainterPath candyBody(double s)
{
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), 0.6 * s, 0.9 * s);
    return path;
}

QPainterPath candyHighlight(double s)
{
    QPainterPath path;
    path.addEllipse(QPointF(-0.3 * s, -0.2 * s), 0.2 * s, 0.4 * s);
    return path;
}

QPainterPath waterDrop(double s)
{
    QPainterPath path;
    path.moveTo(0, -1.4 * s);
    path.quadTo(0.8 * s, -0.2 * s, 0.8 * s, 0.6 * s);
    // Clockwise on screen through (0, 1.4s): a negative sweep in Qt's terms.
    path.arcTo(QRectF(-0.8 * s, -0.2 * s, 1.6 * s, 1.6 * s), 0, -180);
    path.quadTo(-0.8 * s, -0.2 * s, 0, -1.4 * s);
    path.closeSubpath();
    return path;
}

QPainterPath waterHighlight(double s)
{
    return circle(QPointF(-0.25 * s, 0.3 * s), 0.25 * s);
}

QPainterPath starShape(double s)
{
    const double L = 1.3 * s;
    QPainterPath path;
    path.moveTo(0, -L);
    path.quadTo(0, 0, L, 0);
    path.quadTo(0, 0, 0, L);
    path.quadTo(0, 0, -L, 0);
    path.quadTo(0, 0, 0, -L);
    return path;
}

QPainterPath starCentre(double s)
{
    return circle(QPointF(0, 0), 0.3 * s);
}

QPainterPath bubbleFill(double s)
{
    return circle(QPointF(0, 0), s);
}

// A line 1.5 wide along the circle of radius s: the ring between its edges,
// the inner one running the other way round.
QPainterPath bubbleRim(double s)
{
    constexpr double kHalfWidth = 0.75;
    QPainterPath path = circle(QPointF(0, 0), s + kHalfWidth);
    if (s > kHalfWidth)
        path.addPath(circle(QPointF(0, 0), s - kHalfWidth).toReversed());
    return path;
}

QPainterPath bubbleHighlight(double s)
{
    return circle(QPointF(-0.35 * s, -0.35 * s), 0.25 * s);
}

const ParticleLayer kConfetti[] = {
    {true, 0, 1.0, kPi, 1.23, confettiPiece},
};
const ParticleLayer kCandy[] = {
    {false, 0xFFFFFFFF, 0.85, kPi, 1.66, candyWrappers},
    {true, 0, 1.0, kPi, 0.9, candyBody},
    {false, 0xFFFFFFFF, 0.5, 2 * kPi, 0.75, candyHighlight},
};
const ParticleLayer kWaterDrop[] = {
    {false, 0xFF29B6F6, 0.85, 2 * kPi, 1.4, waterDrop},
    {false, 0xFFFFFFFF, 0.7, 2 * kPi, 0.65, waterHighlight},
};
const ParticleLayer kStar[] = {
    {false, 0xFFFFD700, 1.0, kPi / 2, 1.3, starShape},
    {false, 0xFFFFFFFF, 0.8, 0, 0.3, starCentre},
};
const ParticleLayer kBubble[] = {
    {false, 0xFF80D8FF, 0.25, 0, 1.0, bubbleFill},
    {false, 0xFFB388FF, 0.6, 0, 1.0, bubbleRim},
    {false, 0xFFFFFFFF, 0.8, 2 * kPi, 0.6, bubbleHighlight},
};

template <size_t N>
void drawLayers(QPainter& canvas, const ParticleLayer (&layers)[N], const Particle& particle, double a)
{
    for (const ParticleLayer& layer : layers)
        canvas.fillPath(layer.shape(particle.size),
                        colorAtOpacity(layer.usesParticleColor ? particle.color : layer.color, layer.alpha * a));
}

struct ParticleLook {
    const ParticleLayer* layers;
    size_t count;
    double reach;  // the farthest reach of any layer, in units of the size
};

template <size_t N>
constexpr ParticleLook lookOf(const ParticleLayer (&layers)[N])
{
    double reach = 0;
    for (const ParticleLayer& layer : layers)
        reach = std::max(reach, layer.reach);
    return {layers, N, reach};
}

// Indexed by ParticleType.
const ParticleLook kLooks[] = {lookOf(kConfetti), lookOf(kCandy), lookOf(kWaterDrop), lookOf(kStar), lookOf(kBubble)};

// Turns snap to steps that move no point of the shape by more than half a
// device pixel, so snapping moves none by more than a quarter; sizes snap to
// half that. The position snaps to half pixels on top of that. A particle
// keeps its size for life, so only its turn asks for new masks as it flies.
constexpr double kTurnStep = 0.5;
constexpr double kSizeStep = 0.25;

// The angle of `rotation` in whole steps of `turns` per `period`, and that count.
std::uint64_t turnStep(double rotation, double period, int turns)
{
    double r = std::fmod(rotation, period);
    if (r < 0)
        r += period;
    return std::uint64_t(std::llround(r / period * turns)) % std::uint64_t(turns);
}

double textSize(const QString& text)
{
    return text.contains(QLatin1String("LEVEL")) || text.contains(QLatin1String("FREEZE")) ? 22 : 15;
}

QFont textFont(double pixelSize)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(int(pixelSize));
    font.setWeight(QFont::Black);
    return font;
}

// The shadow's blur radius of 4 read as a sigma the way our original canvas
// library did: radius x 0.57735 + 0.5.
constexpr double kShadowSigma = 4 * 0.57735 + 0.5;
const QPointF kShadowOffset(1.5, 1.5);

}  // namespace

void GamePainter::_drawConfettiParticle(QPainter& canvas, const Particle& particle, double a)
{
    drawLayers(canvas, kConfetti, particle, a);
}

void GamePainter::_drawCandyParticle(QPainter& canvas, const Particle& particle, double a)
{
    drawLayers(canvas, kCandy, particle, a);
}

void GamePainter::_drawWaterDropParticle(QPainter& canvas, const Particle& particle, double a)
{
    drawLayers(canvas, kWaterDrop, particle, a);
}

void GamePainter::_drawStarParticle(QPainter& canvas, const Particle& particle, double a)
{
    drawLayers(canvas, kStar, particle, a);
}

void GamePainter::_drawBubbleParticle(QPainter& canvas, const Particle& particle, double a)
{
    drawLayers(canvas, kBubble, particle, a);
}

void GamePainter::_drawParticles(QPainter& canvas)
{
    const QTransform world = canvas.worldTransform();
    const bool blend = _fast && _frame;
    for (const Particle& particle : gameState.particles) {
        const double a = particle.opacity;
        if (!(a > 0.01))
            continue;
        if (!blend) {
            canvas.setWorldTransform(QTransform().rotate(particle.rotation * 180.0 / kPi) *
                                     QTransform::fromTranslate(particle.x, particle.y) * world);
            switch (particle.type) {
            case ParticleType::confetti:
                _drawConfettiParticle(canvas, particle, a);
                break;
            case ParticleType::candy:
                _drawCandyParticle(canvas, particle, a);
                break;
            case ParticleType::waterDrop:
                _drawWaterDropParticle(canvas, particle, a);
                break;
            case ParticleType::star:
                _drawStarParticle(canvas, particle, a);
                break;
            case ParticleType::bubble:
                _drawBubbleParticle(canvas, particle, a);
                break;
            }
            continue;
        }
        _blendParticle(particle, a);
    }
    canvas.setWorldTransform(world);
}

// Each layer is one colour through one coverage mask, so a mask serves every
// colour and opacity of its shape: blending it in the layer's colour at the
// layer's opacity composites as drawing the shape afresh would.
void GamePainter::_blendParticle(const Particle& particle, double a)
{
    const ParticleLook& look = kLooks[size_t(particle.type)];
    const Placement placement = _place(_base.map(QPointF(particle.x, particle.y)));
    const double sizeStep = kSizeStep / std::max(look.reach * _scale, 1e-9);
    const std::uint64_t sizeKey = quantize(particle.size, 1 / sizeStep);
    const double size = double(sizeKey) * sizeStep;
    for (size_t i = 0; i < look.count; ++i) {
        const ParticleLayer& layer = look.layers[i];
        std::uint64_t turn = 0;
        int turns = 1;
        if (layer.period > 0) {
            turns = std::max(1, int(std::ceil(layer.period * layer.reach * size * _scale / kTurnStep)));
            turn = turnStep(particle.rotation, layer.period, turns);
        }
        const std::uint64_t index = (turn << 2) | std::uint64_t(placement.phase);
        const size_t group = size_t(particle.type) * 4 + i;
        Sprite** slot = _maskSlot(group, sizeKey, index, std::uint64_t(turns) << 2);
        if (slot && *slot) {
            _particleSprites.touch(**slot);
            _blendMask(**slot, placement.topLeft, layer.usesParticleColor ? particle.color : layer.color,
                       layer.alpha * a);
            continue;
        }
        SpriteKey key;
        key.a = (std::uint64_t(particle.type) << 58) | (std::uint64_t(i) << 54) | (sizeKey << 30) | index;
        Sprite& mask = _particleSprites.get(key, [&] {
            const QPointF phase = _phaseOffset(placement.phase);
            const QTransform toDevice = QTransform().rotateRadians(double(turn) * layer.period / turns) *
                                        QTransform::fromScale(_scale, _scale) *
                                        QTransform::fromTranslate(phase.x(), phase.y());
            Sprite out;
            QPoint topLeft;
            out.image = CoverageMask::render(layer.shape(size), toDevice, topLeft);
            out.anchor = -topLeft;
            return out;
        });
        slot = _maskSlot(group, sizeKey, index, std::uint64_t(turns) << 2);
        if (slot)
            *slot = &mask;
        _blendMask(mask, placement.topLeft, layer.usesParticleColor ? particle.color : layer.color, layer.alpha * a);
    }
}

Sprite** GamePainter::_maskSlot(size_t group, std::uint64_t sizeKey, std::uint64_t index, std::uint64_t count)
{
    // A sprite let go leaves its slot pointing nowhere: start the slots over.
    if (_particleSprites.releases() != _maskSlotsReleases) {
        _maskSlots.clear();
        _maskSlotsReleases = _particleSprites.releases();
    }
    return _maskSlots.slot(group, sizeKey, index, count);
}

void GamePainter::_blendMask(const Sprite& mask, QPoint at, Argb color, double opacity)
{
    const QPoint topLeft = at - mask.anchor;
    _markDrawn(QRect(topLeft, mask.image.size()));
    _blends.addMask(topLeft, mask.image, color, int(std::lround(256 * std::min(opacity, 1.0))));
}

void GamePainter::_drawFloatingTexts(QPainter& canvas)
{
    const QTransform world = canvas.worldTransform();
    const QTransform device = canvas.deviceTransform();
    const bool similar = isSimilarity(device);
    if (_textKeys.size() > 1024)
        _textKeys.clear();
    for (const FloatingText& text : gameState.floatingTexts) {
        const double size = textSize(text.text);
        auto idIt = _textKeys.find(text.text);
        if (idIt == _textKeys.end())
            idIt = _textKeys.insert(text.text, SpriteKey{_nextTextKey++, 0});
        // The layout is measured once per text and kept with its sprites.
        SpriteKey widthKey = *idIt;
        widthKey.b = (std::uint64_t(size) << 40) | 0xFFFFFFFFull;
        const Sprite& measured = _textSprites.get(widthKey, [&] {
            Sprite out;
            out.width = TextLine(text.text, textFont(size)).width();
            return out;
        });
        const double W = measured.width;
        const QPointF topLeft(text.x - W / 2, text.y);
        const double opacity = std::clamp(text.opacity, 0.0, 1.0);

        const Placement placement = similar ? _place(device.map(topLeft)) : Placement{};
        SpriteKey key = *idIt;
        key.b = (std::uint64_t(size) << 40) | (std::uint64_t(placement.phase) << 32) | (text.color & 0x00FFFFFFu);
        // Glyphs and shadow are separate sprites so each keeps its own opacity,
        // as a translucent text over its shadow must.
        const Sprite& glyphs = _textSprites.get(key, [&] {
            const QFont font = textFont(size);
            const QFontMetricsF metrics(font);
            const double s = _scale;
            const int reach = GaussianBlur::reach(kShadowSigma * s);
            const int pad = reach + int(std::ceil(2 * s)) + 2;
            Sprite out;
            out.anchor = QPoint(pad, pad);
            out.image = QImage(int(std::ceil(W * s)) + 2 * pad + 2, int(std::ceil(metrics.height() * s)) + 2 * pad + 2,
                               QImage::Format_ARGB32_Premultiplied);
            out.image.fill(Qt::transparent);
            QPainter p(&out.image);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.translate(QPointF(out.anchor) + _phaseOffset(placement.phase));
            p.scale(s, s);
            p.setPen(colorAtOpacity(text.color, 1.0));
            TextLine(text.text, font).draw(p, QPointF(0, metrics.ascent()));
            return out;
        });
        SpriteKey shadowKey = key;
        shadowKey.b |= 0x00FFFFFFull | (1ull << 35);
        const Sprite& shadow = _textSprites.get(shadowKey, [&] {
            // The glyph sprite is trimmed tight; the shadow needs room for its
            // offset and its blur.
            const int pad = GaussianBlur::reach(kShadowSigma * _scale) + int(std::ceil(2 * _scale)) + 2;
            Sprite out;
            out.anchor = glyphs.anchor + QPoint(pad, pad);
            out.image = QImage(glyphs.image.size() + QSize(2 * pad, 2 * pad), QImage::Format_ARGB32_Premultiplied);
            out.image.fill(Qt::transparent);
            {
                QPainter p(&out.image);
                p.drawImage(QPointF(pad, pad) + kShadowOffset * _scale, glyphs.image);
                p.setCompositionMode(QPainter::CompositionMode_SourceIn);
                p.fillRect(out.image.rect(), Qt::black);
            }
            GaussianBlur::blurImage(out.image, kShadowSigma * _scale);
            return out;
        });

        if (similar && _frame) {
            const QPoint shadowAt = placement.topLeft - shadow.anchor;
            const QPoint glyphsAt = placement.topLeft - glyphs.anchor;
            _markDrawn(QRect(shadowAt, shadow.image.size()));
            _markDrawn(QRect(glyphsAt, glyphs.image.size()));
            _blends.addImage(shadowAt, shadow.image, int(std::lround(256 * 0.7 * opacity)));
            _blends.addImage(glyphsAt, glyphs.image, int(std::lround(256 * opacity)));
            continue;
        }
        if (similar) {
            canvas.setWorldTransform(deviceIdentityOf(canvas));
            _blit(canvas, placement.topLeft, shadow, 0.7 * opacity);
            _blit(canvas, placement.topLeft, glyphs, opacity);
        } else {
            canvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
            canvas.setWorldTransform(QTransform::fromScale(1 / _scale, 1 / _scale) *
                                     QTransform::fromTranslate(topLeft.x(), topLeft.y()) * world);
            _blit(canvas, QPoint(0, 0), shadow, 0.7 * opacity);
            _blit(canvas, QPoint(0, 0), glyphs, opacity);
        }
        canvas.setOpacity(1.0);
        canvas.setWorldTransform(world);
    }
}

void GamePainter::_prepareGlyphs(double pixelSize, const QString& glyphs)
{
    const QFont font = textFont(pixelSize);
    const QFontMetricsF metrics(font);
    const TextLine line(glyphs, font);
    QImage scratch(int(std::ceil(line.width() * _scale)) + 2, int(std::ceil(metrics.height() * _scale)) + 2,
                   QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.scale(_scale, _scale);
    p.setFont(font);
    p.setPen(Qt::white);
    line.draw(p, QPointF(0, metrics.ascent()));
}
