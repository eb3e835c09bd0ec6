#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSizeF>

struct GlowStop {
    qreal position = 0;  // elliptical radius: 0 at the centre, 1 on the ellipse
    QColor color;
};

// Triangles that cover an item with an elliptical radial gradient.
struct GlowMesh {
    QList<QPointF> points;
    QList<QColor> colors;  // one per point
    QList<quint32> indices;  // three per triangle
};

// Points on each ring; the polygon strays from the ellipse by well under a
// pixel at window sizes.
inline constexpr int kGlowSegments = 128;

// The gradient's color is linear in the elliptical radius between stops, so
// a centre point in the first stop's color and a ring of points per further
// stop reproduce it exactly along every ray. When the item's corners lie
// beyond the last stop, one more ring in the last color covers them. Empty
// when there are no stops, no radius or no area.
GlowMesh radialGlowMesh(QSizeF size, QPointF centre, qreal horizontalRadius, qreal verticalRadius,
                        const QList<GlowStop>& stops);

// The same gradient as a premultiplied picture of `size` at `scale` device
// pixels per unit, for renderers that draw no coloured triangles: each
// pixel's colour is the mesh's along the ray through the pixel's centre
// (linear in the elliptical radius between stops, premultiplied, the last
// colour beyond the last stop). Null when the mesh would be empty.
QImage radialGlowPicture(QSizeF size, qreal scale, QPointF centre, qreal horizontalRadius, qreal verticalRadius,
                         const QList<GlowStop>& stops);
