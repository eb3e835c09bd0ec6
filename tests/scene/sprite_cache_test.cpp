#include "sprite_cache.h"

#include <gtest/gtest.h>

namespace {

SpriteKey keyOf(std::uint64_t n)
{
    return {n, 0};
}

Sprite maskOf(int side)
{
    Sprite sprite;
    sprite.image = QImage(side, side, QImage::Format_Alpha8);
    sprite.image.fill(255);
    return sprite;
}

// Uses `key` in the current frame; true when it had to be made again.
bool madeAgain(SpriteCache& cache, std::uint64_t key)
{
    const std::uint64_t misses = cache.misses();
    cache.get(keyOf(key), [] { return maskOf(4); });
    return cache.misses() != misses;
}

void skipFrames(SpriteCache& cache, std::uint64_t frames)
{
    for (std::uint64_t i = 0; i < frames; ++i)
        cache.beginFrame();
}

struct IdleCase {
    const char* name;
    std::uint64_t idleFrames;  // frames the sprite goes unused after its last use
    bool kept;
};

class SpriteCacheIdleTest : public ::testing::TestWithParam<IdleCase> {};

// A sprite goes once unused for the cache's idle limit, looked for every
// kSweepFrames frames: never before the limit, at most a sweep after it.
TEST_P(SpriteCacheIdleTest, ASpriteGoesOnlyOnceUnusedForTheIdleLimit)
{
    constexpr std::uint64_t kIdle = 200;
    SpriteCache cache(1ll << 30, kIdle);
    ASSERT_TRUE(madeAgain(cache, 1));
    skipFrames(cache, GetParam().idleFrames);
    EXPECT_EQ(madeAgain(cache, 1), !GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SpriteCacheIdleTest,
    ::testing::Values(IdleCase{"UsedAgainNextFrame", 1, true}, IdleCase{"UnusedForTheWholeLimit", 200, true},
                      IdleCase{"UnusedForALimitAndASweep", 200 + SpriteCache::kSweepFrames, false},
                      IdleCase{"UnusedForLong", 5000, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteCacheTest, ASpriteInUseEveryFrameStaysAndTheOthersGo)
{
    SpriteCache cache(1ll << 30, 100);
    madeAgain(cache, 1);
    madeAgain(cache, 2);
    for (int frame = 0; frame < 1000; ++frame) {
        cache.beginFrame();
        ASSERT_FALSE(madeAgain(cache, 1)) << "made again in frame " << frame;
    }
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_TRUE(madeAgain(cache, 2));
}

// Small masks cost far more than their pixels: the cache counts what each
// entry really takes, its count goes back to nothing with the entries, and
// the budget holds however small they are.
TEST(SpriteCacheTest, ItsSizeCountsEveryEntryAndTheBudgetHoldsForTinyMasks)
{
    SpriteCache sized(1ll << 30);
    for (std::uint64_t n = 0; n < 100; ++n)
        sized.get(keyOf(n), [] { return maskOf(2); });
    EXPECT_GE(sized.bytes(), 100 * 200) << "4 bytes of pixels each, but an image and a map node besides";
    skipFrames(sized, SpriteCache::kDefaultMaxIdleFrames + SpriteCache::kSweepFrames);
    EXPECT_EQ(sized.count(), 0u);
    EXPECT_EQ(sized.bytes(), 0);

    constexpr qint64 kBudget = 64 << 10;
    SpriteCache budgeted(kBudget);
    for (std::uint64_t n = 0; n < 5000; ++n) {
        budgeted.beginFrame();
        budgeted.get(keyOf(n), [] { return maskOf(2); });
    }
    EXPECT_LE(budgeted.bytes(), kBudget + SpriteCache::footprint(maskOf(2)));
    EXPECT_GT(budgeted.count(), 0u);
}

}  // namespace
