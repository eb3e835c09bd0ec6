/*
 * Trims new sprites to their visible pixels and chooses which cached ones to let go. On a miss,
 * get evicts first if the byte total is already over budget, then makes, trims and counts the
 * sprite. Lookups stamp a sprite with the current frame, and both the idle sweep and eviction
 * judge age by that stamp.
 */
#include "sprite_cache.h"

#include <algorithm>
#include <vector>

namespace {

// The smallest rectangle holding every pixel of `image` that `visible` accepts.
template <typename Pixel, typename Visible>
QRect visibleBounds(const QImage& image, Visible visible)
{
    const int w = image.width();
    int left = w, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const Pixel* row = reinterpret_cast<const Pixel*>(image.constScanLine(y));
        int first = 0;
        while (first < w && !visible(row[first]))
            ++first;
        if (first == w)
            continue;
        int last = w - 1;
        // Needs no lower bound, since the scan above already found a visible pixel.
        while (!visible(row[last]))
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0)
            top = y;
        bottom = y;
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

void SpriteCache::_trim(Sprite& sprite)
{
    QImage& image = sprite.image;
    if (image.isNull())
        return;
    QRect bounds;
    if (image.format() == QImage::Format_ARGB32_Premultiplied)
        bounds = visibleBounds<QRgb>(image, [](QRgb p) { return qAlpha(p) != 0; });
    else if (image.format() == QImage::Format_Alpha8)
        bounds = visibleBounds<uchar>(image, [](uchar p) { return p != 0; });
    else
        return;
    if (bounds.isNull()) {
        image = QImage();
        return;
    }
    if (bounds == image.rect())
        return;
    image = image.copy(bounds);
    // Keeps the drawing in place: with anchor (10, 10), three empty columns on the left and two
    // empty rows above, it becomes (7, 8).
    sprite.anchor -= bounds.topLeft();
}

const Sprite* SpriteCache::find(const SpriteKey& key)
{
    auto it = _map.find(key);
    if (it == _map.end())
        return nullptr;
    it->second.lastUsed = _frame;
    return &it->second;
}

void SpriteCache::clear()
{
    ++_releases;
    _map.clear();
    _bytes = 0;
}

void SpriteCache::dropUnusedFor(std::uint64_t frames)
{
    for (auto it = _map.begin(); it != _map.end();) {
        // No stamp exceeds _frame, so the unsigned difference cannot wrap.
        if (_frame - it->second.lastUsed > frames) {
            ++_releases;
            // Must equal what get added, so a cached sprite's image must not change size.
            _bytes -= footprint(it->second);
            it = _map.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteCache::_evict()
{
    // Sprites of the current frame are still referenced by the caller's
    // drawing, so only older ones may go; the newer half stays.
    std::vector<std::uint64_t> ages;
    ages.reserve(_map.size());
    for (const auto& [key, sprite] : _map)
        ages.push_back(sprite.lastUsed);
    const auto middle = ages.begin() + std::ptrdiff_t(ages.size() / 2);
    std::nth_element(ages.begin(), middle, ages.end());
    // With stamps 3, 5, 9, 9 in frame 9 the middle is 9 and the cutoff 8, so only 3 and 5 go.
    const std::uint64_t cutoff = std::min(*middle, _frame - 1);
    ++_releases;
    for (auto it = _map.begin(); it != _map.end();) {
        if (it->second.lastUsed <= cutoff) {
            _bytes -= footprint(it->second);
            it = _map.erase(it);
        } else {
            ++it;
        }
    }
}
