#pragma once

#include "game_painter.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <numbers>

// Small pieces shared by the painter's files.
namespace painter_support {

// Strokes end flat unless a round cap is asked for; joins are mitred with a
// limit of twice the stroke width from the corner.
inline QPen strokePen(const QColor& color, double width, Qt::PenCapStyle cap = Qt::FlatCap)
{
    QPen pen(color, width, Qt::SolidLine, cap, Qt::MiterJoin);
    pen.setMiterLimit(2.0);
    return pen;
}

inline void fillCircle(QPainter& canvas, QPointF centre, double radius, const QColor& color)
{
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(color);
    canvas.drawEllipse(centre, radius, radius);
}

inline void strokeCircle(QPainter& canvas, QPointF centre, double radius, const QColor& color, double width)
{
    canvas.setPen(strokePen(color, width));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawEllipse(centre, radius, radius);
    canvas.setPen(Qt::NoPen);
}

inline void strokeLine(QPainter& canvas, QPointF from, QPointF to, const QColor& color, double width,
                       Qt::PenCapStyle cap = Qt::FlatCap)
{
    canvas.setPen(strokePen(color, width, cap));
    canvas.drawLine(from, to);
    canvas.setPen(Qt::NoPen);
}

// The world transform under which the canvas draws in raw device pixels.
inline QTransform deviceIdentityOf(const QPainter& canvas)
{
    return canvas.deviceTransform().inverted() * canvas.worldTransform();
}

inline bool isSimilarity(const QTransform& t)
{
    return t.type() <= QTransform::TxRotate && std::abs(t.m11() - t.m22()) < 1e-9 &&
           std::abs(t.m12() + t.m21()) < 1e-9;
}

inline double scaleOf(const QTransform& t)
{
    return std::sqrt(std::abs(t.determinant()));
}

// Quantisers for sprite keys.
inline std::uint64_t quantize(double value, double steps) { return std::uint64_t(std::llround(value * steps)); }

}  // namespace painter_support
