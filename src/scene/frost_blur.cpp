/*
 * Shrinks a picture by averaging square blocks and blurs one with a horizontal pass followed by a
 * vertical one. Both jobs add weighted pixels into four float sums per output pixel and round them
 * to bytes only at the end. The two blur passes take their reading positions and weights from the
 * same tap builder, which works on one line of pixels at a time.
 */
#include "frost_blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace FrostBlur {

namespace {

// Binomial weights of order 16 folded in pairs: each tap but the first is the
// weighted mean of two neighbours, read at its offset (in steps) by linear
// filtering on both sides.
constexpr std::array<float, 5> kOffsets{0.0f, 1.4117647f, 3.2941176f, 5.1764706f, 7.0588235f};
// The first weight is used once and the others twice, once per side: 0.1963806 + 2 * 0.4018097 =
// 1, so a flat area keeps its value.
constexpr std::array<float, 5> kWeights{0.1963806f, 0.2967529f, 0.0944214f, 0.0103760f, 0.0002594f};

// One linear read `position` pixels from a pixel: the two pixels it falls
// between (clamped to the line) and the share of the second.
struct Tap {
    int low;
    int high;
    float share;
    float weight;
};

// The taps of a pixel at `at` on a line of `length` pixels.
void tapsAt(int at, int length, double step, std::vector<Tap>& taps)
{
    taps.clear();
    const auto clamp = [length](int i) { return std::clamp(i, 0, length - 1); };
    taps.push_back({at, at, 0.0f, kWeights[0]});
    for (size_t i = 1; i < kOffsets.size(); ++i) {
        for (const double sign : {1.0, -1.0}) {
            const double position = at + sign * kOffsets[i] * step;
            // floor, not truncation, keeps the share in range left of zero: position -0.4 gives
            // low -1 and share 0.6. The share comes from the unclamped low, and both reads then
            // land on pixel 0, so the weights still add up.
            const double low = std::floor(position);
            taps.push_back({clamp(int(low)), clamp(int(low) + 1), float(position - low), kWeights[i]});
        }
    }
}

inline uchar toByte(float v) { return uchar(std::clamp(std::lround(v), 0L, 255L)); }

// One channel order for both passes: the 32-bit pixel's four bytes.
inline void addPixel(float* sum, QRgb p, float weight)
{
    sum[0] += weight * float(qAlpha(p));
    sum[1] += weight * float(qRed(p));
    sum[2] += weight * float(qGreen(p));
    sum[3] += weight * float(qBlue(p));
}

inline QRgb toPixel(const float* sum, float brightness)
{
    // Alpha is not scaled by brightness and caps the colours: alpha 100, colour 90 and brightness
    // 1.2 give 108, cut to 100.
    const uchar a = toByte(sum[0]);
    // Premultiplied: no colour may exceed its alpha.
    const auto colour = [&](float v) { return std::min(toByte(v * brightness), a); };
    return qRgba(colour(sum[1]), colour(sum[2]), colour(sum[3]), a);
}

void across(QImage& picture, double step)
{
    const int w = picture.width();
    std::vector<QRgb> line(static_cast<size_t>(w));
    std::vector<Tap> taps;
    // Taps depend only on the column, so they are worked out once and reused for every row.
    std::vector<std::vector<Tap>> tapsOf(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        tapsAt(x, w, step, taps);
        tapsOf[size_t(x)] = taps;
    }
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // The row is overwritten from left to right while later pixels still read their left
        // neighbours, so the reads go to a copy.
        std::copy(row, row + w, line.begin());
        for (int x = 0; x < w; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (const Tap& t : tapsOf[size_t(x)]) {
                addPixel(sum, line[size_t(t.low)], t.weight * (1 - t.share));
                if (t.share > 0)
                    addPixel(sum, line[size_t(t.high)], t.weight * t.share);
            }
            row[x] = toPixel(sum, 1.0f);
        }
    }
}

// Adds whole source rows into one line of sums instead of walking down each column, so memory is
// read in row order and the taps are needed once per output row.
void down(QImage& picture, double step, float brightness)
{
    const int w = picture.width();
    const int h = picture.height();
    // Rows already written are still read by the rows below them, so the unblurred picture must
    // stay at hand.
    const QImage source = picture.copy();
    std::vector<float> sums(static_cast<size_t>(w) * 4);
    std::vector<Tap> taps;
    const auto addRow = [&](int y, float weight) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x)
            addPixel(&sums[size_t(x) * 4], row[x], weight);
    };
    for (int y = 0; y < h; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        tapsAt(y, h, step, taps);
        for (const Tap& t : taps) {
            addRow(t.low, t.weight * (1 - t.share));
            if (t.share > 0)
                addRow(t.high, t.weight * t.share);
        }
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x)
            out[x] = toPixel(&sums[size_t(x) * 4], brightness);
    }
}

}  // namespace

QImage shrink(const QImage& part, QSize reduced, int factor)
{
    QImage out(reduced, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    // An empty size returns a null image, and a factor below 1 returns a transparent one before it
    // can be divided by.
    if (reduced.isEmpty() || factor < 1)
        return out;
    const QImage source = part.format() == QImage::Format_ARGB32_Premultiplied
                              ? part
                              : part.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The divisor stays the full block even where the source ends inside it: at factor 4, a block
    // with two of its four columns present and opaque gets alpha 8 * 255 / 16 = 127.5, rounded to
    // 128.
    const float share = 1.0f / float(factor * factor);
    std::vector<float> sums(static_cast<size_t>(reduced.width()) * 4);
    for (int y = 0; y < reduced.height(); ++y) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        const int lastRow = std::min(source.height(), (y + 1) * factor);
        for (int sy = y * factor; sy < lastRow; ++sy) {
            const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
            // Stops at the last output block as well as the source's edge, so sx / factor stays
            // inside sums.
            const int width = std::min(source.width(), reduced.width() * factor);
            for (int sx = 0; sx < width; ++sx)
                addPixel(&sums[size_t(sx / factor) * 4], row[sx], share);
        }
        auto* out_row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < reduced.width(); ++x)
            out_row[x] = toPixel(&sums[size_t(x) * 4], 1.0f);
    }
    return out;
}

void blur(QImage& picture, double step, double brightness)
{
    if (picture.isNull())
        return;
    // Both passes read scan lines as 32-bit pixels and cap colours by alpha, so the format must be
    // settled first.
    if (picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    across(picture, step);
    down(picture, step, float(brightness));
}

}  // namespace FrostBlur
