#pragma once

#include "picture_item.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QtQml/qqmlregistration.h>

// The soft coloured glow behind a title's letters, made once on the CPU and
// kept as one texture: a menu that fades or cross-fades then costs one quad a
// frame instead of re-running a blur shader over the title, and the page's
// first frame has no offscreen passes to make for it. Place it `radius`
// beyond the text on every side (the item is the text's size plus that
// margin); the text itself is drawn by the Text item above it.
class TextGlow : public PictureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text MEMBER _text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font MEMBER _font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color MEMBER _color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal radius MEMBER _radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(qreal spread MEMBER _spread WRITE setSpread NOTIFY spreadChanged)
public:
    explicit TextGlow(QQuickItem* parent = nullptr);

    void setText(const QString& text);
    void setFont(const QFont& font);
    void setColor(const QColor& color);
    void setRadius(qreal radius);
    void setSpread(qreal spread);

    QImage makePicture(qreal scale) const override;

    // The glow of `text` set in `font` for a screen of `scale` device pixels
    // per unit: an image `radius` units larger than the text on each side, in
    // `color`, made at no more than one pixel per unit (its device pixel ratio
    // says how many). Its alpha is the text's coverage blurred across and then
    // down with a Gaussian of deviation (radius + 1) / 3.3333 device pixels,
    // each pass lifted by `spread` (0 leaves the blur as it is, 1 makes any
    // trace of it fully opaque).
    static QImage glowImage(const QString& text, const QFont& font, const QColor& color, qreal radius, qreal spread,
                            qreal scale);

signals:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void radiusChanged();
    void spreadChanged();

private:

    QString _text;
    QFont _font;
    QColor _color = Qt::white;
    qreal _radius = 0;
    qreal _spread = 0;
};
