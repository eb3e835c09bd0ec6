#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>

// Blending straight into a raster frame, for the many small sprites of a
// scene where a QPainter call would cost more than the pixels it moves.
namespace SpriteBlend {

// True for the frame formats `blendMask` writes into.
bool canBlendInto(const QImage& frame);

// A frame's pixels and the part of them that may change, looked up once for
// the many blits of one paint.
struct FrameView {
    std::uint32_t* bits = nullptr;
    qsizetype stride = 0;  // pixels from one row to the next
    QRect clip;  // within the frame
};
// `frame` must be one `canBlendInto` accepts.
FrameView viewOf(QImage& frame, const QRect& clip);

// As the functions below, into a viewed frame.
void blendMask(const FrameView& frame, QPoint topLeft, const QImage& mask, QRgb color, int alpha);
void blendImage(const FrameView& frame, QPoint topLeft, const QImage& image, int alpha);

// Source-over of `color` (opaque, RGB only) through the coverage `mask`
// (Format_Alpha8) at `alpha` (0..256), with the mask's top-left pixel at
// `topLeft` of `frame`, limited to `clip` (frame pixels). Equal to drawing the
// masked shape in `color` at that opacity, within a level of rounding.
void blendMask(QImage& frame, const QRect& clip, QPoint topLeft, const QImage& mask, QRgb color, int alpha);

// Source-over of the premultiplied `image` at `alpha` (0..256) with its
// top-left pixel at `topLeft` of `frame`, limited to `clip`: what QPainter's
// drawImage at that opacity gives, within a level of rounding, without its
// per-call set-up or its hand-over of tall images to worker threads.
void blendImage(QImage& frame, const QRect& clip, QPoint topLeft, const QImage& image, int alpha);

// Copies the opaque `image` with its top-left pixel at `topLeft` of `frame`,
// limited to `clip`: what drawing it source-over would give, at the cost of a
// plain memory copy.
void copyOpaque(QImage& frame, const QRect& clip, QPoint topLeft, const QImage& image);

}  // namespace SpriteBlend
