/*
 * Turns an elliptical radial gradient into either indexed, coloured triangles or a premultiplied
 * picture. Both paths start from a centre in the first stop's colour and keep the stops beyond
 * position 0 as rings. The mesh then joins neighbouring rings by index, while the picture finds
 * each pixel's elliptical radius and blends the two rings around it. Stops are not sorted, so they
 * have to run from the centre outwards.
 */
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
    // Dividing by the radii measures corners in ellipse units: a 200 by 100 item with a central
    // centre and radii 100 and 50 has each corner at hypot(1, 1) = 1.414, widened below to about
    // 1.4146.
    qreal farthest = 0;
    for (QPointF corner : {QPointF(0, 0), QPointF(size.width(), 0), QPointF(0, size.height()),
                           QPointF(size.width(), size.height())}) {
        farthest = std::max(farthest, std::hypot((corner.x() - centre.x()) / horizontalRadius,
                                                 (corner.y() - centre.y()) / verticalRadius));
    }
    return farthest / std::cos(std::numbers::pi / kGlowSegments);
}

// Point s of every ring lies at the same angle, which lets the index loops join rings by s alone.
// Exactly kGlowSegments points must be added per call, or the ring offsets no longer hold.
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
        // A ring at 0 would collapse onto the centre point, which already has the first stop's
        // colour.
        if (stop.position > 0)
            rings.append(stop);
    }
    const qreal cover = coveringRadius(size, centre, horizontalRadius, verticalRadius);
    // With no ring kept, this adds one, so the centre fan below has points to refer to.
    if (rings.isEmpty() || cover > rings.last().position)
        rings.append({std::max(cover, rings.isEmpty() ? 0.0 : rings.last().position), stops.last().color});

    // The centre must be point 0; point s of ring r then sits at 1 + r * kGlowSegments + s.
    mesh.points.append(centre);
    mesh.colors.append(stops.first().color);
    for (const GlowStop& ring : rings)
        addRing(mesh, centre, horizontalRadius * ring.position, verticalRadius * ring.position, ring.color);

    // The modulo closes the fan: the last triangle is 0, 128, 1.
    for (quint32 s = 0; s < kGlowSegments; ++s)
        mesh.indices << 0 << 1 + s << 1 + (s + 1) % kGlowSegments;
    // Two triangles fill each gap between rings: for r = 1 and s = 0 they are 1, 129, 130 and 1,
    // 130, 2.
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

namespace {

struct PremultipliedStop {
    qreal position;
    float channels[4];  // a, r, g, b, premultiplied, in bytes as the mesh's vertices hold them
};

PremultipliedStop premultipliedAt(qreal position, const QColor& c)
{
    const qreal a = c.alphaF();
    return {position,
            {float(std::lround(a * 255)), float(std::lround(c.redF() * a * 255)), float(std::lround(c.greenF() * a * 255)),
             float(std::lround(c.blueF() * a * 255))}};
}

}  // namespace

QImage radialGlowPicture(QSizeF size, qreal scale, QPointF centre, qreal horizontalRadius, qreal verticalRadius,
                         const QList<GlowStop>& stops)
{
    if (stops.isEmpty() || horizontalRadius <= 0 || verticalRadius <= 0 || size.isEmpty() || scale <= 0)
        return {};
    // The centre in the first colour, then one ring per stop past it.
    QList<PremultipliedStop> rings{premultipliedAt(0, stops.first().color)};
    // The centre entry makes rings.last() valid from the first pass. A stop placed before its
    // predecessor is raised to it, so 0.5 followed by 0.3 is held as 0.5 and 0.5.
    for (const GlowStop& stop : stops) {
        if (stop.position > 0)
            rings.append(premultipliedAt(std::max(stop.position, rings.last().position), stop.color));
    }
    const QSize device(std::max(1, qRound(size.width() * scale)), std::max(1, qRound(size.height() * scale)));
    QImage picture(device, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    for (int y = 0; y < device.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // Half a pixel is added to sample at the pixel's centre, and dividing by the scale returns
        // to item units before the radius is applied.
        const qreal dy = ((y + 0.5) / scale - centre.y()) / verticalRadius;
        for (int x = 0; x < device.width(); ++x) {
            const qreal dx = ((x + 0.5) / scale - centre.x()) / horizontalRadius;
            const qreal r = std::sqrt(dx * dx + dy * dy);
            // The search stops at the first ring not inside r. For two stops at 0.5, r = 0.5 still
            // ends on the first and anything farther blends from the second, giving a hard edge.
            qsizetype i = 1;
            while (i < rings.size() && rings[i].position < r)
                ++i;
            float c[4];
            if (i == rings.size()) {
                std::copy(std::begin(rings.last().channels), std::end(rings.last().channels), c);
            } else {
                const PremultipliedStop& inner = rings[i - 1];
                const PremultipliedStop& outer = rings[i];
                const qreal span = outer.position - inner.position;
                // Between rings at 0.5 and 1.0, r = 0.75 gives t = 0.5.
                const float t = span > 0 ? float((r - inner.position) / span) : 1.0f;
                for (int k = 0; k < 4; ++k)
                    c[k] = inner.channels[k] + (outer.channels[k] - inner.channels[k]) * t;
            }
            const auto byte = [](float v) { return int(std::clamp(std::lround(v), 0L, 255L)); };
            // Alpha comes first in the channels but last in qRgba.
            row[x] = qRgba(byte(c[1]), byte(c[2]), byte(c[3]), byte(c[0]));
        }
    }
    return picture;
}
