/*
 * Checks the painter's backdrop by reading back pixels: sky gradient, freeze overlay, mountains,
 * and clouds in their place between them. Background alone is drawn through GamePainterTestAccess,
 * and comparing it with a full render shows what the later layers add. Cached and direct drawing
 * are held to the same expectations, since caching may change speed but not the picture. The last
 * tests cover degenerate sizes and the colour darkening helper.
 */
#include "painter_support.h"

#include <QPainter>

namespace {

class SkyTest : public PainterTest, public ::testing::WithParamInterface<bool> {
protected:
    QImage skyOnly(QSize size)
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // A new painter for each image, so nothing cached under one freeze timer can reach the
        // next picture.
        GamePainter painter(state);
        painter.setCachingEnabled(GetParam());
        QPainter canvas(&image);
        GamePainterTestAccess::background(painter, canvas, QSizeF(size));
        return image;
    }
};

TEST_P(SkyTest, TopRowIsNightBlueAndBottomRowIsSunsetOrange)
{
    // The second size is narrow and very tall: the gradient has to stretch over the full height
    // whatever the shape of the window.
    for (const QSize size : {QSize(300, 400), QSize(64, 900)}) {
        const QImage sky = skyOnly(size);
        for (int x = 0; x < size.width(); x += 7) {
            // Qt's gradient tables leave the outermost rows a few levels short.
            EXPECT_TRUE(pixelNear(sky, QPoint(x, 0), 0xFF0F2027, 4));
            EXPECT_TRUE(pixelNear(sky, QPoint(x, size.height() - 1), 0xFFF39C12, 4));
        }
    }
}

TEST_P(SkyTest, FreezeOverlayAppearsForAnyPositiveTimerAtFullStrength)
{
    const QSize size(200, 300);
    state.freezeTimer = 0;
    const QImage clear = skyOnly(size);
    const QPoint middle(100, 150);
    // The smallest timer stands for the last moment of a freeze. It must match the picture at 5
    // exactly, with tolerance 0, so any fading with time fails.
    state.freezeTimer = 1e-9;
    const QImage barely = skyOnly(size);
    state.freezeTimer = 5;
    const QImage deep = skyOnly(size);

    EXPECT_TRUE(differsAt(barely, clear, middle, 12));
    EXPECT_TRUE(pixelNear(barely, middle, deep.pixel(middle), 0)) << "the overlay does not fade with the timer";
    // The border glows just inside the 5 px half of the band that lies in view.
    EXPECT_GT(qBlue(deep.pixel(8, 150)), qBlue(deep.pixel(100, 150)) + 10);
    // The same glow along the top edge: 8 px in must be more than 10 levels bluer than 40 px in.
    EXPECT_GT(qBlue(deep.pixel(100, 8)), qBlue(deep.pixel(100, 40)) + 10);
}

INSTANTIATE_TEST_SUITE_P(Painter, SkyTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Cached" : "Direct"; });

TEST_F(PainterTest, MountainsTintTheBottomButNotTheTop)
{
    const QImage image = render(QSize(400, 600));
    QImage image2(QSize(400, 600), QImage::Format_ARGB32_Premultiplied);
    image2.fill(Qt::transparent);
    {
        GamePainter painter(state);
        QPainter canvas(&image2);
        GamePainterTestAccess::background(painter, canvas, QSizeF(400, 600));
    }
    // Halfway down, no mountain reaches, so the full render must equal the bare background
    // exactly.
    EXPECT_TRUE(sameAt(image, image2, QPoint(200, 300), 0));
    // Both ranges cover the bottom edge; the front one darkens the back one.
    EXPECT_TRUE(differsAt(image, image2, QPoint(200, 595), 12));
    EXPECT_TRUE(differsAt(image, image2, QPoint(300, 600 - 200), 3)) << "back range only, above the front";
}

struct SizeCase {
    const char* name;
    QSize size;
};

// Clouds pass behind the mountains: where the window is short enough for a
// cloud to reach them, the mountains still tint it, and cached frames keep
// that order as a frame drawn afresh does.
struct CloudCase {
    const char* name;
    QSize size;
    // Top edge of the second cloud. 330 in a window 480 high is 150 px above the bottom, within
    // reach of the mountains; 400 in one 900 high is 500 px above it.
    double lowCloudTop;
};

class CloudOrderTest : public PainterTest, public ::testing::WithParamInterface<CloudCase> {};

TEST_P(CloudOrderTest, CachedBackdropKeepsCloudsBehindTheMountains)
{
    // Keeps the freeze overlay out, so only clouds and mountains over the sky are compared.
    state.freezeTimer = 0;
    state.clouds = {GameCloud{40, 60, 8, 90, 45}, GameCloud{100, GetParam().lowCloudTop, 12, 160, 120}};
    const QImage cached = render(GetParam().size, true);
    const QImage fresh = render(GetParam().size, false);
    int worst = 0;
    int apart = 0;
    QPoint at;
    for (int y = 0; y < cached.height(); ++y)
        for (int x = 0; x < cached.width(); ++x) {
            const int d = channelDistance(cached.pixel(x, y), fresh.pixel(x, y));
            // Two measures: worst catches a strong error in a single pixel, apart a mild one
            // spread over many. At 400 x 480 the limit of 40 is out of 192000 pixels.
            apart += d > 2;
            if (d > worst) {
                worst = d;
                at = QPoint(x, y);
            }
        }
    // Cached clouds follow their curves more closely than Qt's flattened
    // ones, so a few edge pixels differ by a little; clouds and mountains
    // in the wrong order would differ wherever they overlap.
    EXPECT_LE(worst, 6) << "at " << at.x() << "," << at.y();
    EXPECT_LE(apart, 40) << "pixels more than 2 levels apart";
}

INSTANTIATE_TEST_SUITE_P(Painter, CloudOrderTest,
                         ::testing::Values(CloudCase{"CloudReachesTheMountains", QSize(400, 480), 330},
                                           CloudCase{"CloudsAboveTheMountains", QSize(900, 900), 400}),
                         [](const auto& info) { return std::string(info.param.name); });

class OddSizeTest : public PainterTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(OddSizeTest, PaintsNothingAtZeroAndSomethingOtherwise)
{
    state.isPlaying = true;
    state.freezeTimer = 1;
    // Default records keep the lists from being empty, so their drawing code also runs at the odd
    // sizes.
    state.balloons.push_back({});
    state.particles.push_back({});
    state.floatingTexts.push_back({0, 0, QStringLiteral("+10"), 0xFFFFFFFF, 1, 1, 0});
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    GamePainter painter(state);
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(GetParam().size));
    canvas.end();
    // isEmpty() is true when either side is zero, so 0 x 100 counts as empty. Pixel (0, 0) lies
    // inside even the 1 x 1 frame, which lets one pixel decide all cases.
    const bool empty = GetParam().size.isEmpty();
    EXPECT_EQ(image.pixel(0, 0) == 0u, empty) << hex(image.pixel(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Painter, OddSizeTest,
                         ::testing::Values(SizeCase{"ZeroByZero", QSize(0, 0)}, SizeCase{"ZeroWidth", QSize(0, 100)},
                                           SizeCase{"ZeroHeight", QSize(100, 0)}, SizeCase{"OnePixel", QSize(1, 1)},
                                           SizeCase{"ThreeByTwo", QSize(3, 2)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DarkerCase {
    Argb in;
    Argb out;
};

class DarkerColorTest : public ::testing::TestWithParam<DarkerCase> {};

TEST_P(DarkerColorTest, KeepsAlphaAndScalesRgbByFourTenthsRounded)
{
    // Compared as hex text, so a failure prints readable colours.
    EXPECT_EQ(hex(GamePainterTestAccess::darker(GetParam().in)), hex(GetParam().out));
}

// Rounding is to nearest: channels 1, 2 and 3 become 0.4, 0.8 and 1.2, hence 0, 1 and 1. Alpha 0
// still leaves the colour channels scaled.
INSTANTIATE_TEST_SUITE_P(Painter, DarkerColorTest,
                         ::testing::Values(DarkerCase{0xFFFF0000, 0xFF660000}, DarkerCase{0x80FF0000, 0x80660000},
                                           DarkerCase{0xFF808080, 0xFF333333}, DarkerCase{0x00FFD700, 0x00665600},
                                           DarkerCase{0xFF010203, 0xFF000101}));

}  // namespace
