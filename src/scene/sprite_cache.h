#pragma once

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <unordered_map>

// Pre-rendered pieces of the scene in device pixels, kept while they are
// used. A sprite's `anchor` is the device pixel of the image that lies on the
// drawn point (after its sub-pixel phase), so blitting it at
// floor(point) - anchor puts every pixel where drawing it afresh would.
struct Sprite {
    QImage image;
    QPoint anchor;
    double width = 0;  // laid-out width, for texts
    std::uint64_t lastUsed = 0;
};

struct SpriteKey {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    bool operator==(const SpriteKey&) const = default;
};

struct SpriteKeyHash {
    // Keys pack small fields into few bits, so every bit must be mixed.
    static std::uint64_t mix(std::uint64_t x) noexcept
    {
        x += 0x9E3779B97F4A7C15ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }
    size_t operator()(const SpriteKey& k) const noexcept { return size_t(mix(k.a ^ mix(k.b))); }
};

// A byte-budgeted cache: when it grows past the budget, the sprites used
// longest ago go first, so a burst of new shapes never grows memory without
// bound and the shapes on screen stay.
class SpriteCache {
public:
    explicit SpriteCache(qint64 budgetBytes) : _budget(budgetBytes) {}

    // The sprite for `key`, made by `make` when missing. A template so the
    // common hit costs one hash lookup and no allocation.
    template <typename Make>
    Sprite& get(const SpriteKey& key, Make&& make)
    {
        auto it = _map.find(key);
        if (it == _map.end()) {
            ++_misses;
            if (_bytes > _budget)
                _evict();
            Sprite sprite = make();
            _trim(sprite);
            _bytes += sprite.image.sizeInBytes();
            it = _map.emplace(key, std::move(sprite)).first;
        }
        it->second.lastUsed = _frame;
        return it->second;
    }
    const Sprite* find(const SpriteKey& key);

    // Counts a use of `sprite`, found without a lookup, as `get` would.
    void touch(Sprite& sprite) const { sprite.lastUsed = _frame; }
    // Goes up whenever sprites are let go, so pointers kept to them elsewhere
    // are known to be stale.
    std::uint64_t releases() const { return _releases; }

    void beginFrame() { ++_frame; }
    void clear();
    // Drops sprites not used during the last `frames` frames.
    void dropUnusedFor(std::uint64_t frames);
    qint64 bytes() const { return _bytes; }
    size_t count() const { return _map.size(); }
    std::uint64_t misses() const { return _misses; }

private:
    void _evict();
    // Cuts a sprite down to its visible pixels: every transparent pixel left
    // in would still be blended on every blit.
    static void _trim(Sprite& sprite);

    std::unordered_map<SpriteKey, Sprite, SpriteKeyHash> _map;
    qint64 _budget;
    qint64 _bytes = 0;
    std::uint64_t _frame = 1;
    std::uint64_t _misses = 0;
    std::uint64_t _releases = 0;
};
