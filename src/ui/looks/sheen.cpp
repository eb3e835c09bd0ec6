/*
 * Paints a rounded box with a corner-to-corner gradient into a picture; the setters hand each new
 * value and its signal to setLook.
 */
#include "sheen.h"

#include "look_setter.h"

#include <QLinearGradient>
#include <QPainter>

Sheen::Sheen(QQuickItem* parent) : PictureItem(parent) {}

void Sheen::setRadius(qreal radius) { setLook(*this, _radius, radius, &Sheen::radiusChanged); }
void Sheen::setFromColor(const QColor& color) { setLook(*this, _from, color, &Sheen::fromColorChanged); }
void Sheen::setToColor(const QColor& color) { setLook(*this, _to, color, &Sheen::toColorChanged); }

QImage Sheen::makePicture(qreal scale) const
{
    const QSize pixels = (size() * scale).toSize();
    if (pixels.isEmpty())
        return QImage();
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the painter never touches those outside the rounded
    // corners.
    picture.fill(Qt::transparent);
    // Set before the painter opens, so that drawing below is in item units.
    picture.setDevicePixelRatio(scale);
    QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
    gradient.setColorAt(0, _from);
    gradient.setColorAt(1, _to);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), size()), _radius, _radius);
    return picture;
}
