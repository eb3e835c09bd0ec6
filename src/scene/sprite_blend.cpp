/*
 * Blends coverage masks and premultiplied images straight into 32-bit frame pixels, and copies
 * opaque images row by row. The blend functions clip once to a rectangle, then take each row
 * through up to three stages: eight pixels at a time where the processor has AVX2, four at a time
 * with SSE2, and single pixels for the rest. Each wide stage returns how many pixels it has dealt
 * with, and the next one starts there. The stages share one rounding rule, so a pixel's result
 * does not depend on its place in the row.
 */
#include "sprite_blend.h"

#include "sprite_blend_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// x * a / 255 for the four 8-bit channels of x at once, rounded.
inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    // Two channels share one multiplication, 16 bits apart. A product is at most 255 * 255 = 65025
    // and the rounding terms bring it to at most 65407, so nothing carries into the neighbour.
    // Adding t / 256 and 128 before the shift stands in for dividing by 255: 200 * 128 = 25600
    // becomes 25600 + 100 + 128 = 25828, and 25828 >> 8 is 100.
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    // The other two channels come down for the product; their results then already lie in the high
    // bytes, so a mask replaces the final shift.
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

// One pixel of blendMask: `color` over `under` at coverage a (0..255).
inline std::uint32_t blendPixel(std::uint32_t color, std::uint32_t under, std::uint32_t a)
{
    // The weights add up to 255, so the two rounded products never sum past 255 and a plain
    // addition cannot carry between channels.
    return a == 255 ? color : byteMul(color, a) + byteMul(under, 255 - a);
}

#ifdef __SSE2__
// byteMul on eight 16-bit channels at once, with the same rounding.
inline __m128i byteMul16(__m128i channels, __m128i a)
{
    // Products use all 16 bits as unsigned values, so the shifts must be logical: an arithmetic
    // one would take 65025 for a negative number.
    const __m128i t = _mm_mullo_epi16(channels, a);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

// Two pixels (eight channels) of `color` over `under`, each at its own
// coverage, as blendPixel gives them.
inline __m128i blendTwo(__m128i color, __m128i under, __m128i a)
{
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(byteMul16(color, a), byteMul16(under, rest));
}

// Blends one row of `n` pixels four at a time; returns how many it did.
int blendRowFour(std::uint32_t* out, const uchar* coverage, int n, std::uint32_t color, std::uint32_t scale)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i color16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(color)), zero);
    const __m128i scale16 = _mm_set1_epi16(short(scale));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        // Zero coverage leaves all four pixels as they are, yet they still count as done in the
        // returned number.
        if (four == 0)
            continue;
        // Coverage times the opacity, one 16-bit lane a pixel, then spread
        // over each pixel's four channels.
        __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), zero);
        // At most 255 * 256 = 65280, which still fits an unsigned 16-bit lane.
        a = _mm_srli_epi16(_mm_mullo_epi16(a, scale16), 8);
        // Lanes a0 a1 a2 a3 become a0 a0 a1 a1 a2 a2 a3 a3; the next two steps double them again,
        // giving two pixels per register.
        const __m128i pairs = _mm_unpacklo_epi16(a, a);
        const __m128i a01 = _mm_unpacklo_epi32(pairs, pairs);
        const __m128i a23 = _mm_unpackhi_epi32(pairs, pairs);
        const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i lo = blendTwo(color16, _mm_unpacklo_epi8(under, zero), a01);
        const __m128i hi = blendTwo(color16, _mm_unpackhi_epi8(under, zero), a23);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    return i;
}

// Premultiplied `in` over `out` for `n` pixels four at a time, `in` first
// scaled by `scale` (0..255); returns how many it did.
int overRowFour(std::uint32_t* out, const std::uint32_t* in, int n, std::uint32_t scale)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
    const __m128i scale16 = _mm_set1_epi16(short(scale));
    const __m128i full = _mm_set1_epi16(255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(source, zero)) == 0xFFFF)
            continue;
        // Opaque pixels replace what lies below, but only at full scale: a smaller one makes them
        // translucent.
        if (scale == 255 &&
            _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(source, alphaMask), alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), source);
            continue;
        }
        __m128i lo = _mm_unpacklo_epi8(source, zero);
        __m128i hi = _mm_unpackhi_epi8(source, zero);
        // Scaling must come before the rest is taken from the alpha lanes: alpha 200 at scale 128
        // becomes 100, so 155 of the frame shows through, not 55.
        if (scale != 255) {
            lo = byteMul16(lo, scale16);
            hi = byteMul16(hi, scale16);
        }
        // Each pixel's alpha (lane 3 of its four) over all its lanes.
        const __m128i restLo = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xFF), 0xFF));
        const __m128i restHi = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xFF), 0xFF));
        const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        lo = _mm_add_epi16(lo, byteMul16(_mm_unpacklo_epi8(under, zero), restLo));
        hi = _mm_add_epi16(hi, byteMul16(_mm_unpackhi_epi8(under, zero), restHi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    return i;
}
#endif

// One pixel of blendImage: premultiplied `source` scaled by `scale` (0..255) over `under`.
inline std::uint32_t overPixel(std::uint32_t source, std::uint32_t under, std::uint32_t scale)
{
    if (scale != 255)
        source = byteMul(source, scale);
    const std::uint32_t alpha = source >> 24;
    if (alpha == 255)
        return source;
    // Premultiplied channels do not exceed their alpha, so each sum stays within 255.
    return source + byteMul(under, 255 - alpha);
}

}  // namespace

namespace SpriteBlend {

bool canBlendInto(const QImage& frame)
{
    return frame.format() == QImage::Format_ARGB32_Premultiplied || frame.format() == QImage::Format_RGB32;
}

FrameView viewOf(QImage& frame, const QRect& clip)
{
    FrameView view;
    // The non-const bits() detaches a shared image, so the pointer belongs to this frame alone. It
    // holds only while the frame lives and keeps its pixel buffer.
    view.bits = reinterpret_cast<std::uint32_t*>(frame.bits());
    view.stride = frame.bytesPerLine() / 4;
    // Blits into the view check bounds against this clip alone, so it must not reach outside the
    // frame.
    view.clip = clip & frame.rect();
    return view;
}

void blendMask(const FrameView& frame, QPoint topLeft, const QImage& mask, QRgb color, int alpha)
{
    // A negative alpha would turn into a huge unsigned scale further down.
    if (alpha <= 0 || mask.isNull())
        return;
    const QRect area = QRect(topLeft, mask.size()) & frame.clip;
    if (area.isEmpty())
        return;
    const std::uint32_t opaque = color | 0xff000000u;
    // The scale runs to 256, not 255, so that full opacity keeps coverage exact under the >> 8:
    // 255 * 256 >> 8 is 255.
    const std::uint32_t scale = std::uint32_t(std::min(alpha, 256));
    const qsizetype maskStride = mask.bytesPerLine();
    const uchar* maskRows = mask.constBits();
    const bool wide = SpriteBlendRows::haveAvx2();
    const int n = area.width();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Skips the mask rows and columns that the clip cut off: with topLeft.x() at -3 and the
        // area starting at 0, reading begins at column 3.
        const uchar* coverage = maskRows + (y - topLeft.y()) * maskStride + (area.left() - topLeft.x());
        std::uint32_t* out = frame.bits + y * frame.stride + area.left();
        // A row of 15 pixels gets 8 here, 4 from SSE2 and 3 from the scalar loop; without AVX2,
        // SSE2 does 12.
        int i = wide ? SpriteBlendRows::maskRowAvx2(out, coverage, n, opaque, scale) : 0;
#ifdef __SSE2__
        i += blendRowFour(out + i, coverage + i, n - i, opaque, scale);
#endif
        for (; i < n; ++i) {
            const std::uint32_t a = (coverage[i] * scale) >> 8;
            if (a != 0)
                out[i] = blendPixel(opaque, out[i], a);
        }
    }
}

void blendMask(QImage& frame, const QRect& clip, QPoint topLeft, const QImage& mask, QRgb color, int alpha)
{
    blendMask(viewOf(frame, clip), topLeft, mask, color, alpha);
}

void blendImage(const FrameView& frame, QPoint topLeft, const QImage& image, int alpha)
{
    if (alpha <= 0 || image.isNull())
        return;
    const QRect area = QRect(topLeft, image.size()) & frame.clip;
    if (area.isEmpty())
        return;
    // Maps 0..256 onto the 0..255 that byteMul takes: 256 gives 65408 >> 8 = 255, the value that
    // selects the unscaled paths, and 128 gives 128.
    const std::uint32_t scale = (std::uint32_t(std::min(alpha, 256)) * 255 + 128) >> 8;
    const qsizetype imageStride = image.bytesPerLine() / 4;
    const std::uint32_t* imageRows = reinterpret_cast<const std::uint32_t*>(image.constBits());
    const bool wide = SpriteBlendRows::haveAvx2();
    const int n = area.width();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const std::uint32_t* in = imageRows + (y - topLeft.y()) * imageStride + (area.left() - topLeft.x());
        std::uint32_t* out = frame.bits + y * frame.stride + area.left();
        int i = wide ? SpriteBlendRows::overRowAvx2(out, in, n, scale) : 0;
#ifdef __SSE2__
        i += overRowFour(out + i, in + i, n - i, scale);
#endif
        for (; i < n; ++i)
            if (in[i] != 0)
                out[i] = overPixel(in[i], out[i], scale);
    }
}

void blendImage(QImage& frame, const QRect& clip, QPoint topLeft, const QImage& image, int alpha)
{
    blendImage(viewOf(frame, clip), topLeft, image, alpha);
}

void copyOpaque(QImage& frame, const QRect& clip, QPoint topLeft, const QImage& image)
{
    // A null image has an empty size, so it ends at the check below.
    const QRect area = QRect(topLeft, image.size()) & clip & frame.rect();
    if (area.isEmpty())
        return;
    const size_t bytes = size_t(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Offsets count four bytes a pixel on both sides, so image and frame must share a 32-bit
        // layout; no conversion takes place.
        const uchar* from = image.constScanLine(y - topLeft.y()) + size_t(area.left() - topLeft.x()) * 4;
        std::memcpy(frame.scanLine(y) + size_t(area.left()) * 4, from, bytes);
    }
}

}  // namespace SpriteBlend
