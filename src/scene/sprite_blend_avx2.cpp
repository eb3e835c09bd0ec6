/*
 * Row loops that blend eight pixels at a time with AVX2, for masks and for premultiplied images.
 * Callers ask haveAvx2 first, since running a row loop on a processor without these instructions
 * would crash. Each loop handles whole groups of eight and returns that count, leaving up to seven
 * pixels to the caller. On other platforms or compilers the same functions exist but do nothing
 * and report zero pixels.
 */
#include "sprite_blend_rows.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

namespace {

// Enables AVX2 per function, so the rest of the file, haveAvx2 included, needs no such processor.
// The inline helpers carry it too, as they use the same instructions.
#define ZEPHYRIX_AVX2 __attribute__((target("avx2")))

// x * a / 255 on sixteen 16-bit channels, rounded as SpriteBlend's byteMul.
ZEPHYRIX_AVX2 inline __m256i byteMul16(__m256i channels, __m256i a)
{
    const __m256i t = _mm256_mullo_epi16(channels, a);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)), 8);
}

// Four pixels' channels (16-bit) back to eight pixels of bytes, in order.
ZEPHYRIX_AVX2 inline __m256i packEight(__m256i first, __m256i second)
{
    // packus works within each 128-bit half: put the 64-bit quarters back in order.
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xD8);
}

}  // namespace

namespace SpriteBlendRows {

bool haveAvx2()
{
    // The processor is asked once, at the first call, and later calls read the stored answer;
    // initialising a local static is thread-safe. The explicit init keeps the query valid even
    // during static construction.
    static const bool have = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return have;
}

ZEPHYRIX_AVX2 int maskRowAvx2(std::uint32_t* out, const uchar* coverage, int n, std::uint32_t color,
                              std::uint32_t scale)
{
    // Four copies of the colour widen to sixteen 16-bit channels, the layout of half a group.
    const __m256i color16 = _mm256_cvtepu8_epi16(_mm_set1_epi32(int(color)));
    const __m256i scale16 = _mm256_set1_epi16(short(scale));
    const __m256i full = _mm256_set1_epi16(255);
    // Each of four coverage bytes spread over its pixel's four channels.
    const __m128i spreadFirst = _mm_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
    const __m128i spreadSecond = _mm_setr_epi8(4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        long long eight;
        std::memcpy(&eight, coverage + i, 8);
        // Tests eight coverage bytes at once; a fully uncovered group leaves the frame untouched
        // but is counted.
        if (eight == 0)
            continue;
        const __m128i bytes = _mm_cvtsi64_si128(eight);
        // Spreads the first four coverage bytes before widening, then applies the opacity:
        // coverage 200 at scale 128 gives 100 in all four lanes of its pixel.
        const __m256i a0 = _mm256_srli_epi16(
            _mm256_mullo_epi16(_mm256_cvtepu8_epi16(_mm_shuffle_epi8(bytes, spreadFirst)), scale16), 8);
        const __m256i a1 = _mm256_srli_epi16(
            _mm256_mullo_epi16(_mm256_cvtepu8_epi16(_mm_shuffle_epi8(bytes, spreadSecond)), scale16), 8);
        const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
        const __m256i u0 = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(under));
        const __m256i u1 = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(under, 1));
        // The weights a and 255 - a keep each sum within 255, so the saturating pack never clips.
        const __m256i p0 =
            _mm256_add_epi16(byteMul16(color16, a0), byteMul16(u0, _mm256_sub_epi16(full, a0)));
        const __m256i p1 =
            _mm256_add_epi16(byteMul16(color16, a1), byteMul16(u1, _mm256_sub_epi16(full, a1)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), packEight(p0, p1));
    }
    return i;
}

ZEPHYRIX_AVX2 int overRowAvx2(std::uint32_t* out, const std::uint32_t* in, int n, std::uint32_t scale)
{
    const __m256i alphaMask = _mm256_set1_epi32(int(0xff000000u));
    const __m256i scale16 = _mm256_set1_epi16(short(scale));
    const __m256i full = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        // True when all eight pixels are fully transparent black, which adds nothing to the frame.
        if (_mm256_testz_si256(source, source))
            continue;
        // -1 means all 32 mask bits are set, so each of the eight alphas is 255 and the source can
        // be stored without reading the frame.
        if (scale == 255 &&
            _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(source, alphaMask), alphaMask)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), source);
            continue;
        }
        __m256i s0 = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(source));
        __m256i s1 = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(source, 1));
        if (scale != 255) {
            s0 = byteMul16(s0, scale16);
            s1 = byteMul16(s1, scale16);
        }
        // The shuffles work within each 128-bit half, which holds two whole pixels, so lane 3 of
        // each pixel spreads over its own four. The alpha is read after scaling, so the frame's
        // share matches the faded source.
        const __m256i rest0 = _mm256_sub_epi16(full, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s0, 0xFF), 0xFF));
        const __m256i rest1 = _mm256_sub_epi16(full, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s1, 0xFF), 0xFF));
        const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
        s0 = _mm256_add_epi16(s0, byteMul16(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(under)), rest0));
        s1 = _mm256_add_epi16(s1, byteMul16(_mm256_cvtepu8_epi16(_mm256_extracti128_si256(under, 1)), rest1));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), packEight(s0, s1));
    }
    return i;
}

}  // namespace SpriteBlendRows

#else

namespace SpriteBlendRows {

// With false here callers skip the row functions; their zero return would also leave the whole row
// to the narrower loops.
bool haveAvx2()
{
    return false;
}

int maskRowAvx2(std::uint32_t*, const uchar*, int, std::uint32_t, std::uint32_t)
{
    return 0;
}

int overRowAvx2(std::uint32_t*, const std::uint32_t*, int, std::uint32_t)
{
    return 0;
}

}  // namespace SpriteBlendRows

#endif
