#pragma once

#include <QImage>
#include <QSize>

// The frosted panels' picture made on the CPU, for windows drawn without
// shaders: the same reduction and blur the panels' shaders make on the
// graphics card, step for step, so both look alike within a few levels.
namespace FrostBlur {

// `reduced` pixels, each the mean of the `factor` by `factor` block of
// `part` under it; blocks reaching past the part's right or bottom edge
// count the missing pixels as transparent. `part` is premultiplied ARGB32.
QImage shrink(const QImage& part, QSize reduced, int factor);

// Blurs a shrunk picture in place, across then down, each way with the
// binomial kernel of order 16 whose taps lie `step` pixels apart (sigma: two
// steps), read between pixels linearly and past the edges as the edge pixel.
// Each pass rounds to 8 bits, as the shaders' render targets do; the second
// multiplies the colours by `brightness`.
void blur(QImage& picture, double step, double brightness);

// The blur step, in shrunk pixels, that stands in for a blur of
// `blurRadius` scene pixels (a third of it the sigma) at a shrink by four.
inline double stepFor(double blurRadius) { return blurRadius / 3 / 8; }

}  // namespace FrostBlur
