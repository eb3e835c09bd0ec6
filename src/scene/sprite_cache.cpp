#include "sprite_cache.h"

#include <algorithm>
#include <vector>

void SpriteCache::_trim(Sprite& sprite)
{
    QImage& image = sprite.image;
    if (image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) {
        image = QImage();
        return;
    }
    if (left == 0 && top == 0 && right == image.width() - 1 && bottom == image.height() - 1)
        return;
    image = image.copy(left, top, right - left + 1, bottom - top + 1);
    sprite.anchor -= QPoint(left, top);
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
    _map.clear();
    _bytes = 0;
}

void SpriteCache::dropUnusedFor(std::uint64_t frames)
{
    for (auto it = _map.begin(); it != _map.end();) {
        if (_frame - it->second.lastUsed > frames) {
            _bytes -= it->second.image.sizeInBytes();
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
    std::sort(ages.begin(), ages.end());
    const std::uint64_t cutoff = std::min(ages[ages.size() / 2], _frame - 1);
    for (auto it = _map.begin(); it != _map.end();) {
        if (it->second.lastUsed <= cutoff) {
            _bytes -= it->second.image.sizeInBytes();
            it = _map.erase(it);
        } else {
            ++it;
        }
    }
}
