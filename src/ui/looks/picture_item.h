#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// An item that shows one picture made on the CPU for its look, its size and
// the screen's pixel density. The picture is made on the user-interface thread
// when the item is polished (never while the scene graph renders) and handed
// to the scene graph as one texture, drawn with linear filtering at the
// picture's own logical size from `pictureOrigin`.
class PictureItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit PictureItem(QQuickItem* parent = nullptr);

    // Asks for the picture to be made again before the next frame.
    void remakeLook();
    // Makes the picture again at once, for a frame already under way that
    // has not yet been synchronised.
    void remakeNow();

    // The picture for this look at `scale` device pixels per unit; a null
    // image draws nothing. Its device pixel ratio says how many of its pixels
    // make one unit.
    virtual QImage makePicture(qreal scale) const = 0;

protected:
    // Where the picture's top-left corner lies in the item.
    virtual QPointF pictureOrigin() const { return {}; }

    void componentComplete() override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    qreal screenScale() const;

    QImage _picture;
    bool _pictureChanged = false;
};
