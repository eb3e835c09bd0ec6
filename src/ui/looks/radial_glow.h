#pragma once

#include <QColor>
#include <QList>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// An elliptical radial gradient drawn as a mesh of coloured triangles (see
// radialGlowMesh): the renderer only interpolates vertex colours instead of
// running a gradient shader on every pixel of every frame. Beyond the last
// stop the last colour fills the rest of the item.
class RadialGlow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal verticalOffset MEMBER _verticalOffset WRITE setVerticalOffset NOTIFY shapeChanged)
    Q_PROPERTY(qreal horizontalRadius MEMBER _horizontalRadius WRITE setHorizontalRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal verticalRadius MEMBER _verticalRadius WRITE setVerticalRadius NOTIFY shapeChanged)
    Q_PROPERTY(QList<qreal> stopPositions MEMBER _positions WRITE setStopPositions NOTIFY shapeChanged)
    Q_PROPERTY(QList<QColor> stopColors MEMBER _colors WRITE setStopColors NOTIFY shapeChanged)
public:
    explicit RadialGlow(QQuickItem* parent = nullptr);

    void setVerticalOffset(qreal offset);
    void setHorizontalRadius(qreal radius);
    void setVerticalRadius(qreal radius);
    void setStopPositions(const QList<qreal>& positions);
    void setStopColors(const QList<QColor>& colors);

    // Asks for the mesh to be made again before the next frame.
    void remakeLook();

signals:
    void shapeChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // The gradient as a picture, for the software renderer.
    QSGNode* pictureNode(QSGNode* old, qsizetype stops);

    qreal _verticalOffset = 0;
    qreal _horizontalRadius = 0;
    qreal _verticalRadius = 0;
    QList<qreal> _positions;
    QList<QColor> _colors;
    bool _meshDirty = true;
};
