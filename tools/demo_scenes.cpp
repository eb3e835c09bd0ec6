/*
 * Fills a GameState with named scenes and moves them on in time. build resets the world, then
 * hands one seeded Dice to the small make functions, which turn a kind and a position into a
 * finished object for the state's lists. Since the draws share one sequence, an added or removed
 * draw changes what comes after it in the scene. advance needs no Dice: it works on whatever build
 * left in the lists and on the stored screen size.
 */
#include "demo_scenes.h"

#include "game_state.h"

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double kPi = std::numbers::pi;

class Dice {
public:
    explicit Dice(quint64 seed) : _engine(seed) {}
    // Scales a draw from 0 to 1 onto a to b: a draw of 0.5 between 15 and 30 gives 22.5.
    double uniform(double a, double b) { return a + (b - a) * std::uniform_real_distribution<double>(0, 1)(_engine); }
    // The integer distribution includes both ends, hence n - 1. The result is a valid index into n
    // entries, and n must be at least 1.
    int index(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_engine); }

private:
    std::mt19937_64 _engine;
};

constexpr Argb kWaterPalette[] = {0xFF00B0FF, 0xFF40C4FF, 0xFF80D8FF, 0xFF00E5FF, 0xB3FFFFFF};
constexpr Argb kCandyPalette[] = {0xFFFF4081, 0xFFFF9100, 0xFFFFEA00, 0xFF00E676, 0xFF7C4DFF, 0xFF00E5FF};

// Colour, radius and points are fixed for the special kinds. A normal balloon takes two more draws
// for its colour and radius, so the kind decides how far the dice move on.
Balloon makeBalloon(BalloonType type, double x, double y, Dice& dice)
{
    Balloon b;
    b.x = x;
    b.y = y;
    b.type = type;
    switch (type) {
    case BalloonType::heart:
        b.color = 0xFFFF5277, b.radius = 28, b.points = 15;
        break;
    case BalloonType::freeze:
        b.color = 0xFF40C4FF, b.radius = 26, b.points = 15;
        break;
    case BalloonType::bomb:
        b.color = 0xFF212121, b.radius = 32, b.points = -20;
        break;
    case BalloonType::golden:
        b.color = 0xFFFFD700, b.radius = 22, b.points = 50;
        break;
    case BalloonType::normal:
        b.color = kNormalBalloonPalette[dice.index(5)], b.radius = dice.uniform(25, 35), b.points = 10;
        break;
    }
    b.speed = dice.uniform(1.5, 3.5);
    b.wobbleSpeed = dice.uniform(1, 3);
    b.wobbleAmplitude = dice.uniform(15, 30);
    b.wobblePhase = dice.uniform(0, 2 * kPi);
    return b;
}

// Water drops and bubbles get no rotation values and keep the defaults. The particles scene relies
// on that to tell which kinds turn.
Particle makeParticle(ParticleType type, double x, double y, Dice& dice)
{
    Particle p;
    p.x = x;
    p.y = y;
    p.type = type;
    p.vx = dice.uniform(-4, 4);
    p.vy = dice.uniform(-5, 2);
    p.opacity = dice.uniform(0.2, 1.0);
    switch (type) {
    case ParticleType::confetti:
        p.color = kNormalBalloonPalette[dice.index(5)], p.size = dice.uniform(3, 6), p.maxLife = dice.uniform(0.5, 0.9);
        p.rotation = dice.uniform(0, 2 * kPi), p.rotationSpeed = dice.uniform(-3, 3);
        break;
    case ParticleType::waterDrop:
        p.color = kWaterPalette[dice.index(5)], p.size = dice.uniform(3.5, 8), p.maxLife = dice.uniform(0.9, 1.4);
        break;
    case ParticleType::candy:
        p.color = kCandyPalette[dice.index(6)], p.size = dice.uniform(7, 11), p.maxLife = dice.uniform(1.1, 1.7);
        p.rotation = dice.uniform(0, 2 * kPi), p.rotationSpeed = dice.uniform(-4, 4);
        break;
    case ParticleType::bubble:
        p.color = 0xFF80D8FF, p.size = dice.uniform(7, 12), p.maxLife = dice.uniform(1.3, 2.0);
        break;
    case ParticleType::star:
        p.color = 0xFFFFD700, p.size = dice.uniform(6, 9.5), p.maxLife = dice.uniform(1.0, 1.5);
        p.rotation = dice.uniform(0, 2 * kPi), p.rotationSpeed = dice.uniform(-2, 2);
        break;
    }
    // Keeps age and opacity in step: with maxLife 1.2 and opacity 0.75, life is 0.3, a quarter of
    // the way through.
    p.life = p.maxLife * (1 - p.opacity);
    return p;
}

// The angle is in radians and y grows downwards, so -kPi / 2 flies straight up with vy = -900.
// Unlike balloon and particle speeds, this one is per second, and advance applies it without the
// factor 60.
Arrow makeArrow(ToyShooterType type, double x, double y, double angle)
{
    Arrow a;
    a.x = x;
    a.y = y;
    a.angle = angle;
    a.vx = 900 * std::cos(angle);
    a.vy = 900 * std::sin(angle);
    a.shooterType = type;
    return a;
}

FloatingText makeText(const QString& text, Argb color, double x, double y, double opacity)
{
    FloatingText t;
    t.x = x;
    t.y = y;
    t.text = text;
    t.color = color;
    t.opacity = opacity;
    return t;
}

// Texts and colours are paired by index and crowd picks both with i % 6, so the two arrays must
// keep six entries each, in the same order.
const QString kTexts[] = {QStringLiteral("+10"),         QStringLiteral("+50 GOLD! ✨"), QStringLiteral("FREEZE! ❄️"),
                          QStringLiteral("LEVEL 3! 🚀"), QStringLiteral("+1 LIFE ❤️"),  QStringLiteral("-20 💣")};
constexpr Argb kTextColors[] = {0xFFFFFFFF, 0xFFFFD700, 0xFF40C4FF, 0xFF00E676, 0xFFFF5277, 0xFFFF5722};

// Sets the fields a previous scene may have changed, so scenes can be built into the same state in
// any order. Score, lives and other progress are left alone.
void resetWorld(GameState& s, QSizeF size)
{
    s.screenSize = size;
    s.balloons.clear();
    s.arrows.clear();
    s.particles.clear();
    s.floatingTexts.clear();
    s.clouds = {{50, 80, 8, 90, 45}, {250, 150, 5, 120, 60}, {100, 220, 12, 80, 40}, {320, 60, 6, 110, 50}};
    s.freezeTimer = 0;
    s.isPlaying = true;
    s.isPaused = false;
    s.isGameOver = false;
    s.isStageCleared = false;
    s.shooterPosition = QPointF(size.width() / 2, size.height() - 70);
    s.aimAngle = -kPi / 2;
    s.aimPower = 0;
    s.isAiming = false;
    s.activeShooter = &ToyShooter::all().front();
}

// Kinds are dealt in turn, so 15 balloons are three of each kind. The casts need five kinds
// numbered 0 to 4. The margins keep objects off the edges and assume a play area wider than 160
// and higher than 240.
void crowd(GameState& s, QSizeF size, Dice& dice, int balloons, int arrows, int particles, int texts)
{
    const double w = size.width(), h = size.height();
    for (int i = 0; i < balloons; ++i)
        s.balloons.push_back(makeBalloon(BalloonType(i % 5), dice.uniform(40, w - 40), dice.uniform(60, h - 120), dice));
    for (int i = 0; i < arrows; ++i)
        s.arrows.push_back(makeArrow(ToyShooterType(i % 5), dice.uniform(40, w - 40), dice.uniform(40, h - 150),
                                     dice.uniform(-kPi, 0)));
    for (int i = 0; i < particles; ++i)
        s.particles.push_back(makeParticle(ParticleType(i % 5), dice.uniform(20, w - 20), dice.uniform(20, h - 20), dice));
    for (int i = 0; i < texts; ++i)
        s.floatingTexts.push_back(makeText(kTexts[i % 6], kTextColors[i % 6], dice.uniform(80, w - 80),
                                           dice.uniform(40, h - 200), dice.uniform(0.3, 1.0)));
}

}  // namespace

namespace DemoScenes {

QStringList names()
{
    QStringList out{QStringLiteral("typical"), QStringLiteral("freeze"), QStringLiteral("stress"),
                    QStringLiteral("balloons"), QStringLiteral("particles"), QStringLiteral("projectiles")};
    for (const ToyShooter& row : ToyShooter::all()) {
        out << QStringLiteral("launcher-") + row.id.toString() + QStringLiteral("-rest");
        out << QStringLiteral("launcher-") + row.id.toString() + QStringLiteral("-pull");
    }
    return out;
}

// The world is reset before the name is looked at, so an unknown name returns false but still
// leaves an emptied scene behind.
bool build(GameState& s, const QString& name, QSizeF size, quint64 seed)
{
    Dice dice(seed);
    resetWorld(s, size);
    const double w = size.width(), h = size.height();
    if (name == QLatin1String("typical") || name == QLatin1String("freeze")) {
        crowd(s, size, dice, 15, 3, 150, 6);
        s.isAiming = true;
        s.aimPower = 0.6;
        s.aimAngle = -kPi / 2 - 0.35;
        // The timer is set after the crowd and takes no draw, so with the same seed and size this
        // scene matches the typical one in all but the freeze.
        if (name == QLatin1String("freeze"))
            s.freezeTimer = 3.2;
        return true;
    }
    if (name == QLatin1String("stress")) {
        crowd(s, size, dice, 400, 60, 4000, 60);
        s.isAiming = true;
        s.aimPower = 0.6;
        s.aimAngle = -kPi / 2 + 0.3;
        return true;
    }
    if (name == QLatin1String("balloons")) {
        // Each kind twice, then a pop flash at 0.05 s beside an intact twin.
        s.isPlaying = false;
        // Columns are a sixth of the width: at 600 wide the five kinds stand at 50 to 450, and the
        // flash takes the last column at 550. The lower balloon is a copy, so it keeps the colour
        // and differs in height and radius.
        for (int i = 0; i < 5; ++i) {
            Balloon b = makeBalloon(BalloonType(i), w * (i + 0.5) / 6, h * 0.3, dice);
            b.wobbleAmplitude = 0;
            s.balloons.push_back(b);
            b.y = h * 0.7;
            b.radius *= 1.4;
            s.balloons.push_back(b);
        }
        Balloon flash = makeBalloon(BalloonType::normal, w * 5.5 / 6, h * 0.3, dice);
        flash.wobbleAmplitude = 0;
        flash.popAge = 0.05;
        flash.isPopped = true;
        s.balloons.push_back(flash);
        flash.popAge = 0;
        flash.y = h * 0.7;
        s.balloons.push_back(flash);
        return true;
    }
    if (name == QLatin1String("particles")) {
        // One row per kind: growing sizes and turns, then a fading copy.
        s.isPlaying = false;
        for (int kind = 0; kind < 5; ++kind) {
            for (int i = 0; i < 8; ++i) {
                Particle p = makeParticle(ParticleType(kind), w * (i + 0.5) / 8, h * (kind + 0.5) / 5, dice);
                p.opacity = i < 6 ? 1.0 : 0.5;
                // Replaces the random turn with even steps of an eighth of kPi, so copy 4 stands
                // at a quarter turn. Kinds without spin are left as they are.
                if (p.rotationSpeed != 0)
                    p.rotation = i * kPi / 8;
                s.particles.push_back(p);
            }
        }
        return true;
    }
    if (name == QLatin1String("projectiles")) {
        s.isAiming = false;
        // One column per kind, pointing up-left, up and up-right from top to bottom. Dividing the
        // height by 4 for three rows keeps the lowest at 5/8 of it, above the launcher.
        for (int kind = 0; kind < 5; ++kind) {
            for (int i = 0; i < 3; ++i)
                s.arrows.push_back(makeArrow(ToyShooterType(kind), w * (kind + 0.5) / 5, h * (i + 0.5) / 4,
                                             -kPi / 2 + (i - 1) * kPi / 4));
        }
        return true;
    }
    for (const ToyShooter& row : ToyShooter::all()) {
        const QString prefix = QStringLiteral("launcher-") + row.id.toString();
        // The first launcher whose prefix fits decides the result, so no id may be the beginning
        // of a later one.
        if (!name.startsWith(prefix))
            continue;
        s.activeShooter = &row;
        s.shooterPosition = QPointF(w / 2, h - 70);
        if (name.endsWith(QLatin1String("-pull"))) {
            s.isAiming = true;
            s.aimPower = 1.0;
            s.aimAngle = -kPi / 2 + 0.4;
        }
        s.arrows.push_back(makeArrow(row.type, w * 0.2, h * 0.35, -kPi / 4));
        // The full comparison turns away names that only start with a known launcher or carry
        // extra text before the ending.
        return name == prefix + QLatin1String("-rest") || name == prefix + QLatin1String("-pull");
    }
    return false;
}

void advance(GameState& s, double dt)
{
    const double w = s.screenSize.width(), h = s.screenSize.height();
    auto wrap = [](double v, double lo, double hi) {
        const double span = hi - lo;
        // fmod keeps the sign of its first argument, so the span is added and the remainder taken
        // again: -5 in 0 to 800 becomes 795, and 805 becomes 5. An empty span returns v, as fmod
        // by zero would give NaN.
        return span > 0 ? lo + std::fmod(std::fmod(v - lo, span) + span, span) : v;
    };
    for (Balloon& b : s.balloons) {
        // Balloon speed counts pixels per sixtieth of a second: speed 2 over half a second rises
        // 60 pixels.
        b.y = wrap(b.y - b.speed * 60 * dt, 0, h);
        b.wobblePhase += b.wobbleSpeed * dt;
    }
    for (Arrow& a : s.arrows) {
        a.x = wrap(a.x + a.vx * dt, 0, w);
        a.y = wrap(a.y + a.vy * dt, 0, h);
    }
    for (Particle& p : s.particles) {
        p.x = wrap(p.x + p.vx * 60 * dt, 0, w);
        p.y = wrap(p.y + p.vy * 60 * dt, 0, h);
        p.rotation += p.rotationSpeed * dt;
        // Restarts at full opacity once nearly faded instead of removing the particle, which keeps
        // the count steady. life is not advanced here.
        p.opacity = p.opacity > 0.05 ? p.opacity - dt / p.maxLife : 1.0;
    }
    for (FloatingText& t : s.floatingTexts) {
        t.y = wrap(t.y - 60 * dt, 0, h);
        t.opacity = t.opacity > 0.05 ? t.opacity - dt : 1.0;
    }
}

}  // namespace DemoScenes
