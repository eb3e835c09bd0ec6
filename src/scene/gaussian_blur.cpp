/*
 * Blurs images and single lines by weighted sums over neighbouring pixels. kernel() turns a sigma
 * into weights, and blurImage() applies them along the rows and then along the columns, which
 * gives the two-dimensional blur for two short sums per pixel. The values stay in floats between
 * the passes and are rounded once, when the pixels are written back.
 */
#include "gaussian_blur.h"

#include <algorithm>
#include <cmath>

namespace GaussianBlur {

int reach(double sigma)
{
    // For example, 2.5 gives 8 pixels. What lies beyond three sigma is under 0.3 percent of the
    // curve.
    return sigma <= 0 ? 0 : int(std::ceil(3.0 * sigma));
}

std::vector<float> kernel(double sigma)
{
    const int radius = reach(sigma);
    std::vector<float> weights(size_t(2 * radius + 1), 0.0f);
    // Also keeps a sigma of zero or less from reaching the division below; the single weight of 1
    // leaves values as they are.
    if (radius == 0) {
        weights[0] = 1.0f;
        return weights;
    }
    const double scale = 1.0 / (std::sqrt(2.0) * sigma);
    double total = 0;
    for (int i = -radius; i <= radius; ++i) {
        // The share of the Gaussian between the pixel's two edges, as half a difference of erf.
        // For sigma 1 the centre weight comes to about 0.383.
        const double w = 0.5 * (std::erf((i + 0.5) * scale) - std::erf((i - 0.5) * scale));
        weights[size_t(i + radius)] = float(w);
        total += w;
    }
    // The cut tails leave the sum just under 1, which would dim the result slightly.
    for (float& w : weights)
        w = float(w / total);
    return weights;
}

void blurLine(std::vector<float>& values, const std::vector<float>& weights)
{
    const int radius = int(weights.size() / 2);
    const int n = int(values.size());
    std::vector<float> out(values.size(), 0.0f);
    for (int i = 0; i < n; ++i) {
        float sum = 0;
        // Clips the window to the line. With 5 values, radius 3 and i = 1, k runs from -1 to 3, so
        // neighbours off the end add nothing.
        const int lo = std::max(-radius, -i);
        const int hi = std::min(radius, n - 1 - i);
        for (int k = lo; k <= hi; ++k)
            sum += values[size_t(i + k)] * weights[size_t(k + radius)];
        out[size_t(i)] = sum;
    }
    values.swap(out);
}

namespace {

// One pass along rows (step 1) or columns (step = stride) over four float planes.
void pass(std::vector<float>& plane, int width, int height, bool horizontal, const std::vector<float>& weights)
{
    const int radius = int(weights.size() / 2);
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    // Floats between neighbours on a line: with a width of 10, that is 4 along a row and 40 down a
    // column.
    const int step = horizontal ? 4 : 4 * width;
    const int lineStep = horizontal ? 4 * width : 4;
    std::vector<float> line(size_t(length) * 4);
    for (int l = 0; l < lines; ++l) {
        float* base = plane.data() + size_t(l) * size_t(lineStep);
        // The sums read from this copy, because the plane is overwritten as the pass goes along.
        for (int i = 0; i < length; ++i)
            for (int c = 0; c < 4; ++c)
                line[size_t(i) * 4 + size_t(c)] = base[size_t(i) * size_t(step) + size_t(c)];
        for (int i = 0; i < length; ++i) {
            float acc[4] = {0, 0, 0, 0};
            const int lo = std::max(-radius, -i);
            const int hi = std::min(radius, length - 1 - i);
            for (int k = lo; k <= hi; ++k) {
                const float w = weights[size_t(k + radius)];
                const float* src = &line[size_t(i + k) * 4];
                acc[0] += src[0] * w;
                acc[1] += src[1] * w;
                acc[2] += src[2] * w;
                acc[3] += src[3] * w;
            }
            for (int c = 0; c < 4; ++c)
                base[size_t(i) * size_t(step) + size_t(c)] = acc[c];
        }
    }
}

}  // namespace

void blurImage(QImage& image, double sigma)
{
    if (sigma <= 0 || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width();
    const int h = image.height();
    std::vector<float> plane(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        float* out = plane.data() + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            out[4 * x + 0] = float(qAlpha(row[x]));
            out[4 * x + 1] = float(qRed(row[x]));
            out[4 * x + 2] = float(qGreen(row[x]));
            out[4 * x + 3] = float(qBlue(row[x]));
        }
    }
    const std::vector<float> weights = kernel(sigma);
    pass(plane, w, h, true, weights);
    pass(plane, w, h, false, weights);
    for (int y = 0; y < h; ++y) {
        // scanLine() detaches the pixels first if another QImage shares them, so that copy stays
        // unblurred.
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const float* in = plane.data() + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            const int a = std::clamp(int(std::lround(in[4 * x + 0])), 0, 255);
            // Premultiplied channels must never exceed alpha.
            const int r = std::clamp(int(std::lround(in[4 * x + 1])), 0, a);
            const int g = std::clamp(int(std::lround(in[4 * x + 2])), 0, a);
            const int b = std::clamp(int(std::lround(in[4 * x + 3])), 0, a);
            row[x] = qRgba(r, g, b, a);
        }
    }
}

}  // namespace GaussianBlur
