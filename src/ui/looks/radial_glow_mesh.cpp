#include "radial_glow_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The largest elliptical radius of the item's corners, widened so that the
// polygon's edges, which lie inside the ellipse through its points, still
// reach them.
qreal coveringRadius(QSizeF size, QPointF centre, qreal horizontalRadius, qreal verticalRadius)
{
    qreal farthest = 0;
    for (QPointF corner : {QPointF(0, 0), QPointF(size.width(), 0), QPointF(0, size.height()),
                           QPointF(size.width(), size.height())}) {
        farthest = std::max(farthest, std::hypot((corner.x() - centre.x()) / horizontalRadius,
                                                 (corner.y() - centre.y()) / verticalRadius));
    }
    return farthest / std::cos(std::numbers::pi / kGlowSegments);
}

void addRing(GlowMesh& mesh, QPointF centre, qreal rx, qreal ry, const QColor& color)
{
    for (int s = 0; s < kGlowSegments; ++s) {
        const qreal angle = 2 * std::numbers::pi * s / kGlowSegments;
        mesh.points.append(QPointF(centre.x() + std::cos(angle) * rx, centre.y() + std::sin(angle) * ry));
        mesh.colors.append(color);
    }
}

}  // namespace

GlowMesh radialGlowMesh(QSizeF size, QPointF centre, qreal horizontalRadius, qreal verticalRadius,
                        const QList<GlowStop>& stops)
{
    GlowMesh mesh;
    if (stops.isEmpty() || horizontalRadius <= 0 || verticalRadius <= 0 || size.isEmpty())
        return mesh;
    QList<GlowStop> rings;
    for (const GlowStop& stop : stops) {
        if (stop.position > 0)
            rings.append(stop);
    }
    const qreal cover = coveringRadius(size, centre, horizontalRadius, verticalRadius);
    if (rings.isEmpty() || cover > rings.last().position)
        rings.append({std::max(cover, rings.isEmpty() ? 0.0 : rings.last().position), stops.last().color});

    mesh.points.append(centre);
    mesh.colors.append(stops.first().color);
    for (const GlowStop& ring : rings)
        addRing(mesh, centre, horizontalRadius * ring.position, verticalRadius * ring.position, ring.color);

    for (quint32 s = 0; s < kGlowSegments; ++s)
        mesh.indices << 0 << 1 + s << 1 + (s + 1) % kGlowSegments;
    for (quint32 r = 1; r < quint32(rings.size()); ++r) {
        const quint32 inner = 1 + (r - 1) * kGlowSegments;
        const quint32 outer = 1 + r * kGlowSegments;
        for (quint32 s = 0; s < kGlowSegments; ++s) {
            const quint32 next = (s + 1) % kGlowSegments;
            mesh.indices << inner + s << outer + s << outer + next;
            mesh.indices << inner + s << outer + next << inner + next;
        }
    }
    return mesh;
}
