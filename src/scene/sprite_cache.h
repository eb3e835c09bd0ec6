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

// Sprites kept while they are in use: one not used for `maxIdleFrames`
// frames goes, so what the cache holds follows what the screen shows (balloons
// of random sizes come and go) rather than filling up over a long game. Its
// size counts every byte an entry costs, not just its pixels, and past the
// byte budget the sprites used longest ago go first, so a burst of new shapes
// never grows memory without bound and the shapes on screen stay.
class SpriteCache {
public:
    // About 15 s of frames at 60 per second.
    static constexpr std::uint64_t kDefaultMaxIdleFrames = 900;
    // Unused sprites are looked for once in this many frames.
    static constexpr std::uint64_t kSweepFrames = 64;

    explicit SpriteCache(qint64 budgetBytes, std::uint64_t maxIdleFrames = kDefaultMaxIdleFrames)
        : _budget(budgetBytes), _maxIdle(maxIdleFrames)
    {
    }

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
            _bytes += footprint(sprite);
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

    // Starts a frame; sprites from before it may go, none used from now on.
    void beginFrame()
    {
        ++_frame;
        if (_frame % kSweepFrames == 0)
            dropUnusedFor(_maxIdle);
    }
    void clear();
    // Drops sprites not used during the last `frames` frames.
    void dropUnusedFor(std::uint64_t frames);
    // What the cache costs in memory: pixels, image headers, map nodes.
    qint64 bytes() const { return _bytes; }
    // What one sprite costs in the cache. The overheads were measured with
    // glibc's allocator: a map node with its bucket, and a QImage's shared
    // data with its allocations, which dwarf the pixels of small masks.
    static qint64 footprint(const Sprite& sprite)
    {
        constexpr qint64 kEntryBytes = 96;
        constexpr qint64 kImageBytes = 208;
        return kEntryBytes + (sprite.image.isNull() ? 0 : kImageBytes + sprite.image.sizeInBytes());
    }
    size_t count() const { return _map.size(); }
    std::uint64_t misses() const { return _misses; }

private:
    void _evict();
    // Cuts a sprite down to its visible pixels: every transparent pixel left
    // in would still be blended on every blit.
    static void _trim(Sprite& sprite);

    std::unordered_map<SpriteKey, Sprite, SpriteKeyHash> _map;
    qint64 _budget;
    std::uint64_t _maxIdle;
    qint64 _bytes = 0;
    std::uint64_t _frame = 1;
    std::uint64_t _misses = 0;
    std::uint64_t _releases = 0;
};
