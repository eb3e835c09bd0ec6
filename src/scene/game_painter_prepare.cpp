#include "game_painter.h"

#include "balloon.h"
#include "random_source.h"

#include <QPainter>

#include <cmath>
#include <iterator>

namespace {

// Every character the game's floating texts are made of, emoji included, so
// the fonts behind them are loaded and their glyphs rasterised at this scale
// before the first text rises.
const QString kTextGlyphs = QStringLiteral("+-0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz! "
                                           "✨❄️🚀❤️🎈🌟🍬🪙💦🫧");

// Only plain balloons vary in size; every other kind has one.
const BalloonType kFixedBalloons[] = {BalloonType::heart, BalloonType::freeze, BalloonType::bomb,
                                      BalloonType::golden};

Balloon fixedBalloon(BalloonType type)
{
    SystemRandom random(1);
    Balloon balloon;
    do
        balloon = Balloon::create(1.0, 0, 0, random);
    while (balloon.type != type);
    return balloon;
}

}  // namespace

bool GamePainter::prepareStep(QSizeF size, double devicePixelRatio)
{
    if (!_canPrepare(size, devicePixelRatio))
        return false;
    if (size != _preparedSize || devicePixelRatio != _preparedRatio) {
        _preparedSize = size;
        _preparedRatio = devicePixelRatio;
        _preparedSteps = 0;
    }
    _beginPreparing(size, devicePixelRatio);

    const int step = _preparedSteps++;
    switch (step) {
    case 0:
    case 1:
        // The backdrop images the frames of this size will copy, plain then frozen.
        _makeBackdrop(step == 1);
        return true;
    case 2:
    case 3:
        _prepareGlyphs(step == 2 ? 15.0 : 22.0, kTextGlyphs);
        return true;
    default:
        break;
    }
    const int kind = step - 4;
    if (kind >= int(std::size(kFixedBalloons))) {
        _preparedSteps = step;
        return false;
    }
    const Balloon balloon = fixedBalloon(kFixedBalloons[kind]);
    for (int phase = 0; phase < 4; ++phase)
        _balloonSprite(balloon, phase);
    return true;
}

void GamePainter::prepare(QSizeF size, double devicePixelRatio)
{
    while (prepareStep(size, devicePixelRatio)) {
    }
}

void GamePainter::prepareBackdrop(QSizeF size, double devicePixelRatio)
{
    if (!_canPrepare(size, devicePixelRatio))
        return;
    _beginPreparing(size, devicePixelRatio);
    _makeBackdrop(gameState.freezeTimer > 0);
}

bool GamePainter::_canPrepare(QSizeF size, double devicePixelRatio) const
{
    return _cachingEnabled && size.width() > 0 && size.height() > 0 && devicePixelRatio > 0;
}

void GamePainter::_beginPreparing(QSizeF size, double devicePixelRatio)
{
    _size = size;
    _scale = devicePixelRatio;
    _base = QTransform::fromScale(devicePixelRatio, devicePixelRatio);
    _useSpriteScale();
    _syncBackdrop(size);
}

// The clouds decide which images a frame copies: one of sky and mountains
// together while no cloud reaches the mountains, else the two apart.
void GamePainter::_makeBackdrop(bool frozen)
{
    if (_cloudsAboveMountains()) {
        _backdropScene(frozen);
        return;
    }
    int top = 0;
    _backdropSky(frozen);
    _backdropMountains(top);
}
