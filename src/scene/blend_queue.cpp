/*
 * Collects sprite blits and later draws them in horizontal bands of the frame. addMask and
 * addImage record a pointer and a placement; flush sorts the blit indices into bands, draws band
 * by band, and empties the queue for the next round.
 */
#include "blend_queue.h"

#include <algorithm>

void BlendQueue::addMask(QPoint topLeft, const QImage& mask, QRgb color, int alpha)
{
    // Invisible or null sprites are dropped here, so flush can use the image pointers unchecked.
    if (alpha > 0 && !mask.isNull())
        _blits.push_back({&mask, QRect(topLeft, mask.size()), color, alpha, true});
}

void BlendQueue::addImage(QPoint topLeft, const QImage& image, int alpha)
{
    if (alpha > 0 && !image.isNull())
        _blits.push_back({&image, QRect(topLeft, image.size()), 0, alpha, false});
}

void BlendQueue::flush(const SpriteBlend::FrameView& frame)
{
    if (_blits.empty())
        return;
    const QRect clip = frame.clip;
    if (clip.isEmpty()) {
        _blits.clear();
        return;
    }
    const int firstBand = clip.top() / kBand;
    // QRect::bottom is inclusive: a clip over rows 40 to 100 covers bands 1 to 3, so three.
    const int bandCount = clip.bottom() / kBand - firstBand + 1;
    // The list only grows, and cleared bands keep their capacity, so later flushes can reuse the
    // memory.
    if (int(_bands.size()) < bandCount)
        _bands.resize(size_t(bandCount));
    for (size_t i = 0; i < _blits.size(); ++i) {
        const QRect area = _blits[i].rect & clip;
        if (area.isEmpty())
            continue;
        for (int band = area.top() / kBand; band <= area.bottom() / kBand; ++band)
            _bands[size_t(band - firstBand)].push_back(std::uint32_t(i));
    }
    for (int band = 0; band < bandCount; ++band) {
        std::vector<std::uint32_t>& indices = _bands[size_t(band)];
        SpriteBlend::FrameView rows = frame;
        // Narrowing the clip lets a blit listed in several bands draw just its own rows in each,
        // so no pixel is blended twice.
        rows.clip = clip & QRect(clip.left(), (firstBand + band) * kBand, clip.width(), kBand);
        for (const std::uint32_t i : indices) {
            const Blit& blit = _blits[i];
            if (blit.isMask)
                SpriteBlend::blendMask(rows, blit.rect.topLeft(), *blit.image, blit.color, blit.alpha);
            else
                SpriteBlend::blendImage(rows, blit.rect.topLeft(), *blit.image, blit.alpha);
        }
        indices.clear();
    }
    _blits.clear();
}
