/*
 * Makes an item's picture on the user-interface thread and turns it into a texture when the scene
 * graph asks for the node. remakeLook only schedules a polish; updatePolish then reaches
 * remakeNow, which stores the image and sets _pictureChanged, and updatePaintNode clears that flag
 * once it has made the texture.
 */
#include "picture_item.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

PictureItem::PictureItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void PictureItem::remakeLook()
{
    // Properties set while the item is being created cause no work here; componentComplete asks
    // for the one polish they need.
    if (isComponentComplete())
        polish();
}

// Made as soon as the look is known: a picture built out of sight (during the
// splash) is ready, and kept where its kind keeps them, for the real one.
void PictureItem::componentComplete()
{
    QQuickItem::componentComplete();
    polish();
}

qreal PictureItem::screenScale() const
{
    return window() ? window()->effectiveDevicePixelRatio() : qApp->devicePixelRatio();
}

void PictureItem::updatePolish()
{
    remakeNow();
}

void PictureItem::remakeNow()
{
    _picture = makePicture(screenScale());
    _pictureChanged = true;
    update();
}

QSGNode* PictureItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (_picture.isNull()) {
        delete old;
        return nullptr;
    }
    auto* node = static_cast<QSGImageNode*>(old);
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        // A new node has no texture yet, even if the picture is unchanged.
        _pictureChanged = true;
    }
    if (_pictureChanged) {
        node->setTexture(window()->createTextureFromImage(_picture));
        _pictureChanged = false;
    }
    node->setRect(QRectF(pictureOrigin(), _picture.deviceIndependentSize()));
    return node;
}

void PictureItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Moving alone keeps the picture.
    if (newGeometry.size() != oldGeometry.size())
        remakeLook();
}

void PictureItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || (change == ItemSceneChange && value.window))
        remakeLook();
}
