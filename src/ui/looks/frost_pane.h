#pragma once

#include "frost_picture.h"
#include "picture_item.h"

#include <QMetaObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// A frosted panel's glass drawn without shaders: the part of `frost`'s
// blurred picture under the item, scaled up with linear filtering and cut
// to a rounded rectangle of `radius` with a soft edge, as the panel shader
// draws it. Made again when the picture changes or the item moves or grows
// in the window.
class FrostPane : public PictureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FrostPicture* frost READ frost WRITE setFrost NOTIFY frostChanged)
    Q_PROPERTY(qreal radius MEMBER _radius WRITE setRadius NOTIFY radiusChanged)
public:
    explicit FrostPane(QQuickItem* parent = nullptr);
    ~FrostPane() override;

    FrostPicture* frost() const { return _frost; }
    void setFrost(FrostPicture* frost);
    void setRadius(qreal radius);

    QImage makePicture(qreal scale) const override;

signals:
    void frostChanged();
    void radiusChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void followWindow(QQuickWindow* window);
    // Counts this item among the frost's viewers while it is shown.
    void view(QQuickWindow* shownIn);
    QRectF placeInWindow() const;

    QPointer<FrostPicture> _frost;
    qreal _radius = 0;
    QMetaObject::Connection _frames;
    bool _viewing = false;
    mutable QRectF _madeAt;
};
