/*
 * Checks the triangle mesh that paints an elliptical glow: its rings and colors must match the
 * gradient stops, and its triangles must leave no part of the item bare. Both checks run over
 * several item shapes, and a last test covers input that leaves nothing to draw.
 */
#include "radial_glow_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QList<GlowStop> kSplashStops = {
    {0.0, QColor("#184452")}, {0.3, QColor("#123542")}, {0.65, QColor("#0B1B23")}, {1.0, QColor("#070B10")}};

struct GlowCase {
    const char* name;
    friend void PrintTo(const GlowCase& c, std::ostream* os) { *os << c.name; }
    QSizeF size;
    QPointF centre;
    qreal horizontalRadius, verticalRadius;
};

// The small ellipse leaves the corners more than five radii out, far past the last stop. The last
// centre lies left of and below the item, so the mesh must reach across from outside.
const GlowCase kGlows[] = {
    {"splash_window", {1280, 800}, {640, 336}, 1024, 640},
    {"tall_window", {360, 900}, {180, 378}, 288, 720},
    {"small_ellipse_far_corners", {800, 600}, {400, 300}, 100, 80},
    {"centre_off_the_item", {400, 300}, {-50, 400}, 200, 200},
};

// Works for either winding: the point is outside only when it lies on different sides of different
// edges. The tolerance counts points on an edge as inside, so seams between triangles are no gaps.
bool inTriangle(QPointF p, QPointF a, QPointF b, QPointF c)
{
    const auto side = [](QPointF p1, QPointF p2, QPointF p3) {
        return (p1.x() - p3.x()) * (p2.y() - p3.y()) - (p2.x() - p3.x()) * (p1.y() - p3.y());
    };
    const qreal d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    const bool negative = d1 < -1e-9 || d2 < -1e-9 || d3 < -1e-9;
    const bool positive = d1 > 1e-9 || d2 > 1e-9 || d3 > 1e-9;
    return !(negative && positive);
}

::testing::AssertionResult covered(const GlowMesh& mesh, QPointF p)
{
    for (qsizetype i = 0; i + 2 < mesh.indices.size(); i += 3) {
        if (inTriangle(p, mesh.points[mesh.indices[i]], mesh.points[mesh.indices[i + 1]],
                       mesh.points[mesh.indices[i + 2]]))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no triangle covers (" << p.x() << ", " << p.y() << ")";
}

class RadialGlowMeshTest : public ::testing::TestWithParam<GlowCase> {};

TEST_P(RadialGlowMeshTest, EachStopIsARingOnTheEllipseInItsColor)
{
    const GlowCase& c = GetParam();
    const GlowMesh mesh = radialGlowMesh(c.size, c.centre, c.horizontalRadius, c.verticalRadius, kSplashStops);
    ASSERT_FALSE(mesh.points.isEmpty());
    EXPECT_EQ(mesh.points[0], c.centre);
    EXPECT_EQ(mesh.colors[0], kSplashStops[0].color);
    for (qsizetype stop = 1; stop < kSplashStops.size(); ++stop) {
        for (int s = 0; s < kGlowSegments; s += 17) {
            // Point 0 is the centre, followed by one ring of kGlowSegments points for each later
            // stop: stop 1 starts at index 1, stop 2 at 1 + kGlowSegments.
            const qsizetype i = 1 + (stop - 1) * kGlowSegments + s;
            const QPointF d = mesh.points[i] - c.centre;
            // Dividing by the radii turns the ellipse into a unit circle, where the distance
            // equals the stop's position. In the splash window the ring for 0.3 passes 307.2 to
            // the right of the centre.
            EXPECT_NEAR(std::hypot(d.x() / c.horizontalRadius, d.y() / c.verticalRadius), kSplashStops[stop].position,
                        1e-9);
            EXPECT_EQ(mesh.colors[i], kSplashStops[stop].color);
        }
    }
    // Whatever lies beyond the last stop keeps the last color.
    EXPECT_EQ(mesh.colors.last(), kSplashStops.last().color);
}

TEST_P(RadialGlowMeshTest, TheTrianglesCoverTheWholeItem)
{
    const GlowCase& c = GetParam();
    const GlowMesh mesh = radialGlowMesh(c.size, c.centre, c.horizontalRadius, c.verticalRadius, kSplashStops);
    // Gives a grid of 25 by 25 points that includes the item's edges and corners.
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j)
            ASSERT_TRUE(covered(mesh, QPointF(c.size.width() * i / kSteps, c.size.height() * j / kSteps)));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RadialGlowMeshTest, ::testing::ValuesIn(kGlows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RadialGlowMeshEdgeTest, NothingToDrawGivesNoTriangles)
{
    // Each call spoils one input: a radius of zero, an item without width, then an empty list of
    // stops.
    EXPECT_TRUE(radialGlowMesh({100, 100}, {50, 50}, 0, 50, kSplashStops).indices.isEmpty());
    EXPECT_TRUE(radialGlowMesh({0, 100}, {50, 50}, 50, 50, kSplashStops).indices.isEmpty());
    EXPECT_TRUE(radialGlowMesh({100, 100}, {50, 50}, 50, 50, {}).indices.isEmpty());
}

}  // namespace
