/*
 * Paints one unchanging state at pixel ratios 1 and 2, shrinks the larger image and counts the
 * pixels that clearly differ. One painter serves both, so anything it keeps from the first pass
 * must not spoil the second.
 */
#include "game_painter.h"
#include "game_state.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The scene drawn at device pixel ratio 2 is the same picture, twice as sharp.
TEST(HighDensityTest, RatioTwoGivesTheSamePictureAtTwiceTheSize)
{
    GameState s(nullptr);
    s.setScreenSize({320, 240});
    s.startEndlessGame();
    Balloon b = Balloon::create(1.0, 160, 120);
    // Without wobble the balloon stays centred on x = 160.
    b.wobbleAmplitude = 0;
    s.balloons.push_back(b);
    GamePainter painter(s);

    QImage one(320, 240, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&one);
        painter.paint(p, {320, 240});
    }
    QImage two(640, 480, QImage::Format_ARGB32_Premultiplied);
    // The painter still works in 320 x 240 logical units; Qt maps each to 2 x 2 pixels.
    two.setDevicePixelRatio(2);
    {
        QPainter p(&two);
        painter.paint(p, {320, 240});
    }
    ASSERT_EQ(two.size(), QSize(640, 480));
    const QImage down = two.scaled(320, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    long worst = 0;
    long differing = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb c = down.pixel(x, y);
            const long d = std::max({std::abs(qRed(a) - qRed(c)), std::abs(qGreen(a) - qGreen(c)),
                                     std::abs(qBlue(a) - qBlue(c))});
            worst = std::max(worst, d);
            // A pixel counts when its worst channel is off by more than 24; fewer than 768, one in
            // a hundred, may do so.
            differing += d > 24 ? 1 : 0;
        }
    }
    // Only anti-aliased edges may differ.
    EXPECT_LT(differing, 320 * 240 / 100) << "worst difference " << worst;
}

}  // namespace
