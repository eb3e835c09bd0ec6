#pragma once

#include "sprite_blend.h"

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <vector>

// Blits kept in drawing order and run band by band across the frame, so the
// rows being blended stay in the processor's cache while every sprite over
// them goes down: a crowded frame otherwise waits on memory for each of its
// thousands of small sprites. Every pixel still gets its sprites in the
// order they were queued, so the picture is the one blitting at once gives.
// The images must outlive the flush.
class BlendQueue {
public:
    static constexpr int kBand = 32;  // rows

    // As SpriteBlend::blendMask and blendImage, later.
    void addMask(QPoint topLeft, const QImage& mask, QRgb color, int alpha);
    void addImage(QPoint topLeft, const QImage& image, int alpha);

    // Runs everything queued into `frame`, then empties the queue.
    void flush(const SpriteBlend::FrameView& frame);

private:
    struct Blit {
        const QImage* image;
        QRect rect;  // in the frame
        QRgb color;  // of a mask
        int alpha;
        bool isMask;
    };
    std::vector<Blit> _blits;
    std::vector<std::vector<std::uint32_t>> _bands;  // blit indices per band
};
