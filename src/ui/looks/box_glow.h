#pragma once

#include "picture_item.h"

#include <QColor>
#include <QImage>
#include <QtQml/qqmlregistration.h>

// The soft glow around a rounded box (a button, a dot), drawn beyond the
// item's own bounds like a blurred copy of it: `glowRadius` is how far it
// reaches, `spread` how much of that reach stays strong, `cornerRadius` how
// round it is. The picture is made once per look on the CPU, so a menu that
// fades or cross-fades costs one textured quad per glow instead of a shader
// working out the falloff on every pixel of every frame.
class BoxGlow : public PictureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal glowRadius MEMBER _glowRadius WRITE setGlowRadius NOTIFY glowRadiusChanged)
    Q_PROPERTY(qreal spread MEMBER _spread WRITE setSpread NOTIFY spreadChanged)
    Q_PROPERTY(qreal cornerRadius MEMBER _cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(QColor color MEMBER _color WRITE setColor NOTIFY colorChanged)
public:
    explicit BoxGlow(QQuickItem* parent = nullptr);

    void setGlowRadius(qreal radius);
    void setSpread(qreal spread);
    void setCornerRadius(qreal radius);
    void setColor(const QColor& color);

    // How far the glow reaches beyond a box of `size` on each side.
    static qreal reach(QSizeF size, qreal glowRadius, qreal cornerRadius);
    // The glow around a box of `size` (premultiplied, one pixel per unit),
    // `reach` larger than the box on each side: each axis falls off by a
    // smoothstep over the same length, their product is spread out by
    // `spread` and squared.
    static QImage glowImage(QSizeF size, qreal glowRadius, qreal spread, qreal cornerRadius, const QColor& color);

    // Made at one pixel per unit whatever the screen: the falloff is soft.
    QImage makePicture(qreal scale) const override;

signals:
    void glowRadiusChanged();
    void spreadChanged();
    void cornerRadiusChanged();
    void colorChanged();

protected:
    QPointF pictureOrigin() const override;

private:

    qreal _glowRadius = 0;
    qreal _spread = 0;
    qreal _cornerRadius = 0;
    QColor _color = Qt::white;
};
