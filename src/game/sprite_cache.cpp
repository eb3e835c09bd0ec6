/*
 * Keeps made sprites by key, with a running byte total checked against a budget. A lookup stamps
 * the sprite with the current frame, and both ways of discarding old sprites go by that stamp.
 * Each insertion or removal must adjust _bytes by the same image size, or the budget check drifts.
 */
#include "game/sprite_cache.h"

#include <algorithm>
#include <vector>

const Sprite& SpriteCache::get(const SpriteKey& key, const std::function<Sprite()>& make)
{
    auto it = _map.find(key);
    if (it == _map.end()) {
        ++_misses;
        // Eviction comes before the insertion, so the new sprite is never its victim and the total
        // may end above the budget until a later miss.
        if (_bytes > _budget)
            _evict();
        Sprite sprite = make();
        // The size is read before the sprite is moved into the map.
        _bytes += sprite.image.sizeInBytes();
        it = _map.emplace(key, std::move(sprite)).first;
    }
    it->second.lastUsed = _frame;
    return it->second;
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
        // With frames 60 at frame 100, a sprite last used at 40 stays and one from 39 goes.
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
    // Stamps 3, 5, 9, 9 at frame 9 have the middle value 9, lowered to 8, so 3 and 5 go.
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
