#pragma once

#include "sprite_cache.h"

#include <cstdint>
#include <vector>

// Sprites found by small whole numbers rather than by hashing a key: the masks
// of one particle layer differ only by their size step, turn step and phase.
// A slot points into a SpriteCache; drop them all whenever the cache lets a
// sprite go (see SpriteCache::releases) or is replaced.
class SpriteSlots {
public:
    // Sizes past this many steps go to the cache alone.
    static constexpr std::uint64_t kMaxSizes = 1024;

    // The slot of `index` (below `count`, the same for every index of one
    // size) among those of `size` in `group`; null when out of range.
    Sprite** slot(size_t group, std::uint64_t size, std::uint64_t index, std::uint64_t count)
    {
        if (size >= kMaxSizes || index >= count)
            return nullptr;
        if (group >= _groups.size())
            _groups.resize(group + 1);
        std::vector<std::vector<Sprite*>>& sizes = _groups[group];
        if (size >= sizes.size())
            sizes.resize(size + 1);
        std::vector<Sprite*>& row = sizes[size];
        if (row.size() != count)
            row.assign(count, nullptr);
        return &row[index];
    }

    void clear() { _groups.clear(); }

private:
    std::vector<std::vector<std::vector<Sprite*>>> _groups;
};
