#include "painter_support.h"

#include "demo_scenes.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
const QSizeF kPlayArea(480, 360);

QImage blankFrame(double scale, QRgb fill)
{
    QImage image(int(kPlayArea.width() * scale), int(kPlayArea.height() * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

void paintInto(QImage& image, GamePainter& painter, double scale)
{
    QPainter canvas(&image);
    canvas.scale(scale, scale);
    painter.paint(canvas, kPlayArea);
}

// The frame painted whole, into an image that holds something else.
QImage paintedWhole(GamePainter& painter, double scale)
{
    QImage image = blankFrame(scale, 0xFF00FF00);
    paintInto(image, painter, scale);
    return image;
}

QImage paintedWhole(const GameState& state, double scale)
{
    GamePainter painter(state);
    return paintedWhole(painter, scale);
}

::testing::AssertionResult sameImage(const QImage& image, const QImage& expected)
{
    const size_t rowBytes = size_t(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
        if (std::memcmp(image.constScanLine(y), expected.constScanLine(y), rowBytes) == 0)
            continue;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != expected.pixel(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << hex(image.pixel(x, y))
                                                     << ", painted whole " << hex(expected.pixel(x, y));
    }
    return ::testing::AssertionSuccess();
}

// Moves the scene on as play would, and then some: the clouds drift over the
// whole sky and down behind the mountains and back, the aim swings and pulls
// and lets go, pop flashes grow, and the freeze comes and goes.
void moveOn(GameState& state, int frame)
{
    constexpr double kFrame = 1.0 / 60;
    DemoScenes::advance(state, kFrame);
    const double t = frame * kFrame;
    for (size_t i = 0; i < state.clouds.size(); ++i) {
        GameCloud& cloud = state.clouds[i];
        cloud.x = std::fmod(cloud.x + (30 + 20 * double(i)) * kFrame + kPlayArea.width(), kPlayArea.width() + 100) - 100;
        cloud.y = (kPlayArea.height() - 60) * (0.5 + 0.5 * std::sin(t * (0.9 + 0.3 * double(i)) + double(i)));
    }
    state.aimAngle = -kPi / 2 + 1.2 * std::sin(t * 1.7);
    state.aimPower = 0.5 + 0.5 * std::sin(t * 2.3);
    if (frame % 90 == 45)
        state.isAiming = !state.isAiming;
    for (Balloon& balloon : state.balloons)
        if (balloon.popAge > 0)
            balloon.popAge = std::fmod(balloon.popAge + kFrame / 4, 0.1);
    if (frame % 100 == 70)
        state.freezeTimer = state.freezeTimer > 0 ? 0 : 2;
}

struct MovingCase {
    std::string scene;
    double scale;
};

std::vector<MovingCase> movingCases()
{
    std::vector<MovingCase> cases;
    for (const QString& name : DemoScenes::names())
        for (const double scale : {1.0, 2.0})
            cases.push_back({name.toStdString(), scale});
    return cases;
}

class KeptFrameTest : public ::testing::TestWithParam<MovingCase> {};

// A frame painted over the last one must be the frame painted whole, pixel
// for pixel: anything the last frame drew and this one did not take back
// would stay on screen.
TEST_P(KeptFrameTest, PaintedOverTheLastFrameIsPaintedWhole)
{
    const MovingCase& c = GetParam();
    GameState state(nullptr);
    ASSERT_TRUE(DemoScenes::build(state, QString::fromStdString(c.scene), kPlayArea));
    GamePainter painter(state);
    painter.setFrameKept(true);
    GamePainter whole(state);
    QImage kept = blankFrame(c.scale, 0xFFFF00FF);
    const int frames = c.scene == "stress" ? 120 : 300;
    for (int frame = 0; frame < frames; ++frame) {
        moveOn(state, frame);
        paintInto(kept, painter, c.scale);
        ASSERT_TRUE(sameImage(kept, paintedWhole(whole, c.scale))) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Painter, KeptFrameTest, ::testing::ValuesIn(movingCases()), [](const auto& info) {
    std::string name = info.param.scene + (info.param.scale == 1 ? "" : "_ratio2");
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

// A window that shows one image while the painter paints the other: each
// image is painted over the frame it held two paints ago.
TEST(KeptFramesTest, TwoImagesPaintedInTurnArePaintedWhole)
{
    GameState state(nullptr);
    ASSERT_TRUE(DemoScenes::build(state, QStringLiteral("freeze"), kPlayArea));
    GamePainter painter(state);
    painter.setFrameKept(true);
    GamePainter whole(state);
    QImage images[2] = {blankFrame(1, 0xFFFF00FF), blankFrame(1, 0xFF0000FF)};
    for (int frame = 0; frame < 200; ++frame) {
        moveOn(state, frame);
        QImage& kept = images[frame % 2];
        paintInto(kept, painter, 1);
        ASSERT_TRUE(sameImage(kept, paintedWhole(whole, 1))) << "frame " << frame;
    }
}

// What breaks the chain from one frame to the next: the painter must then
// paint the whole frame, whatever the image held.
struct BreakCase {
    const char* name;
    void (*between)(QImage& kept, GamePainter& painter, GameState& state);
};

const BreakCase kBreaks[] = {
    {"AnotherImage", [](QImage& kept, GamePainter&, GameState&) { kept = blankFrame(1, 0xFFFF00FF); }},
    {"ACopyOfTheImage", [](QImage& kept, GamePainter&, GameState&) { kept = kept.copy(); }},
    {"NoLongerKept",
     [](QImage& kept, GamePainter& painter, GameState&) {
         painter.setFrameKept(false);
         kept.fill(0xFFFF00FF);
     }},
    {"PaintedClipped",
     [](QImage& kept, GamePainter& painter, GameState& state) {
         DemoScenes::advance(state, 0.5);
         QPainter canvas(&kept);
         canvas.setClipRect(QRect(0, 0, 100, 100));
         painter.paint(canvas, kPlayArea);
     }},
    {"PaintedAtAnotherScale",
     [](QImage&, GamePainter& painter, GameState&) {
         QImage other = blankFrame(2, 0xFFFF00FF);
         paintInto(other, painter, 2);
     }},
};

class BrokenChainTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BrokenChainTest, NextFrameIsPaintedWhole)
{
    GameState state(nullptr);
    ASSERT_TRUE(DemoScenes::build(state, QStringLiteral("typical"), kPlayArea));
    GamePainter painter(state);
    painter.setFrameKept(true);
    QImage kept = blankFrame(1, 0xFFFF00FF);
    paintInto(kept, painter, 1);
    GetParam().between(kept, painter, state);
    painter.setFrameKept(true);
    DemoScenes::advance(state, 0.3);
    paintInto(kept, painter, 1);
    EXPECT_TRUE(sameImage(kept, paintedWhole(state, 1)));
}

INSTANTIATE_TEST_SUITE_P(Painter, BrokenChainTest, ::testing::ValuesIn(kBreaks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
