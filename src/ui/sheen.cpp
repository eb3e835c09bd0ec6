/*
 * Paints a rounded box with a diagonal gradient directly through QPainter; every setter goes
 * through one helper that requests the repaint.
 */
#include "sheen.h"

#include <QLinearGradient>
#include <QPainter>

Sheen::Sheen(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// Equal values return early, so they cause neither a repaint nor a signal. The field is stored
// before the signal, so listeners read the new value.
template <typename T>
void Sheen::change(T& field, const T& value, void (Sheen::*changed)())
{
    if (field == value)
        return;
    field = value;
    update();
    emit (this->*changed)();
}

void Sheen::setRadius(qreal radius) { change(_radius, radius, &Sheen::radiusChanged); }
void Sheen::setFromColor(const QColor& color) { change(_from, color, &Sheen::fromColorChanged); }
void Sheen::setToColor(const QColor& color) { change(_to, color, &Sheen::toColorChanged); }

void Sheen::paint(QPainter* painter)
{
    QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
    gradient.setColorAt(0, _from);
    gradient.setColorAt(1, _to);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawRoundedRect(boundingRect(), _radius, _radius);
}
