#pragma once

#include "picture_item.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

// A rounded box filled with a straight gradient from its top-left corner
// (`fromColor`) to its bottom-right corner (`toColor`): the faint sheen on a
// glass button. Painted once per look, size and density and kept as a
// texture, with no offscreen passes for the gradient or the rounded shape.
class Sheen : public PictureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius MEMBER _radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QColor fromColor MEMBER _from WRITE setFromColor NOTIFY fromColorChanged)
    Q_PROPERTY(QColor toColor MEMBER _to WRITE setToColor NOTIFY toColorChanged)
public:
    explicit Sheen(QQuickItem* parent = nullptr);

    void setRadius(qreal radius);
    void setFromColor(const QColor& color);
    void setToColor(const QColor& color);

    QImage makePicture(qreal scale) const override;

signals:
    void radiusChanged();
    void fromColorChanged();
    void toColorChanged();

private:
    qreal _radius = 0;
    QColor _from = Qt::transparent;
    QColor _to = Qt::transparent;
};
