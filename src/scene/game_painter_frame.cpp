#include "game_painter.h"

#include "sprite_blend.h"

#include <QPainter>

// A frame painted over the one an image holds needs the backdrop back only
// where that frame drew: everywhere else it left the backdrop as it found it.
// Each paint marks what it draws over the backdrop, and the next paint into
// the same image copies the backdrop back over those tiles before drawing. Clouds are the exception, as they pass
// behind the mountains: where one reaches them, the sky comes back under the
// cloud too and the mountains are laid over it again.

void GamePainter::setFrameKept(bool kept)
{
    _frameKept = kept;
    if (!kept)
        _damage.forget();
}

FrameDamage::Look GamePainter::_frameLook(bool frozen) const
{
    return {_frame->cacheKey() >> 32, _base, _size, frozen};
}

void GamePainter::_drawBackdropIntoFrame(QPainter& canvas, QSizeF size, bool withMountains)
{
    const bool frozen = gameState.freezeTimer > 0;
    _syncBackdrop(size);
    const QImage& image = withMountains ? _backdropScene(frozen) : _backdropSky(frozen);
    const QPoint topLeft(qRound(_base.dx()), qRound(_base.dy()));
    const bool held = _damage.begin(_frameLook(frozen), _frame->size());
    const bool patch = held && _frameKept && _frameClip == _frame->rect();

    for (const GameCloud& cloud : gameState.clouds)
        _markDrawn(QRectF(cloud.x, cloud.y, cloud.width, cloud.height));
    if (patch)
        _damage.forEachDirty([&](const QRect& tiles) { SpriteBlend::copyOpaque(*_frame, tiles, topLeft, image); });
    else
        SpriteBlend::copyOpaque(*_frame, _frameClip, topLeft, image);

    _drawClouds(canvas);
    _flushBlends();
    if (withMountains)
        return;
    int top = 0;
    const QImage& band = _backdropMountains(top);
    const QPoint bandTopLeft = topLeft + QPoint(0, top);
    if (patch)
        _damage.forEachDirty([&](const QRect& tiles) {
            SpriteBlend::blendImage(*_frame, tiles, bandTopLeft, band, 256);
        });
    else
        SpriteBlend::blendImage(*_frame, _frameClip, bandTopLeft, band, 256);
}

void GamePainter::_endFrame(bool frozen)
{
    // Where only part of the image was painted, the rest may hold anything.
    if (_frame)
        _damage.end(_frameLook(frozen), _frameKept && _frameClip == _frame->rect());
}

void GamePainter::_markDrawn(const QRectF& logicalRect)
{
    if (_frame)
        _damage.mark(_base.mapRect(logicalRect).toAlignedRect().adjusted(-2, -2, 2, 2));
}

void GamePainter::_markDrawnAround(QPointF logicalCentre, double radius)
{
    _markDrawn(QRectF(logicalCentre.x() - radius, logicalCentre.y() - radius, 2 * radius, 2 * radius));
}
