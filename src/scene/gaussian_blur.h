#pragma once

#include <QImage>

#include <vector>

// Our own blur for glows, the freeze border and text shadows: a separable
// Gaussian on small premultiplied images. Qt's raster engine has no blur of
// its own outside the graphics-effects framework, and we need one whose sigma
// means exactly a standard deviation in device pixels.
namespace GaussianBlur {

// Normalised weights for offsets -radius..radius, radius = ceil(3 sigma).
// Each weight is the Gaussian integrated over its pixel, so small sigmas keep
// their true width instead of collapsing onto the centre tap.
std::vector<float> kernel(double sigma);

// How far a blur of `sigma` reaches beyond the shape, in pixels.
int reach(double sigma);

// Blurs every channel of a premultiplied ARGB32 image in place. Pixels beyond
// the edges count as transparent, so give the image a margin of reach(sigma).
void blurImage(QImage& image, double sigma);

// Blurs a single row or column of coverage values in place (same edge rule).
void blurLine(std::vector<float>& values, const std::vector<float>& weights);

}  // namespace GaussianBlur
