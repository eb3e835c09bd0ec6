#pragma once

#include "blend_queue.h"
#include "frame_damage.h"
#include "game_state.h"
#include "sprite_blend.h"
#include "sprite_cache.h"
#include "sprite_slots.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

#include <array>

class QPainter;

// A colour with its alpha replaced (not multiplied) by `opacity` in [0, 1].
QColor colorAtOpacity(Argb color, double opacity);
QColor colorOf(Argb color);

// Draws the whole play field from the game model: sky and freeze overlay,
// clouds, mountains, balloons, particles, floating texts, then the launcher
// with its aim preview and the projectiles in flight.
//
// Everything is drawn from the model on every paint. What never changes
// between two paints of the same size (the sky, the freeze overlay, the
// mountains) and the pieces that many frames share (balloon bodies, particle
// shapes, glows, text layouts) are kept as device-pixel sprites in this
// object, so keep one painter for the life of the game screen.
class GamePainter {
public:
    explicit GamePainter(const GameState& gameState);
    ~GamePainter();
    GamePainter(const GamePainter&) = delete;
    GamePainter& operator=(const GamePainter&) = delete;

    // Draws one frame of the play area of `size` (logical pixels).
    void paint(QPainter& canvas, QSizeF size);

    // With caching off every shape is drawn afresh each frame (blurs still
    // come from the blur helper). Caching is also skipped by itself when the
    // canvas is not a raster image or is turned or sheared.
    void setCachingEnabled(bool enabled) { _cachingEnabled = enabled; }

    // Whether the images the canvas paints into keep what this painter last
    // painted into them until it paints into them again, untouched by
    // anything else (no clearing or filling in between). When they do, a
    // paint into one of the last two images painted, at the same size, scale
    // and freeze, puts the backdrop back only where that image's frame drew
    // something and draws the scene over it, which gives the same picture as
    // painting everything afresh. Off by default: a canvas that is cleared
    // between paints must be painted whole. Turning it off forgets the
    // images painted so far.
    void setFrameKept(bool kept);

    // Makes ahead of a run what its first frames would otherwise stop to make
    // for a play area of `size` at `devicePixelRatio`: the backdrop with and
    // without the freeze, the glyphs of the floating texts and the sprites of
    // the balloons whose size never varies. prepareStep makes one piece, a
    // few milliseconds' work, and returns false once nothing is left to make
    // for that size and ratio; prepare makes them all.
    bool prepareStep(QSizeF size, double devicePixelRatio);
    void prepare(QSizeF size, double devicePixelRatio);
    // Makes the backdrop the next frame at `size` and `devicePixelRatio` will
    // copy, as the model stands (frozen or not); nothing when it is made.
    void prepareBackdrop(QSizeF size, double devicePixelRatio);

    // What one sprite cache holds.
    struct SpriteCacheUse {
        qint64 bytes = 0;
        size_t count = 0;
    };
    // The balloon, particle and cloud mask, glow and text caches, in that order.
    std::array<SpriteCacheUse, 4> spriteCacheUse() const
    {
        const auto use = [](const SpriteCache& c) { return SpriteCacheUse{c.bytes(), c.count()}; };
        return {use(_balloonSprites), use(_particleSprites), use(_glowSprites), use(_textSprites)};
    }

    const GameState& gameState;

private:
    friend struct GamePainterTestAccess;

    // Reads the canvas's transform for this frame; false when nothing is to be drawn.
    bool _beginFrame(QPainter& canvas, QSizeF size);
    // Starts the sprite caches afresh when the device scale changed.
    void _useSpriteScale();

    // The frame kept from the last paint (game_painter_frame.cpp).
    // Puts the backdrop, clouds and mountains into the raster frame: all of
    // it, or only where the last frame or this one's clouds drew when the
    // frame still holds the last one.
    void _drawBackdropIntoFrame(QPainter& canvas, QSizeF size, bool withMountains);
    // The look of this paint into _frame, for the frame damage.
    FrameDamage::Look _frameLook(bool frozen) const;
    // Notes what this paint drew for the next one to take back.
    void _endFrame(bool frozen);
    // Marks what is drawn over the backdrop, in device pixels of the frame
    // or as logical rectangles (with a margin for anti-aliasing).
    void _markDrawn(const QRect& deviceRect)
    {
        if (_frame)
            _damage.mark(deviceRect);
    }
    void _markDrawn(const QRectF& logicalRect);
    void _markDrawnAround(QPointF logicalCentre, double radius);

    // Backdrop (game_painter.cpp).
    void _drawBackground(QPainter& canvas, QSizeF size, bool withMountains);
    // True when every cloud ends above the mountains' band, so the sky and the
    // mountains can come from one image without covering a cloud.
    bool _cloudsAboveMountains() const;
    // Drops the backdrop images when the play area or the scale changed.
    void _syncBackdrop(QSizeF size);
    void _drawClouds(QPainter& canvas);
    void _drawMountains(QPainter& canvas, QSizeF size);
    void _paintSky(QPainter& canvas, QSizeF size, bool frozen);
    void _paintMountainRanges(QPainter& canvas, QSizeF size);
    const QImage& _freezeGlow(QSize deviceSize);
    QImage _makeSky(bool frozen);
    const QImage& _backdropSky(bool frozen);
    const QImage& _backdropScene(bool frozen);
    // Returns true when pieces can be made ahead for `size` and `devicePixelRatio`.
    bool _canPrepare(QSizeF size, double devicePixelRatio) const;
    // Sets up a plain scale for `size` and `devicePixelRatio`, as a window of
    // that size paints, for making pieces ahead of a frame.
    void _beginPreparing(QSizeF size, double devicePixelRatio);
    void _makeBackdrop(bool frozen);
    const QImage& _backdropMountains(int& top);

    // Balloons (game_painter_balloons.cpp).
    void _drawBalloons(QPainter& canvas);
    const Sprite& _balloonSprite(const Balloon& balloon, int phase);
    void _drawSingleBalloon(QPainter& canvas, const Balloon& balloon, double x, double y);
    void _drawStar(QPainter& canvas, const QBrush& paint, double cx, double cy, double s);
    static Argb _getDarkerColor(Argb color);

    // Launchers and projectiles (game_painter_launchers.cpp).
    void _drawBowAndArrowSystem(QPainter& canvas);
    void _drawToyShooterDevice(QPainter& canvas, const ToyShooter& shooter, double p);
    void _drawBowDevice(QPainter& canvas, double p);
    void _drawDartDevice(QPainter& canvas, double p);
    void _drawSlingshotDevice(QPainter& canvas, double p);
    void _drawBubbleBlasterDevice(QPainter& canvas, double p);
    void _drawMagicWandDevice(QPainter& canvas, double p);
    void _drawTrajectoryGuide(QPainter& canvas, QPointF anchor, const ToyShooter& shooter, double angle, double p);
    void _drawFlyingProjectile(QPainter& canvas, const Arrow& arrow);
    void _drawSuctionArrow(QPainter& canvas, QPointF offset);
    void _drawDart(QPainter& canvas, QPointF offset);
    void _drawRubberMarble(QPainter& canvas, QPointF offset);
    void _drawFlyingBubble(QPainter& canvas);
    void _drawMagicStar(QPainter& canvas, QPointF offset, double s);
    void _drawFlyingStarSpark(QPainter& canvas);

    // Particles and texts (game_painter_effects.cpp).
    void _drawParticles(QPainter& canvas);
    void _drawConfettiParticle(QPainter& canvas, const Particle& particle, double a);
    void _drawCandyParticle(QPainter& canvas, const Particle& particle, double a);
    void _drawWaterDropParticle(QPainter& canvas, const Particle& particle, double a);
    void _drawStarParticle(QPainter& canvas, const Particle& particle, double a);
    void _drawBubbleParticle(QPainter& canvas, const Particle& particle, double a);
    void _blendParticle(const Particle& particle, double a);
    // The slot of a particle layer's mask, kept in step with the mask cache.
    Sprite** _maskSlot(size_t group, std::uint64_t sizeKey, std::uint64_t index, std::uint64_t count);
    // One layer's mask in `color` at `opacity`, its anchor on the device pixel `at`.
    void _blendMask(const Sprite& mask, QPoint at, Argb color, double opacity);
    void _drawFloatingTexts(QPainter& canvas);
    // Loads the font and rasterises `glyphs` at `pixelSize` and this frame's scale.
    void _prepareGlyphs(double pixelSize, const QString& glyphs);

    // A filled circle of `radius` in `color` blurred with `sigma` (normal
    // style), centred on `centre` of the canvas's current frame.
    void _drawBlurredCircle(QPainter& canvas, QPointF centre, double radius, Argb color, double sigma);

    // Device-space helpers for the cached path.
    struct Placement {
        QPoint topLeft;  // where the sprite's anchor pixel goes, minus the anchor
        int phase = 0;  // sub-pixel phase: bit 0 half a pixel right, bit 1 half down
    };
    Placement _place(QPointF devicePoint) const;
    static QPointF _phaseOffset(int phase) { return {(phase & 1) ? 0.5 : 0.0, (phase & 2) ? 0.5 : 0.0}; }
    void _enterDeviceSpace(QPainter& canvas) const;
    void _blit(QPainter& canvas, QPoint topLeft, const Sprite& sprite, double opacity) const;

    bool _cachingEnabled = true;
    // Set for the duration of one paint.
    bool _fast = false;  // device is raster and the frame is a plain scale
    bool _similar = false;  // the frame may turn, but circles stay circles
    double _scale = 1;  // device pixels per logical pixel
    QSizeF _size;
    QTransform _base;  // logical play area -> device pixels
    QTransform _deviceIdentity;  // world transform that makes the device transform identity
    // The raster frame itself when sprites may be blended straight into it,
    // and the part of it the canvas may change (device pixels).
    QImage* _frame = nullptr;
    QRect _frameClip;
    SpriteBlend::FrameView _view;  // of _frame, within _frameClip
    // Sprite blits into _frame waiting to be run band by band; run them
    // before the canvas draws anything itself.
    BlendQueue _blends;
    void _flushBlends()
    {
        if (_frame)
            _blends.flush(_view);
    }

    // What the last paints into raster frames drew over the backdrop.
    bool _frameKept = false;
    FrameDamage _damage;

    // Backdrop caches, rebuilt when the device size or scale changes.
    QSize _backdropDeviceSize;
    double _backdropScale = 0;
    QSizeF _backdropSize;
    QImage _sky[2];  // [frozen]
    QImage _skyAndMountains[2];  // [frozen]
    QImage _mountains;
    int _mountainsTop = 0;
    QImage _glow;
    QSize _glowSize;
    double _glowScale = 0;

    double _spriteScale = 0;
    QSizeF _preparedSize;
    double _preparedRatio = 0;
    int _preparedSteps = 0;
    SpriteCache _balloonSprites;
    SpriteCache _particleSprites;
    SpriteCache _glowSprites;
    SpriteCache _textSprites;
    SpriteSlots _maskSlots;  // into _particleSprites
    std::uint64_t _maskSlotsReleases = 0;
    QHash<QString, SpriteKey> _textKeys;
    std::uint64_t _nextTextKey = 1;
};
