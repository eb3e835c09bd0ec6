/*
 * Draws the launcher at the aim point, the dotted path of its shot and the projectiles in flight.
 * Everything starts in _drawBowAndArrowSystem, which moves and turns the canvas so that +x is the
 * line of fire; the shape methods then draw around that canvas's origin and know nothing of the
 * scene. What is drawn must also be marked in logical coordinates, since the next paint into a
 * kept image restores the backdrop only under the marks. A shape that grows has to stay inside
 * kLauncherReach or projectileBox.
 */
#include "game_painter.h"
#include "game_painter_support.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

using namespace painter_support;

namespace {

constexpr double kPi = std::numbers::pi;

// The model's angles are in radians, while QPainter::rotate and the arc calls of QPainterPath take
// degrees.
double degrees(double radians)
{
    return radians * 180.0 / kPi;
}

// How far any launcher look reaches from its anchor at every pull: the bow's
// arrow (63 ahead, 51 back at full pull) and the wand's glow (22 ahead, 18
// wide, blurred by 18 more) go furthest.
constexpr double kLauncherReach = 72;

// What a projectile in flight covers, pointing along +x from its point, with
// a margin: the line and head of the arrow and dart, the marble, the bubble
// with its rim, and the star spark's blurred glow.
QRectF projectileBox(ToyShooterType type)
{
    // Each box leaves some room around its shape: the dart is drawn from x -12 to just under 42
    // with its round cap, and its box runs from -15 to 45.
    switch (type) {
    case ToyShooterType::safetyBow:
        return QRectF(-10, -9, 75, 18);
    case ToyShooterType::carnivalDart:
        return QRectF(-15, -10, 60, 20);
    case ToyShooterType::toySlingshot:
        return QRectF(-11, -11, 22, 22);
    case ToyShooterType::bubbleBlaster:
        return QRectF(-15, -15, 30, 30);
    case ToyShooterType::magicWand:
        // The spark takes the box after the switch, which also gives every path a return value.
        break;
    }
    return QRectF(-29, -29, 58, 58);
}

}  // namespace

// Draws nothing outside a running game, and then leaves no marks either. With no launcher chosen,
// the first of ToyShooter::all() is used.
void GamePainter::_drawBowAndArrowSystem(QPainter& canvas)
{
    const GameState& s = gameState;
    if (!s.isPlaying || s.isGameOver)
        return;
    const ToyShooter& shooter = s.activeShooter ? *s.activeShooter : ToyShooter::all().front();
    const QPointF P = s.shooterPosition;
    const double theta = s.aimAngle;
    const double p = s.aimPower;

    // The marked square around the anchor is the same for every aim angle and pull, so turning the
    // launcher needs no new box.
    _markDrawnAround(P, kLauncherReach);
    canvas.save();
    canvas.translate(P);
    canvas.rotate(degrees(theta));
    _drawToyShooterDevice(canvas, shooter, p);
    canvas.restore();

    // Drawn after restore(), because the guide works out its dots in scene coordinates. A pull of
    // 0.15 or less shows none.
    if (s.isAiming && p > 0.15)
        _drawTrajectoryGuide(canvas, P, shooter, theta, p);

    for (const Arrow& arrow : s.arrows) {
        // In Qt's products the left transform applies first, so the box turns about its own origin
        // and then moves. For an arrow at (100, 50) turned by a quarter, the bow's box of x -10 to
        // 65, y -9 to 9 becomes x 91 to 109, y 40 to 115.
        _markDrawn((QTransform().rotateRadians(arrow.angle) * QTransform::fromTranslate(arrow.x, arrow.y))
                       .mapRect(projectileBox(arrow.shooterType)));
        canvas.save();
        canvas.translate(arrow.x, arrow.y);
        canvas.rotate(degrees(arrow.angle));
        _drawFlyingProjectile(canvas, arrow);
        canvas.restore();
    }
}

void GamePainter::_drawToyShooterDevice(QPainter& canvas, const ToyShooter& shooter, double p)
{
    switch (shooter.type) {
    case ToyShooterType::safetyBow:
        _drawBowDevice(canvas, p);
        break;
    case ToyShooterType::carnivalDart:
        _drawDartDevice(canvas, p);
        break;
    case ToyShooterType::toySlingshot:
        _drawSlingshotDevice(canvas, p);
        break;
    case ToyShooterType::bubbleBlaster:
        _drawBubbleBlasterDevice(canvas, p);
        break;
    case ToyShooterType::magicWand:
        _drawMagicWandDevice(canvas, p);
        break;
    }
}

void GamePainter::_drawBowDevice(QPainter& canvas, double p)
{
    // About 81.8 degrees, which puts the tips near (6.4, -44.5) and (6.4, 44.5), a little ahead of
    // the anchor.
    const double tipAngle = kPi / 2.2;
    const QPointF T1(45 * std::cos(-tipAngle), 45 * std::sin(-tipAngle));
    const QPointF T2(45 * std::cos(tipAngle), 45 * std::sin(tipAngle));

    // Qt counts arc angles the other way round from the canvas rotation.
    QPainterPath limb;
    const QRectF circle(-45, -45, 90, 90);
    // Starts at the tip with negative y and sweeps 163.6 degrees, twice the tip angle, through the
    // front to the other tip.
    limb.arcMoveTo(circle, degrees(tipAngle));
    limb.arcTo(circle, degrees(tipAngle), -degrees(kPi / 1.1));
    canvas.strokePath(limb, strokePen(colorOf(0xFFE0A96D), 5.5, Qt::RoundCap));

    fillCircle(canvas, T1, 4.5, colorOf(0xFFD4AF37));
    fillCircle(canvas, T2, 4.5, colorOf(0xFFD4AF37));

    QPainterPath bowstring;
    bowstring.moveTo(T1);
    bowstring.lineTo(-45 * p, 0);
    bowstring.lineTo(T2);
    canvas.strokePath(bowstring, strokePen(colorOf(0xB3FFFFFF), 1.5));

    // While aiming, the arrow's tail sits on the pulled point of the string; otherwise it rests at
    // -5, whatever p holds.
    _drawSuctionArrow(canvas, gameState.isAiming ? QPointF(-45 * p, 0) : QPointF(-5, 0));
}

void GamePainter::_drawDartDevice(QPainter& canvas, double p)
{
    strokeCircle(canvas, QPointF(0, 0), 16, colorAtOpacity(0xFFFF5252, 0.8), 3.5);
    // At full pull the tail is at -40, which brings the dart's point back to the centre of the
    // ring.
    _drawDart(canvas, QPointF(-40 * p, 0));
}

void GamePainter::_drawSlingshotDevice(QPainter& canvas, double p)
{
    QPainterPath frame;
    frame.moveTo(-15, 0);
    frame.lineTo(0, 0);
    frame.lineTo(15, -28);
    frame.moveTo(0, 0);
    frame.lineTo(15, 28);
    canvas.strokePath(frame, strokePen(colorOf(0xFF8D6E63), 7, Qt::RoundCap));

    const QPointF pouch(-50 * p, 0);
    strokeLine(canvas, QPointF(15, -28), pouch, colorOf(0xFFFFD54F), 3);
    strokeLine(canvas, QPointF(15, 28), pouch, colorOf(0xFFFFD54F), 3);
    // Drawn last so that the marble covers the ends of both bands.
    _drawRubberMarble(canvas, pouch);
}

void GamePainter::_drawBubbleBlasterDevice(QPainter& canvas, double p)
{
    // The bubble's radius grows from 10 to 18. Its centre moves out by 0.7 of that, from x 25 to
    // 30.6, so it swells mostly forward while its back edge stays close to the nozzle ring.
    const double b = 8 * p + 10;
    QPainterPath body;
    body.addRoundedRect(QRectF(-20, -10, 35, 20), 8, 8);
    canvas.fillPath(body, colorOf(0xFF40C4FF));
    fillCircle(canvas, QPointF(-8, -14), 10, colorAtOpacity(0xFF18FFFF, 0.4));
    strokeCircle(canvas, QPointF(18, 0), 7, colorOf(0xFFFFD740), 3.5);
    fillCircle(canvas, QPointF(18 + 0.7 * b, 0), b, colorAtOpacity(0xFF18FFFF, 0.5));
}

void GamePainter::_drawMagicWandDevice(QPainter& canvas, double p)
{
    strokeLine(canvas, QPointF(-30, 0), QPointF(15, 0), colorOf(0xFFD7CCC8), 4, Qt::RoundCap);
    fillCircle(canvas, QPointF(15, 0), 4, colorOf(0xFFFFD700));
    // With the pull, the glow's opacity rises from 0.4 to 0.8 and its radius from 10 to 18; the
    // star goes on top.
    const QColor glow = colorAtOpacity(0xFFFFD700, 0.4 * p + 0.4);
    _drawBlurredCircle(canvas, QPointF(22, 0), 8 * p + 10, glow.rgba(), 6);
    _drawMagicStar(canvas, QPointF(22, 0), 4 * p + 9);
}

void GamePainter::_drawTrajectoryGuide(QPainter& canvas, QPointF anchor, const ToyShooter& shooter, double angle,
                                       double p)
{
    const QColor paint = colorAtOpacity(shooter.color, 0.5 * p + 0.4);
    const double v = shooter.basePower + p * shooter.powerRange;
    const double g = shooter.gravity;
    for (int i = 1; i <= 15; ++i) {
        // Fifteen dots at even steps of 0.04 up to 0.6. With v 500, g 100 and a level aim, the
        // last lies 300 ahead and 18 lower, as y grows downwards.
        const double t = 0.6 * i / 15;
        const QPointF dot(anchor.x() + std::cos(angle) * v * t,
                          anchor.y() + std::sin(angle) * v * t + 0.5 * g * t * t);
        const double radius = 3.5 * (1 - 0.4 * i / 15);
        // The dots can run past the launcher's marked square, so each one marks itself.
        _markDrawnAround(dot, radius);
        fillCircle(canvas, dot, radius, paint);
    }
}

// Draws at the origin of the canvas the caller has moved and turned. The look of each type must
// fit its projectileBox, or parts of it would stay behind in a kept image.
void GamePainter::_drawFlyingProjectile(QPainter& canvas, const Arrow& arrow)
{
    switch (arrow.shooterType) {
    case ToyShooterType::safetyBow:
        _drawSuctionArrow(canvas, QPointF(0, 0));
        break;
    case ToyShooterType::carnivalDart:
        _drawDart(canvas, QPointF(0, 0));
        break;
    case ToyShooterType::toySlingshot:
        _drawRubberMarble(canvas, QPointF(0, 0));
        break;
    case ToyShooterType::bubbleBlaster:
        _drawFlyingBubble(canvas);
        break;
    case ToyShooterType::magicWand:
        _drawFlyingStarSpark(canvas);
        break;
    }
}

void GamePainter::_drawSuctionArrow(QPainter& canvas, QPointF o)
{
    const double ox = o.x(), oy = o.y();
    strokeLine(canvas, o, QPointF(ox + 55, oy), colorOf(0xFFECEFF1), 2.5);
    QPainterPath cup;
    cup.moveTo(ox + 55, oy - 6);
    // The curve passes halfway to its control point, so the front of the cup is at ox + 59, not
    // 63.
    cup.quadTo(ox + 63, oy, ox + 55, oy + 6);
    cup.closeSubpath();
    canvas.fillPath(cup, colorOf(0xFFFF7043));
    QPainterPath fletching;
    fletching.moveTo(ox + 2, oy);
    fletching.lineTo(ox - 6, oy - 5);
    fletching.moveTo(ox + 2, oy);
    fletching.lineTo(ox - 6, oy + 5);
    canvas.strokePath(fletching, strokePen(colorOf(0xFF42A5F5), 2.5));
}

void GamePainter::_drawDart(QPainter& canvas, QPointF o)
{
    const double ox = o.x(), oy = o.y();
    strokeLine(canvas, o, QPointF(ox + 40, oy), colorOf(0xFFFF1744), 3.5, Qt::RoundCap);
    QPainterPath tip;
    tip.moveTo(ox + 40, oy);
    tip.lineTo(ox + 33, oy - 3.5);
    tip.lineTo(ox + 33, oy + 3.5);
    tip.closeSubpath();
    canvas.fillPath(tip, colorOf(0xFFFFD54F));
    QPainterPath flights;
    flights.moveTo(ox, oy);
    flights.lineTo(ox - 12, oy - 8);
    flights.lineTo(ox - 8, oy);
    flights.lineTo(ox - 12, oy + 8);
    flights.closeSubpath();
    canvas.fillPath(flights, colorOf(0xFF00E676));
}

void GamePainter::_drawRubberMarble(QPainter& canvas, QPointF o)
{
    fillCircle(canvas, o, 9, colorOf(0xFFFF4081));
    fillCircle(canvas, o + QPointF(-3, -3), 3, colorAtOpacity(0xFFFFFFFF, 0.6));
}

void GamePainter::_drawFlyingBubble(QPainter& canvas)
{
    fillCircle(canvas, QPointF(0, 0), 13, colorAtOpacity(0xFF18FFFF, 0.3));
    strokeCircle(canvas, QPointF(0, 0), 11, colorAtOpacity(0xFF80D8FF, 0.6), 2);
    fillCircle(canvas, QPointF(-3.5, -3.5), 3, colorAtOpacity(0xFFFFFFFF, 0.7));
}

void GamePainter::_drawMagicStar(QPainter& canvas, QPointF o, double s)
{
    _drawStar(canvas, QBrush(colorOf(0xFFFFF9C4)), o.x(), o.y(), s);
}

void GamePainter::_drawFlyingStarSpark(QPainter& canvas)
{
    // With the blur spreading by three times 5, the glow reaches 25 from the centre, inside the 29
    // of the spark's box.
    _drawBlurredCircle(canvas, QPointF(0, 0), 10, colorAtOpacity(0xFFFFD700, 0.5).rgba(), 5);
    _drawMagicStar(canvas, QPointF(0, 0), 9);
}
