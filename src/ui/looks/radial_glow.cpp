/*
 * Draws a color gradient, set by a list of stops and two radii, as a triangle mesh, or as a
 * texture under the software renderer. Changed properties and sizes only set _meshDirty and
 * request an update; updatePaintNode does the building when the scene graph asks for the node.
 * Both ways of drawing share that flag, clear it when they rebuild and set it for a new node, so
 * an update with nothing changed reuses what the node holds.
 */
#include "radial_glow.h"

#include "look_setter.h"

#include "radial_glow_mesh.h"

#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGTexture>
#include <QSGRendererInterface>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <cmath>

namespace {

QSGGeometry::ColoredPoint2D vertex(QPointF p, const QColor& c)
{
    // The vertex-color material takes premultiplied colors.
    const qreal a = c.alphaF();
    // Red 255 at alpha 128 is stored as red 128, alpha 128.
    QSGGeometry::ColoredPoint2D v;
    v.set(float(p.x()), float(p.y()), uchar(std::lround(c.redF() * a * 255)), uchar(std::lround(c.greenF() * a * 255)),
          uchar(std::lround(c.blueF() * a * 255)), uchar(std::lround(a * 255)));
    return v;
}

}  // namespace

RadialGlow::RadialGlow(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void RadialGlow::setVerticalOffset(qreal offset) { setLook(*this, _verticalOffset, offset, &RadialGlow::shapeChanged); }
void RadialGlow::setHorizontalRadius(qreal radius) { setLook(*this, _horizontalRadius, radius, &RadialGlow::shapeChanged); }
void RadialGlow::setVerticalRadius(qreal radius) { setLook(*this, _verticalRadius, radius, &RadialGlow::shapeChanged); }
void RadialGlow::setStopPositions(const QList<qreal>& positions) { setLook(*this, _positions, positions, &RadialGlow::shapeChanged); }
void RadialGlow::setStopColors(const QList<QColor>& colors) { setLook(*this, _colors, colors, &RadialGlow::shapeChanged); }

// setLook calls this by name, as it does PictureItem's; here the work waits for updatePaintNode
// rather than a polish.
void RadialGlow::remakeLook()
{
    _meshDirty = true;
    update();
}

void RadialGlow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        remakeLook();
}

// Under the software renderer, which draws no custom geometry, the same
// gradient is drawn as a picture made on the CPU.
QSGNode* RadialGlow::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    // The two lists are set one at a time and may differ in length: 3 positions with 2 colors give
    // 2 stops, and the extra position is ignored.
    const qsizetype stops = std::min(_positions.size(), _colors.size());
    if (stops == 0 || width() <= 0 || height() <= 0) {
        delete old;
        return nullptr;
    }
    if (window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        return pictureNode(old, stops);
    // The cast holds because the software branch has already returned and a window keeps its
    // graphics API, so a non-null old is a node made below.
    auto* node = static_cast<QSGGeometryNode*>(old);
    if (!node) {
        node = new QSGGeometryNode;
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
        node->setFlag(QSGNode::OwnsGeometry);
        // A new node has no geometry, so the mesh must be built even if the look is unchanged.
        _meshDirty = true;
    }
    if (!_meshDirty)
        return node;
    _meshDirty = false;

    QList<GlowStop> glowStops;
    for (qsizetype i = 0; i < stops; ++i)
        glowStops.append({_positions[i], _colors[i]});
    const GlowMesh mesh = radialGlowMesh(size(), QPointF(width() / 2, height() / 2 + _verticalOffset),
                                         _horizontalRadius, _verticalRadius, glowStops);
    // The index type must match the indexDataAsUInt copy below.
    auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), int(mesh.points.size()),
                                     int(mesh.indices.size()), QSGGeometry::UnsignedIntType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    QSGGeometry::ColoredPoint2D* v = geometry->vertexDataAsColoredPoint2D();
    for (qsizetype i = 0; i < mesh.points.size(); ++i)
        v[i] = vertex(mesh.points[i], mesh.colors[i]);
    std::copy(mesh.indices.begin(), mesh.indices.end(), geometry->indexDataAsUInt());
    // Opaque colors let the renderer draw the glow in its front-to-back
    // pass and skip whatever lies behind it.
    const bool opaque =
        std::all_of(mesh.colors.begin(), mesh.colors.end(), [](const QColor& c) { return c.alpha() == 255; });
    node->material()->setFlag(QSGMaterial::Blending, !opaque);
    // The node owns its geometry, so this frees the previous mesh.
    node->setGeometry(geometry);
    // The material is marked too, as its blending flag may have changed.
    node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
    return node;
}

QSGNode* RadialGlow::pictureNode(QSGNode* old, qsizetype stops)
{
    auto* node = static_cast<QSGImageNode*>(old);
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        _meshDirty = true;
    }
    if (_meshDirty) {
        _meshDirty = false;
        QList<GlowStop> glowStops;
        for (qsizetype i = 0; i < stops; ++i)
            glowStops.append({_positions[i], _colors[i]});
        const QImage picture =
            radialGlowPicture(size(), window()->effectiveDevicePixelRatio(),
                              QPointF(width() / 2, height() / 2 + _verticalOffset), _horizontalRadius, _verticalRadius,
                              glowStops);
        // Without a picture the node goes, and the next update starts a new one and tries again.
        if (picture.isNull()) {
            delete node;
            return nullptr;
        }
        node->setTexture(window()->createTextureFromImage(picture));
    }
    // The picture is stretched to the item's bounds, whatever whole number of device pixels it
    // has.
    node->setRect(boundingRect());
    return node;
}
