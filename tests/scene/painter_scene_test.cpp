/*
 * Draws small hand-built scenes with GamePainter into an image and checks chosen pixels against a
 * render of the backdrop alone. A test fills the fixture's state first and renders afterwards,
 * because each render builds a new painter over that state; a probe then has to differ clearly
 * from the backdrop or match it almost exactly. The text tests measure the box around bright
 * pixels instead. The last group loads scenes from JSON files and compares whole frames: cached
 * against uncached drawing within tight limits, and prepared against unprepared painters with no
 * tolerance at all.
 */
#include "painter_support.h"

#include "scene_snapshot.h"

#include <QFile>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// ---------------------------------------------------------------------------
// Balloons

Balloon balloonAt(BalloonType type, double x, double y, double radius, Argb color = 0xFF00C853)
{
    // Fields not set here keep Balloon's own defaults; the pop tests overwrite popAge on the
    // returned value before they add it to the state.
    Balloon b;
    b.x = x;
    b.y = y;
    b.type = type;
    b.radius = radius;
    b.color = color;
    b.wobbleAmplitude = 25;
    b.wobblePhase = 0;  // sin 0 = 0: the drawn centre is the base centre
    return b;
}

// Offsets scale with the radius and dy grows downwards. With r = 40 and the centre at (150, 150),
// the probe {0.9, -0.05} lands on pixel (186, 148).
struct Probe {
    double dx;  // in units of the radius, from the drawn centre
    double dy;
    bool inside;
};

struct SilhouetteCase {
    const char* name;
    BalloonType type;
    std::vector<Probe> probes;
};

// The tuple pairs a shape with the caching flag, so each silhouette is checked through both
// drawing paths.
class SilhouetteTest : public PainterTest, public ::testing::WithParamInterface<std::tuple<SilhouetteCase, bool>> {};

TEST_P(SilhouetteTest, BodyCoversItsShapeAndNothingAroundIt)
{
    const auto& [kind, caching] = GetParam();
    const double r = 40;
    const QPointF centre(150, 150);
    const QSize size(300, 500);
    state.balloons.push_back(balloonAt(kind.type, centre.x(), centre.y(), r));
    const QImage image = render(size, caching);
    // Drawn with the same caching flag as the image, so a small difference between the two
    // backdrop paths cannot be taken for a piece of balloon.
    const QImage backdrop = renderBackdrop(size, caching);
    for (const Probe& probe : kind.probes) {
        const QPoint at = (centre + QPointF(probe.dx * r, probe.dy * r)).toPoint();
        // The two limits leave a gap on purpose: a channel difference of 3 to 30 fails an inside
        // probe as too faint and an outside probe as not empty. A soft glow that reaches an
        // outside probe therefore breaks the test.
        if (probe.inside)
            EXPECT_TRUE(differsAt(image, backdrop, at, 30)) << "(" << probe.dx << "r, " << probe.dy << "r)";
        else
            EXPECT_TRUE(sameAt(image, backdrop, at, 2)) << "(" << probe.dx << "r, " << probe.dy << "r)";
    }
}

// An oval spans -1.1r to 1.0r vertically, so (0, -1.0) and (0, 0.95) are inside and (0, -1.2) is
// outside. Its corner probe (0.9, -0.9) gives 0.81 + (0.85 / 1.05)² = 1.47, which is over 1 and so
// outside. The diamond's (0.7, -0.7) gives 0.87 by the same sum: an oval would cover it, so that
// probe fails if a diamond is drawn as an oval.
const SilhouetteCase kSilhouettes[] = {
    // The oval fills its 2r x 2.1r box, 0.05r above the drawn centre.
    {"Oval", BalloonType::normal, {{0.9, -0.05, true}, {0, -1.0, true}, {0.9, -0.9, false}, {-1.1, 0, false}}},
    {"GoldenOval", BalloonType::golden, {{-0.9, -0.05, true}, {0, 0.95, true}, {0.9, -0.9, false}, {0, -1.2, false}}},
    {"BombOval", BalloonType::bomb, {{0.9, -0.05, true}, {-0.9, -0.9, false}, {1.1, 0.2, false}}},
    // The heart has a notch above its centre and narrows to its tip.
    {"Heart", BalloonType::heart, {{-0.6, -0.5, true}, {0.6, -0.5, true}, {0, -0.6, false}, {-0.5, 0.7, false}}},
    // The diamond reaches 1.25r up but misses the oval's shoulders.
    {"Diamond", BalloonType::freeze, {{0, -1.15, true}, {0.5, 0.3, true}, {0.7, -0.7, false}, {-0.7, 0.7, false}}},
};

INSTANTIATE_TEST_SUITE_P(Painter, SilhouetteTest, ::testing::Combine(::testing::ValuesIn(kSilhouettes), ::testing::Bool()),
                         [](const auto& info) {
                             // Yields names such as OvalCached and OvalDirect. GoogleTest accepts
                             // only letters, digits and underscores here and needs the names to be
                             // unique, so keep the case names to that.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Cached" : "Direct");
                         });

// The two flags tell three states apart: body only, flash over both points, and nothing at all.
struct PopCase {
    const char* name;
    double popAge;
    bool flashRing;  // something drawn at 1.1r beside the centre, where no body reaches
    bool body;  // something drawn at the centre
};

class PopFlashTest : public PainterTest, public ::testing::WithParamInterface<PopCase> {};

TEST_P(PopFlashTest, FlashDependsOnPopAgeAlone)
{
    const double r = 30;
    const QSize size(200, 400);
    Balloon b = balloonAt(BalloonType::normal, 100, 100, r, 0xFFFF1744);
    b.isPopped = true;  // not read: popAge alone decides
    b.popAge = GetParam().popAge;
    state.balloons.push_back(b);
    const QImage image = render(size);
    const QImage backdrop = renderBackdrop(size);
    // With r = 30 this is column 133, past the body's edge at 130 and within the flash, whose
    // radius of 1.15r ends at 134.5.
    const QPoint ring(int(100 + 1.1 * r), 100);
    const QPoint middle(100, 100);
    if (GetParam().flashRing)
        EXPECT_TRUE(differsAt(image, backdrop, ring, 30));
    else
        EXPECT_TRUE(sameAt(image, backdrop, ring));
    if (GetParam().body)
        EXPECT_TRUE(differsAt(image, backdrop, middle, 30));
    else
        EXPECT_TRUE(sameAt(image, backdrop, middle));
}

// An age of 0.05 is half of the 0.1 at which the flash is gone, so the flash colour and the
// backdrop should weigh the same.
TEST_F(PainterTest, PopFlashAtHalfLifeIsTheColourAtHalfOpacity)
{
    Balloon b = balloonAt(BalloonType::normal, 100, 100, 30, 0xFFFF0000);
    b.popAge = 0.05;
    state.balloons.push_back(b);
    const QImage image = render(QSize(200, 400));
    const QImage backdrop = renderBackdrop(QSize(200, 400));
    const QRgb under = backdrop.pixel(100, 100);
    // Pure red mixed half and half with what lies below: red becomes (255 + under) / 2, green and
    // blue become under / 2. A backdrop channel of 200 would give 227 in red or 100 in the others.
    // The tolerance of 3 absorbs the integer division and the rounding of the blend.
    const QRgb expected = qRgba((255 + qRed(under)) / 2, qGreen(under) / 2, qBlue(under) / 2, 255);
    EXPECT_TRUE(pixelNear(image, QPoint(100, 100), expected, 3));
    // Radius 1.15r: drawn at 1.12r, not at 1.18r.
    EXPECT_TRUE(differsAt(image, backdrop, QPoint(100 + 34, 100), 30));
    // The flash's edge is at 34.5 px from the centre. Column 134 is still partly covered, while
    // column 136 lies beyond the edge and its anti-aliasing.
    EXPECT_TRUE(sameAt(image, backdrop, QPoint(100 + 36, 100)));
}

// The upper bound is exclusive: at exactly 0.1 nothing is drawn any more. IntactAtZero still
// expects a body although the test sets isPopped, which pins down that the flag is ignored.
INSTANTIATE_TEST_SUITE_P(Painter, PopFlashTest,
                         ::testing::Values(PopCase{"IntactAtZero", 0.0, false, true},
                                           PopCase{"FlashAtFiveHundredths", 0.05, true, true},
                                           PopCase{"GoneAtOneTenth", 0.1, false, false},
                                           PopCase{"GoneLater", 0.4, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Launcher and aim preview

struct PhaseCase {
    const char* name;
    bool isPlaying, isPaused, isGameOver, isStageCleared;
    bool launcher;
};

class LauncherPhaseTest : public PainterTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(LauncherPhaseTest, LauncherAndProjectilesShowOnlyDuringARun)
{
    const PhaseCase& c = GetParam();
    const QSize size(300, 400);
    state.isPlaying = c.isPlaying;
    state.isPaused = c.isPaused;
    state.isGameOver = c.isGameOver;
    state.isStageCleared = c.isStageCleared;
    state.shooterPosition = QPointF(150, 330);
    // Screen y grows downwards, so -π/2 aims straight up and the limb is found above the anchor at
    // (150, 285).
    state.aimAngle = -kPi / 2;
    // The projectile sits well away from the launcher, so each of the two probes can be changed by
    // one of them only.
    Arrow marble;
    marble.x = 80;
    marble.y = 100;
    marble.shooterType = ToyShooterType::toySlingshot;
    state.arrows.push_back(marble);
    const QImage image = render(size);
    const QImage backdrop = renderBackdrop(size);
    // The bow's limb crosses the aim 45 px ahead of the anchor.
    const QPoint limb(150, 330 - 45);
    if (c.launcher) {
        EXPECT_TRUE(differsAt(image, backdrop, limb, 30));
        EXPECT_TRUE(differsAt(image, backdrop, QPoint(80, 100), 30));
    } else {
        EXPECT_TRUE(sameAt(image, backdrop, limb));
        EXPECT_TRUE(sameAt(image, backdrop, QPoint(80, 100)));
    }
}

// isPlaying alone does not decide: GameOver keeps it true and still hides the launcher. A paused
// run goes on showing both launcher and projectiles.
INSTANTIATE_TEST_SUITE_P(Painter, LauncherPhaseTest,
                         ::testing::Values(PhaseCase{"StartMenu", false, false, false, false, false},
                                           PhaseCase{"Playing", true, false, false, false, true},
                                           PhaseCase{"Paused", true, true, false, false, true},
                                           PhaseCase{"GameOver", true, false, true, false, false},
                                           PhaseCase{"StageVictory", false, false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GuideCase {
    const char* name;
    bool isAiming;
    double power;
    bool guide;
};

class TrajectoryGuideTest : public PainterTest, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(TrajectoryGuideTest, DotsAppearOnlyWhileDraggingPastTheThreshold)
{
    const QSize size(600, 700);
    state.isPlaying = true;
    state.isAiming = GetParam().isAiming;
    state.aimPower = GetParam().power;
    // Leans half a radian to the right of straight up, so the expected dot depends on both the
    // cosine and the sine term.
    state.aimAngle = -kPi / 2 + 0.5;
    state.shooterPosition = QPointF(150, 630);
    const ToyShooter& bow = ToyShooter::getById(u"safety_bow");
    state.activeShooter = &bow;
    const QImage image = render(size);
    const QImage backdrop = renderBackdrop(size);
    // The fifth dot: t = 0.2 s on the launch parabola from the anchor.
    const double v = bow.basePower + GetParam().power * bow.powerRange;
    const double t = 0.2;
    // Gravity is added because y grows downwards; at t = 0.2 it pulls the dot 0.02 × gravity below
    // the straight line. The backdrop holds no launcher, so the cases without a guide also need
    // this point to be clear of the bow.
    const QPoint last(int(std::lround(150 + std::cos(state.aimAngle) * v * t)),
                      int(std::lround(630 + std::sin(state.aimAngle) * v * t + 0.5 * bow.gravity * t * t)));
    if (GetParam().guide)
        EXPECT_TRUE(differsAt(image, backdrop, last, 30));
    else
        EXPECT_TRUE(sameAt(image, backdrop, last));
}

// The threshold is exclusive: a pull of 0.15 shows nothing and 0.16 shows the dots. NotAiming has
// a pull well past it, so only the flag can hide the guide there.
INSTANTIATE_TEST_SUITE_P(Painter, TrajectoryGuideTest,
                         ::testing::Values(GuideCase{"AtThreshold", true, 0.15, false},
                                           GuideCase{"JustAbove", true, 0.16, true},
                                           GuideCase{"FullPull", true, 1.0, true},
                                           GuideCase{"NotAiming", false, 0.8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Particles and texts

struct FaintCase {
    const char* name;
    ParticleType type;
    double opacity;
    bool drawn;
};

class FaintParticleTest : public PainterTest, public ::testing::WithParamInterface<FaintCase> {};

TEST_P(FaintParticleTest, ParticlesAtOrBelowOneHundredthAreSkipped)
{
    const QSize size(100, 400);
    Particle p;
    p.x = 50;
    p.y = 50;
    p.type = GetParam().type;
    p.size = 12;
    p.color = 0xFFFFFFFF;
    p.opacity = GetParam().opacity;
    state.particles.push_back(p);
    const QImage image = render(size);
    const QImage backdrop = renderBackdrop(size);
    // Counts pixels that differ at all instead of using sameAt. White at opacity 0.011 moves a
    // channel by less than 3 of 255 levels, which sameAt's tolerance of 2 could swallow.
    int changed = 0;
    // A 40 x 40 window around the particle's centre at (50, 50), roomy enough for its size of 12.
    for (int y = 30; y < 70; ++y)
        for (int x = 30; x < 70; ++x)
            changed += image.pixel(x, y) != backdrop.pixel(x, y);
    if (GetParam().drawn)
        EXPECT_GT(changed, 0);
    else
        EXPECT_EQ(changed, 0);
}

INSTANTIATE_TEST_SUITE_P(Painter, FaintParticleTest,
                         ::testing::Values(FaintCase{"ConfettiAtLimit", ParticleType::confetti, 0.01, false},
                                           FaintCase{"ConfettiJustAbove", ParticleType::confetti, 0.011, true},
                                           FaintCase{"StarAtLimit", ParticleType::star, 0.01, false},
                                           FaintCase{"StarJustAbove", ParticleType::star, 0.011, true},
                                           FaintCase{"CandyAtZero", ParticleType::candy, 0.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bright columns and rows of a white text over the dark sky.
QRect brightBox(const QImage& image)
{
    // Starts as a null rectangle, which a union ignores, so the result is empty when no pixel
    // passes the red threshold. Only the upper half is scanned, so bright areas further down
    // cannot stretch the box; texts to be measured must lie up there.
    QRect box;
    for (int y = 0; y < image.height() / 2; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) > 160)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(PainterTest, TextIsCentredOnItsXAndHangsFromItsY)
{
    const QSize size(300, 500);
    state.floatingTexts.push_back({150, 40, QStringLiteral("+10 POINTS"), 0xFFFFFFFF, 1, 1, 0});
    const QRect box = brightBox(render(size));
    ASSERT_FALSE(box.isEmpty());
    // QRect::right() is the last column inside the box, hence the + 1. Columns 100 to 199 give
    // (100 + 199 + 1) / 2 = 150.
    EXPECT_NEAR((box.left() + box.right() + 1) / 2.0, 150.0, 2.0);
    EXPECT_GE(box.top(), 40);
    // The y is the top of the text's line, not of its glyphs, so up to 10 px of empty space above
    // the capitals is allowed.
    EXPECT_LE(box.top(), 40 + 10);
}

TEST_F(PainterTest, LevelAndFreezeTextsAreLargerThanOthers)
{
    const QSize size(300, 500);
    // Replaces the whole list on each call, so one text never adds to the height of the next.
    auto heightOf = [&](const QString& text) {
        state.floatingTexts = {{150, 40, text, 0xFFFFFFFF, 1, 1, 0}};
        return brightBox(render(size)).height();
    };
    // The lower-case word is the baseline: it must not trigger the larger size, so the match is
    // case-sensitive. A baseline of 20 px asks the others for more than 26.
    const int small = heightOf(QStringLiteral("HELLO level"));
    EXPECT_GT(heightOf(QStringLiteral("HELLO LEVEL")), small * 13 / 10);
    EXPECT_GT(heightOf(QStringLiteral("HELLO FREEZE")), small * 13 / 10);
}

// ---------------------------------------------------------------------------
// Cached frames against frames drawn afresh

void loadScene(GameState& scene, const char* fixture)
{
    // Failures here are recorded but do not stop the test, so the caller carries on with whatever
    // the scene then holds. The fixture macro has to expand to a string literal, because it is
    // joined to "/" at compile time.
    QFile file(QStringLiteral(ZEPHYRIX_SCENE_FIXTURES "/") + QLatin1String(fixture) + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no fixture " << fixture;
    QString error;
    if (!SceneSnapshot::read(file.readAll(), scene, &error))
        ADD_FAILURE() << error.toStdString();
}

// Takes the painter from the caller, unlike PainterTest::render, so that a test can configure or
// prepare it first. The image is sized in device pixels while the painter goes on working in scene
// units.
QImage drawScene(GamePainter& painter, QSize size, double scale)
{
    QImage image(int(size.width() * scale), int(size.height() * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    canvas.scale(scale, scale);
    painter.paint(canvas, QSizeF(size));
    return image;
}

class CachedFrameTest : public PainterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CachedFrameTest, MatchesAFreshlyDrawnOne)
{
    for (const double scale : {1.0, 2.0}) {
        GameState scene(nullptr);
        loadScene(scene, GetParam());
        const QSize size = scene.screenSize.toSize();
        // Each call makes a new painter, so the cached frame is the first one drawn with caching
        // on and owes nothing to an earlier scale.
        auto draw = [&](bool caching) {
            GamePainter painter(scene);
            painter.setCachingEnabled(caching);
            return drawScene(painter, size, scale);
        };
        const QImage cached = draw(true);
        const QImage fresh = draw(false);
        qint64 total = 0;
        qint64 far = 0;
        for (int y = 0; y < cached.height(); ++y)
            for (int x = 0; x < cached.width(); ++x) {
                // Two measures are needed. The mean would hide a small sprite drawn in the wrong
                // place, and the count of pixels over 64 levels apart would hide a slight tint
                // over the whole frame.
                const int d = channelDistance(cached.pixel(x, y), fresh.pixel(x, y));
                total += d;
                far += d > 64;
            }
        const double pixels = double(cached.width()) * cached.height();
        // Sprites sit within a quarter pixel of the drawn position, so only
        // anti-aliased edges may differ, and only a little.
        EXPECT_LT(double(total) / pixels, 0.5) << "mean difference at scale " << scale;
        // For a 1280 x 800 scene at scale 1 this allows at most 511 of the 1,024,000 pixels.
        EXPECT_LT(double(far) / pixels, 0.0005) << "share of pixels far apart at scale " << scale;
    }
}

// The freeze scene has every layer; the particle rows turn every kind through
// many angles at full size.
INSTANTIATE_TEST_SUITE_P(Painter, CachedFrameTest, ::testing::Values("freeze", "particles"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(PainterTest, PreparingAheadChangesNoPixel)
{
    // Holds a pointer to a member function, so both ways of preparing run through the same loop;
    // they must keep the same signature.
    struct Way {
        const char* name;
        void (GamePainter::*prepare)(QSizeF, double);
    };
    // Everything ahead of a run, and only the backdrop the window makes
    // before its first frame at a new size.
    const Way ways[] = {{"everything", &GamePainter::prepare}, {"backdrop", &GamePainter::prepareBackdrop}};
    for (const char* name : {"freeze", "typical"}) {
        GameState scene(nullptr);
        loadScene(scene, name);
        const QSize size = scene.screenSize.toSize();
        for (const Way& way : ways) {
            for (const double scale : {1.0, 2.0}) {
                // Preparation comes before the first paint and gets the same size and scale as the
                // draw. The second painter skips it, and the two images must then be equal in
                // every pixel, with no tolerance.
                GamePainter prepared(scene);
                (prepared.*way.prepare)(QSizeF(size), scale);
                GamePainter unprepared(scene);
                EXPECT_TRUE(drawScene(prepared, size, scale) == drawScene(unprepared, size, scale))
                    << name << " scene, " << way.name << " prepared, at scale " << scale;
            }
        }
    }
}

}  // namespace
