/*
 * Renders shapes through CoverageMask and compares every pixel with a reference counted by brute
 * force. Each case supplies a path and a transform; sampledCoverage() draws the path 16 times
 * larger and counts the samples hit, while the mask under test is placed on an equal 24 x 24 frame
 * at the offset render() reports. The cases pick shapes that are hard for a rasteriser: holes,
 * sharp tips, gaps, slivers and overhang.
 */
#include "painter_support.h"

#include "coverage_mask.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPainterPath ellipse(QRectF box)
{
    QPainterPath path;
    path.addEllipse(box);
    return path;
}

QPainterPath ring()
{
    // The inner ellipse runs the other way round, so the hole stays open under both the odd-even
    // and the winding fill rule. The band is 2.5 px wide.
    QPainterPath path = ellipse(QRectF(2, 2, 16, 16));
    path.addPath(ellipse(QRectF(4.5, 4.5, 11, 11)).toReversed());
    return path;
}

QPainterPath curvedStar()
{
    QPainterPath path;
    // All control points sit at the centre, which bows the sides inward and leaves four thin tips.
    // The last curve ends on the start point, so the outline is closed.
    path.moveTo(0, -8);
    path.quadTo(0, 0, 8, 0);
    path.quadTo(0, 0, 0, 8);
    path.quadTo(0, 0, -8, 0);
    path.quadTo(0, 0, 0, -8);
    return path;
}

QPainterPath twoTriangles()
{
    QPainterPath path;
    path.moveTo(1, 10);
    path.lineTo(6, 3);
    path.lineTo(6, 17);
    path.closeSubpath();
    path.moveTo(19, 10);
    path.lineTo(14, 3);
    path.lineTo(14, 17);
    path.closeSubpath();
    return path;
}

QPainterPath thinBar()
{
    QPainterPath path;
    path.addRect(QRectF(-0.3, -6, 0.6, 12));
    return path;
}

struct MaskCase {
    const char* name;
    // A plain function pointer; lambdas without captures convert to it.
    QPainterPath (*shape)();
    QTransform transform;
};

class CoverageMaskTest : public ::testing::TestWithParam<MaskCase> {};

// The share of each pixel the shape covers, counted on a 16 x 16 grid of
// samples inside it.
QImage sampledCoverage(const QPainterPath& shape, const QTransform& transform, QSize size)
{
    constexpr int kGrid = 16;
    QImage fine(size * kGrid, QImage::Format_Alpha8);
    fine.fill(0);
    {
        QPainter p(&fine);
        // Qt applies the left transform first: the shape is placed in the frame, then the whole
        // frame is enlarged. No antialiasing is set, so each sample is either hit or missed.
        p.setTransform(transform * QTransform::fromScale(kGrid, kGrid));
        p.fillPath(shape, Qt::white);
    }
    QImage out(size, QImage::Format_Alpha8);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            int covered = 0;
            for (int j = 0; j < kGrid; ++j)
                for (int i = 0; i < kGrid; ++i)
                    covered += fine.constScanLine(y * kGrid + j)[x * kGrid + i] > 127;
            // Rounds 0..256 hits to 0..255: 128 hits give (32640 + 128) / 256 = 128, and 256 hits
            // give 255.
            out.scanLine(y)[x] = uchar((covered * 255 + 128) / (kGrid * kGrid));
        }
    return out;
}

// Within a few levels of the true coverage, pixel by pixel, so a particle
// drawn from a mask looks as one drawn afresh.
TEST_P(CoverageMaskTest, GivesEachPixelTheShareTheShapeCovers)
{
    const MaskCase& c = GetParam();
    const QPainterPath shape = c.shape();
    const QImage expected = sampledCoverage(shape, c.transform, QSize(24, 24));
    QPoint topLeft;
    const QImage tight = CoverageMask::render(shape, c.transform, topLeft);
    QImage mask(24, 24, QImage::Format_Alpha8);
    mask.fill(0);
    // Whatever reaches past the frame is cropped here, as the reference image crops it. The
    // temporary painter ends with the statement, before the pixels are read.
    QPainter(&mask).drawImage(topLeft, tight);
    int worst = 0;
    QPoint at;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (const int d = std::abs(int(mask.constScanLine(y)[x]) - int(expected.constScanLine(y)[x])); d > worst) {
                worst = d;
                at = QPoint(x, y);
            }
    EXPECT_LE(worst, 6) << "at " << at.x() << "," << at.y() << ": " << int(mask.constScanLine(at.y())[at.x()])
                        << " against " << int(expected.constScanLine(at.y())[at.x()]);
}

// Transforms again read left to right: turn, scale, then move. The bar is 0.6 wide and scaled by
// 1.5, so it ends up 0.9 px thick.
INSTANTIATE_TEST_SUITE_P(
    Painter, CoverageMaskTest,
    ::testing::Values(MaskCase{"Ellipse", [] { return ellipse(QRectF(3.3, 5.1, 15.2, 9.7)); }, QTransform()},
                      MaskCase{"RingWithItsHole", ring, QTransform()},
                      MaskCase{"TurnedCurvedStar", curvedStar,
                               QTransform().rotate(23) * QTransform::fromTranslate(12.25, 11.5)},
                      MaskCase{"SeparateTriangles", twoTriangles, QTransform()},
                      MaskCase{"BarThinnerThanAPixel", thinBar,
                               QTransform().rotate(-61) * QTransform::fromScale(1.5, 1.5) *
                                   QTransform::fromTranslate(12, 12.5)},
                      MaskCase{"ShapeLargerThanTheFrame", [] { return ellipse(QRectF(-6, 10, 40, 30)); }, QTransform()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
