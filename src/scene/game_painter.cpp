#include "game_painter.h"

#include "coverage_mask.h"
#include "game_painter_support.h"
#include "gaussian_blur.h"
#include "sprite_blend.h"

#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Budgets per cache at one device pixel per logical pixel; they grow with the
// square of the scale. Sprites go once unused for a while, so these are caps
// for a burst, counted in what entries really cost.
constexpr qint64 kBalloonBudget = 48ll << 20;
// Coverage masks, one byte a pixel: most are small, and their entries cost
// more than their pixels.
constexpr qint64 kParticleBudget = 40ll << 20;
constexpr qint64 kGlowBudget = 4ll << 20;
constexpr qint64 kTextBudget = 8ll << 20;

constexpr Argb kFreezeFill = 0x6640C4FF;
constexpr Argb kFreezeBorder = 0xBB80D8FF;
constexpr double kFreezeBorderWidth = 10;
constexpr double kFreezeBorderSigma = 8;

// Cloud masks share the particles' cache under a kind no particle has.
constexpr std::uint64_t kCloudMaskKind = 63;

// A cloud of `width` and `height` with the top-left of its box at the origin.
QPainterPath cloudShape(double width, double height)
{
    const double W = width;
    const double H = height;
    QPainterPath path;
    path.moveTo(0, 0.8 * H);
    path.quadTo(0.1 * W, 0.4 * H, 0.25 * W, 0.5 * H);
    path.quadTo(0.45 * W, 0.1 * H, 0.6 * W, 0.4 * H);
    path.quadTo(0.85 * W, 0.3 * H, 0.9 * W, 0.7 * H);
    path.quadTo(0.95 * W, 0.9 * H, W, 0.8 * H);
    path.lineTo(W, H);
    path.lineTo(0, H);
    path.closeSubpath();
    return path;
}

}  // namespace

QColor colorOf(Argb color)
{
    return QColor::fromRgba(color);
}

QColor colorAtOpacity(Argb color, double opacity)
{
    const double a = std::clamp(opacity, 0.0, 1.0);
    return QColor(qRed(color), qGreen(color), qBlue(color), int(std::lround(255.0 * a)));
}

GamePainter::GamePainter(const GameState& state)
    : gameState(state),
      _balloonSprites(kBalloonBudget),
      _particleSprites(kParticleBudget),
      _glowSprites(kGlowBudget),
      _textSprites(kTextBudget)
{
}

GamePainter::~GamePainter() = default;

void GamePainter::paint(QPainter& canvas, QSizeF size)
{
    if (!_beginFrame(canvas, size))
        return;

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(Qt::NoBrush);

    // Clouds pass behind the mountains; where none reaches them, one copy
    // of the backdrop puts both the sky and the mountains down.
    const bool merged = _fast && _cloudsAboveMountains();
    if (_frame) {
        _drawBackdropIntoFrame(canvas, size, merged);
    } else {
        _drawBackground(canvas, size, merged);
        _drawClouds(canvas);
        if (!merged)
            _drawMountains(canvas, size);
    }
    _drawBalloons(canvas);
    _drawParticles(canvas);
    _drawFloatingTexts(canvas);
    _flushBlends();
    _drawBowAndArrowSystem(canvas);

    canvas.restore();
    _endFrame(gameState.freezeTimer > 0);

    // Texts live about a second; their layouts should not outlive them by much.
    _textSprites.dropUnusedFor(30);
}

bool GamePainter::_beginFrame(QPainter& canvas, QSizeF size)
{
    if (!(size.width() > 0) || !(size.height() > 0))
        return false;

    _size = size;
    _base = canvas.deviceTransform();
    // deviceTransform = world x (device pixel ratio); undo only the latter.
    _deviceIdentity = _base.inverted() * canvas.worldTransform();
    const double m11 = _base.m11(), m12 = _base.m12(), m21 = _base.m21(), m22 = _base.m22();
    _similar = _base.type() <= QTransform::TxRotate && std::abs(m11 - m22) < 1e-9 && std::abs(m12 + m21) < 1e-9;
    _scale = std::sqrt(std::abs(_base.determinant()));
    if (!(_scale > 0))
        return false;
    const bool raster = canvas.paintEngine() && canvas.paintEngine()->type() == QPaintEngine::Raster;
    _fast = _cachingEnabled && raster && _base.type() <= QTransform::TxScale && m11 > 0 && std::abs(m11 - m22) < 1e-9;

    _frame = nullptr;
    if (_fast && canvas.opacity() == 1.0 && canvas.compositionMode() == QPainter::CompositionMode_SourceOver) {
        auto* image = dynamic_cast<QImage*>(canvas.device());
        const QRegion clip = canvas.hasClipping() ? canvas.clipRegion() : QRegion();
        if (image && SpriteBlend::canBlendInto(*image) && image->isDetached() && clip.rectCount() <= 1) {
            _frame = image;
            _frameClip = image->rect();
            if (canvas.hasClipping())
                _frameClip &= _base.mapRect(QRectF(clip.boundingRect())).toAlignedRect();
            _view = SpriteBlend::viewOf(*image, _frameClip);
        }
    }

    _useSpriteScale();
    _balloonSprites.beginFrame();
    _particleSprites.beginFrame();
    _glowSprites.beginFrame();
    _textSprites.beginFrame();
    return true;
}

void GamePainter::_useSpriteScale()
{
    if (_scale == _spriteScale)
        return;
    _spriteScale = _scale;
    const double area = std::max(1.0, _scale * _scale);
    _balloonSprites = SpriteCache(qint64(double(kBalloonBudget) * area));
    _particleSprites = SpriteCache(qint64(double(kParticleBudget) * area));
    _glowSprites = SpriteCache(qint64(double(kGlowBudget) * area));
    _textSprites = SpriteCache(qint64(double(kTextBudget) * area));
    _textKeys.clear();
    _maskSlots.clear();
}

// ---------------------------------------------------------------------------
// Device-space helpers

GamePainter::Placement GamePainter::_place(QPointF devicePoint) const
{
    // Snap to the nearest half pixel; the sprite for that phase was drawn
    // with the same half-pixel offset, so nothing moves by more than a
    // quarter of a pixel.
    const double hx = std::floor(devicePoint.x() * 2.0 + 0.5);
    const double hy = std::floor(devicePoint.y() * 2.0 + 0.5);
    const double fx = std::floor(hx / 2.0);
    const double fy = std::floor(hy / 2.0);
    Placement placement;
    placement.topLeft = QPoint(int(fx), int(fy));
    placement.phase = (hx - 2 * fx > 0.5 ? 1 : 0) | (hy - 2 * fy > 0.5 ? 2 : 0);
    return placement;
}

void GamePainter::_enterDeviceSpace(QPainter& canvas) const
{
    canvas.setWorldTransform(_deviceIdentity);
}

void GamePainter::_blit(QPainter& canvas, QPoint topLeft, const Sprite& sprite, double opacity) const
{
    if (opacity <= 0 || sprite.image.isNull())
        return;
    canvas.setOpacity(std::min(opacity, 1.0));
    canvas.drawImage(topLeft - sprite.anchor, sprite.image);
}

// ---------------------------------------------------------------------------
// Sky and freeze overlay

void GamePainter::_paintSky(QPainter& canvas, QSizeF size, bool frozen)
{
    const double w = size.width();
    const double h = size.height();
    const QRectF rect(0, 0, w, h);
    QLinearGradient sky(QPointF(w / 2, 0), QPointF(w / 2, h));
    sky.setColorAt(0.0, colorOf(0xFF0F2027));
    sky.setColorAt(0.4, colorOf(0xFF203A43));
    sky.setColorAt(0.75, colorOf(0xFF2C5364));
    sky.setColorAt(1.0, colorOf(0xFFF39C12));
    canvas.fillRect(rect, sky);
    if (!frozen)
        return;
    canvas.save();
    canvas.setCompositionMode(QPainter::CompositionMode_ColorBurn);
    canvas.fillRect(rect, colorOf(kFreezeFill));
    canvas.restore();
}

// The border glow: the 10 px band centred on the play area's edge, blurred,
// keeping only what lies outside the band. The band is the outer rectangle
// minus the inner one and a rectangle blurs as a product of two blurred
// edges, so the whole glow comes from four blurred lines.
const QImage& GamePainter::_freezeGlow(QSize deviceSize)
{
    if (_glowSize == deviceSize && _glowScale == _scale && !_glow.isNull())
        return _glow;
    _glowSize = deviceSize;
    _glowScale = _scale;
    const int W = deviceSize.width();
    const int H = deviceSize.height();
    const double half = kFreezeBorderWidth / 2 * _scale;
    const double sigma = kFreezeBorderSigma * _scale;
    const int reach = GaussianBlur::reach(sigma);
    const int pad = reach + int(std::ceil(half)) + 2;
    const std::vector<float> weights = GaussianBlur::kernel(sigma);
    const double logicalW = _size.width() * _scale;
    const double logicalH = _size.height() * _scale;

    // Coverage of [a, b] by each pixel of an axis of n pixels, padded.
    auto coverage = [&](int n, double a, double b) {
        std::vector<float> line(size_t(n + 2 * pad), 0.0f);
        for (int i = 0; i < n + 2 * pad; ++i) {
            const double x0 = i - pad;
            line[size_t(i)] = float(std::clamp(std::min(b, x0 + 1) - std::max(a, x0), 0.0, 1.0));
        }
        return line;
    };
    std::vector<float> outerX = coverage(W, -half, logicalW + half);
    std::vector<float> innerX = coverage(W, half, logicalW - half);
    std::vector<float> outerY = coverage(H, -half, logicalH + half);
    std::vector<float> innerY = coverage(H, half, logicalH - half);
    const std::vector<float> bandOX = outerX, bandIX = innerX, bandOY = outerY, bandIY = innerY;
    GaussianBlur::blurLine(outerX, weights);
    GaussianBlur::blurLine(innerX, weights);
    GaussianBlur::blurLine(outerY, weights);
    GaussianBlur::blurLine(innerY, weights);

    _glow = QImage(deviceSize, QImage::Format_ARGB32_Premultiplied);
    if (_glow.isNull())
        return _glow;  // no memory for it: the frame goes without its glow
    _glow.fill(Qt::transparent);
    const double alpha = qAlpha(kFreezeBorder) / 255.0;
    const int edge = reach + int(std::ceil(half)) + 2;
    for (int y = 0; y < H; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(_glow.scanLine(y));
        const bool nearTopOrBottom = y < edge || y >= H - edge;
        auto shade = [&](int x) {
            const size_t ix = size_t(x + pad), iy = size_t(y + pad);
            const double blurred = outerX[ix] * outerY[iy] - innerX[ix] * innerY[iy];
            const double band = bandOX[ix] * bandOY[iy] - bandIX[ix] * bandIY[iy];
            const double a = std::clamp(blurred, 0.0, 1.0) * (1.0 - std::clamp(band, 0.0, 1.0)) * alpha;
            const int a8 = int(std::lround(a * 255));
            row[x] = qRgba(qRed(kFreezeBorder) * a8 / 255, qGreen(kFreezeBorder) * a8 / 255,
                           qBlue(kFreezeBorder) * a8 / 255, a8);
        };
        if (nearTopOrBottom) {
            for (int x = 0; x < W; ++x)
                shade(x);
        } else {
            for (int x = 0; x < std::min(edge, W); ++x)
                shade(x);
            for (int x = std::max(edge, W - edge); x < W; ++x)
                shade(x);
        }
    }
    return _glow;
}

QImage GamePainter::_makeSky(bool frozen)
{
    const QSize deviceSize = _backdropDeviceSize;
    // The sky only changes downwards, so one column of it, burnt if frozen,
    // stretched across gives every row its exact colour at a fraction of the
    // cost of a full-frame colour burn.
    QImage column(1, deviceSize.height(), QImage::Format_ARGB32_Premultiplied);
    column.fill(Qt::transparent);
    {
        QPainter p(&column);
        p.scale(1, _scale);
        _paintSky(p, QSizeF(1, _size.height()), frozen);
    }
    QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.drawImage(QRect(QPoint(0, 0), deviceSize), column);
    if (frozen)
        p.drawImage(QPoint(0, 0), _freezeGlow(deviceSize));
    return image;
}

const QImage& GamePainter::_backdropSky(bool frozen)
{
    QImage& image = _sky[frozen ? 1 : 0];
    if (image.isNull())
        image = _makeSky(frozen);
    return image;
}

const QImage& GamePainter::_backdropScene(bool frozen)
{
    QImage& image = _skyAndMountains[frozen ? 1 : 0];
    if (image.isNull()) {
        image = _makeSky(frozen);
        int top = 0;
        const QImage& band = _backdropMountains(top);
        // Blended as frames lay the band over the sky when a cloud is behind
        // it, so that both ways give the same pixels.
        SpriteBlend::blendImage(image, image.rect(), QPoint(0, top), band, 256);
    }
    return image;
}

bool GamePainter::_cloudsAboveMountains() const
{
    // The band of the mountains' image, antialiased edge included.
    const double bandTop = _size.height() - 242;
    return std::all_of(gameState.clouds.begin(), gameState.clouds.end(),
                       [&](const GameCloud& cloud) { return cloud.y + cloud.height < bandTop; });
}

void GamePainter::_syncBackdrop(QSizeF size)
{
    const QSize deviceSize(int(std::ceil(size.width() * _scale - 1e-6)), int(std::ceil(size.height() * _scale - 1e-6)));
    if (deviceSize == _backdropDeviceSize && _backdropScale == _scale && _backdropSize == size)
        return;
    _backdropDeviceSize = deviceSize;
    _backdropScale = _scale;
    _backdropSize = size;
    _sky[0] = QImage();
    _sky[1] = QImage();
    _skyAndMountains[0] = QImage();
    _skyAndMountains[1] = QImage();
    _mountains = QImage();
}

void GamePainter::_drawBackground(QPainter& canvas, QSizeF size, bool withMountains)
{
    const bool frozen = gameState.freezeTimer > 0;
    if (_fast) {
        _syncBackdrop(size);
        const QImage& image = withMountains ? _backdropScene(frozen) : _backdropSky(frozen);
        const QPoint topLeft(qRound(_base.dx()), qRound(_base.dy()));
        // The backdrop is opaque, so copying it is drawing it.
        if (_frame) {
            SpriteBlend::copyOpaque(*_frame, _frameClip, topLeft, image);
            return;
        }
        const QTransform world = canvas.worldTransform();
        _enterDeviceSpace(canvas);
        canvas.drawImage(topLeft, image);
        canvas.setWorldTransform(world);
        return;
    }
    _paintSky(canvas, size, frozen);
    if (frozen && _similar) {
        const QSize deviceSize(int(std::ceil(size.width() * _scale - 1e-6)),
                               int(std::ceil(size.height() * _scale - 1e-6)));
        canvas.save();
        canvas.setWorldTransform(QTransform::fromScale(1 / _scale, 1 / _scale) * canvas.worldTransform());
        canvas.drawImage(QPointF(0, 0), _freezeGlow(deviceSize));
        canvas.restore();
    }
}

// ---------------------------------------------------------------------------
// Clouds and mountains

void GamePainter::_drawClouds(QPainter& canvas)
{
    const QColor paint = colorAtOpacity(0xFFFFFFFF, 0.12);
    for (const GameCloud& cloud : gameState.clouds) {
        if (_frame) {
            // A cloud is one colour through one shape, as a particle's layer is.
            const Placement placement = _place(_base.map(QPointF(cloud.x, cloud.y)));
            SpriteKey key;
            key.a = (kCloudMaskKind << 58) | std::uint64_t(placement.phase);
            key.b = (painter_support::quantize(cloud.width, 8) << 32) | painter_support::quantize(cloud.height, 8);
            const Sprite& mask = _particleSprites.get(key, [&] {
                const QPointF phase = _phaseOffset(placement.phase);
                Sprite out;
                QPoint topLeft;
                out.image = CoverageMask::render(
                    cloudShape(double(key.b >> 32) / 8, double(key.b & 0xFFFFFFFFu) / 8),
                    QTransform::fromScale(_scale, _scale) * QTransform::fromTranslate(phase.x(), phase.y()), topLeft);
                out.anchor = -topLeft;
                return out;
            });
            _blendMask(mask, placement.topLeft, paint.rgb(), paint.alphaF());
            continue;
        }
        canvas.save();
        canvas.translate(cloud.x, cloud.y);
        canvas.fillPath(cloudShape(cloud.width, cloud.height), paint);
        canvas.restore();
    }
}

void GamePainter::_paintMountainRanges(QPainter& canvas, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    const QPointF back[] = {{0, h},           {0, h - 140},       {0.25 * w, h - 220}, {0.5 * w, h - 160},
                            {0.75 * w, h - 240}, {w, h - 120},     {w, h}};
    const QPointF front[] = {{0, h},          {0, h - 90},         {0.15 * w, h - 140}, {0.35 * w, h - 80},
                             {0.6 * w, h - 180}, {0.8 * w, h - 100}, {w, h - 130},       {w, h}};
    canvas.save();
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(colorOf(0x351F2937));
    canvas.drawPolygon(back, int(std::size(back)));
    canvas.setBrush(colorOf(0x55111827));
    canvas.drawPolygon(front, int(std::size(front)));
    canvas.restore();
}

const QImage& GamePainter::_backdropMountains(int& top)
{
    if (_mountains.isNull()) {
        // Only the bottom 240 px hold mountains; keep just that band.
        const int H = _backdropDeviceSize.height();
        _mountainsTop = std::clamp(int(std::floor((_size.height() - 242) * _scale)), 0, H);
        _mountains = QImage(_backdropDeviceSize.width(), std::max(1, H - _mountainsTop),
                            QImage::Format_ARGB32_Premultiplied);
        _mountains.fill(Qt::transparent);
        QPainter p(&_mountains);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.translate(0, -_mountainsTop);
        p.scale(_scale, _scale);
        _paintMountainRanges(p, _size);
    }
    top = _mountainsTop;
    return _mountains;
}

void GamePainter::_drawMountains(QPainter& canvas, QSizeF size)
{
    if (_fast) {
        int top = 0;
        const QImage& band = _backdropMountains(top);
        const QTransform world = canvas.worldTransform();
        _enterDeviceSpace(canvas);
        canvas.drawImage(QPoint(qRound(_base.dx()), qRound(_base.dy()) + top), band);
        canvas.setWorldTransform(world);
        return;
    }
    _paintMountainRanges(canvas, size);
}
