/*
 * Draws the glow as a scene graph node holding concentric rings of coloured triangles. Property
 * setters and size changes set a dirty flag and request an update; updatePaintNode then rebuilds
 * the whole geometry if the flag is set and otherwise hands back the old node untouched.
 */
#include "radial_glow.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <cmath>

namespace {

// Points on each ring; the polygon strays from the ellipse by well under a
// pixel at window sizes.
constexpr int kSegments = 128;

// Premultiplies and rounds to bytes: white at alpha 128 becomes 128 in all four channels.
QSGGeometry::ColoredPoint2D vertex(QPointF p, const QColor& c)
{
    // The vertex-colour material takes premultiplied colours.
    const qreal a = c.alphaF();
    QSGGeometry::ColoredPoint2D v;
    v.set(float(p.x()), float(p.y()), uchar(std::lround(c.redF() * a * 255)), uchar(std::lround(c.greenF() * a * 255)),
          uchar(std::lround(c.blueF() * a * 255)), uchar(std::lround(a * 255)));
    return v;
}

}  // namespace

RadialGlow::RadialGlow(QQuickItem* parent) : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode.
    setFlag(ItemHasContents, true);
}

void RadialGlow::setVerticalOffset(qreal offset)
{
    // The comparison is relative, so rounding noise is ignored while a change from 0 to another
    // value always counts.
    if (qFuzzyCompare(offset, _verticalOffset))
        return;
    _verticalOffset = offset;
    reshape();
}

void RadialGlow::setHorizontalRadius(qreal radius)
{
    if (qFuzzyCompare(radius, _horizontalRadius))
        return;
    _horizontalRadius = radius;
    reshape();
}

void RadialGlow::setVerticalRadius(qreal radius)
{
    if (qFuzzyCompare(radius, _verticalRadius))
        return;
    _verticalRadius = radius;
    reshape();
}

void RadialGlow::setStopPositions(const QList<qreal>& positions)
{
    if (positions == _positions)
        return;
    _positions = positions;
    reshape();
}

void RadialGlow::setStopColors(const QList<QColor>& colors)
{
    if (colors == _colors)
        return;
    _colors = colors;
    reshape();
}

// The flag is what makes the update rebuild the mesh; update() alone would return the old node.
void RadialGlow::reshape()
{
    _meshDirty = true;
    update();
    emit shapeChanged();
}

void RadialGlow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Points are in item coordinates, so a mere move leaves the mesh valid.
    if (newGeometry.size() != oldGeometry.size()) {
        _meshDirty = true;
        update();
    }
}

// One centre vertex in the first stop's colour, a ring per further stop and,
// when the item's corners lie beyond the last stop, one more ring in the last
// colour wide enough to cover them. Each ring is joined to the one inside.
QSGNode* RadialGlow::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    // The two lists are set separately and can differ in length for a while; only complete pairs
    // are used.
    const qsizetype stops = std::min(_positions.size(), _colors.size());
    if (stops == 0 || _horizontalRadius <= 0 || _verticalRadius <= 0 || width() <= 0 || height() <= 0) {
        // The old node belongs to this function once passed in, so it is deleted before null takes
        // the glow out of the scene.
        delete old;
        return nullptr;
    }
    auto* node = static_cast<QSGGeometryNode*>(old);
    if (!node) {
        node = new QSGGeometryNode;
        node->setMaterial(new QSGVertexColorMaterial);
        // With these flags the node deletes its material, and also its geometry, including the
        // previous one when setGeometry replaces it.
        node->setFlag(QSGNode::OwnsMaterial);
        node->setFlag(QSGNode::OwnsGeometry);
        // A new node has no geometry yet, even if the item's shape has not changed since the last
        // build.
        _meshDirty = true;
    }
    if (!_meshDirty)
        return node;
    // Qt blocks the user-interface thread during this call, so the flag and properties need no
    // lock here.
    _meshDirty = false;

    const QPointF centre(width() / 2, height() / 2 + _verticalOffset);
    QList<qreal> rings;
    QList<QColor> colours;
    for (qsizetype i = 0; i < stops; ++i) {
        if (_positions[i] > 0) {
            rings.append(_positions[i]);
            colours.append(_colors[i]);
        }
    }
    qreal farthest = 0;
    // The offset puts corners at different distances, so all four are tested: a 200 by 200 item
    // with radii of 100 and an offset of 50 has its top corners at hypot(1, 1.5) = 1.803.
    for (QPointF corner : {QPointF(0, 0), QPointF(width(), 0), QPointF(0, height()), QPointF(width(), height())}) {
        farthest = std::max(farthest, std::hypot((corner.x() - centre.x()) / _horizontalRadius,
                                                 (corner.y() - centre.y()) / _verticalRadius));
    }
    // The polygon's edges lie inside the ellipse through its points.
    farthest /= std::cos(M_PI / kSegments);
    // At least one ring exists after this, which keeps the index count below from going negative.
    if (rings.isEmpty() || farthest > rings.last()) {
        rings.append(std::max(farthest, rings.isEmpty() ? 0.0 : rings.last()));
        colours.append(_colors[stops - 1]);
    }

    // These counts must match what the loops write: two rings need 1 + 256 = 257 vertices and 384
    // + 768 = 1152 indices.
    const int vertexCount = 1 + int(rings.size()) * kSegments;
    const int indexCount = kSegments * 3 + int(rings.size() - 1) * kSegments * 6;
    auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), vertexCount, indexCount,
                                     QSGGeometry::UnsignedIntType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    QSGGeometry::ColoredPoint2D* v = geometry->vertexDataAsColoredPoint2D();
    v[0] = vertex(centre, _colors[0]);
    for (int r = 0; r < rings.size(); ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const qreal angle = 2 * M_PI * s / kSegments;
            const QPointF p(centre.x() + std::cos(angle) * _horizontalRadius * rings[r],
                            centre.y() + std::sin(angle) * _verticalRadius * rings[r]);
            v[1 + r * kSegments + s] = vertex(p, colours[r]);
        }
    }
    quint32* index = geometry->indexDataAsUInt();
    for (int s = 0; s < kSegments; ++s) {
        *index++ = 0;
        *index++ = 1 + s;
        *index++ = 1 + (s + 1) % kSegments;
    }
    // The gap between two rings is 128 four-sided pieces of two triangles each. At s = 127 the
    // modulo wraps to the ring's start: for r = 1 that gives 128, 256, 129 and 128, 129, 1.
    for (int r = 1; r < rings.size(); ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const quint32 inner = 1 + (r - 1) * kSegments;
            const quint32 outer = 1 + r * kSegments;
            const quint32 next = (s + 1) % kSegments;
            *index++ = inner + s;
            *index++ = outer + s;
            *index++ = outer + next;
            *index++ = inner + s;
            *index++ = outer + next;
            *index++ = inner + next;
        }
    }
    // Opaque colours let the renderer draw the glow in its front-to-back
    // pass and skip whatever lies behind it.
    const bool opaque = std::all_of(colours.begin(), colours.end(), [](const QColor& c) { return c.alpha() == 255; }) &&
                        _colors[0].alpha() == 255;
    // Set both ways because the material outlives a rebuild: a glow that turns translucent needs
    // blending switched back on.
    node->material()->setFlag(QSGMaterial::Blending, !opaque);
    node->setGeometry(geometry);
    node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
    return node;
}
