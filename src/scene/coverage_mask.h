#pragma once

#include <QImage>
#include <QPainterPath>
#include <QTransform>

// Small shapes straight into a coverage mask, for the particles' masks: at a
// few dozen pixels a QPainter costs more to set up than the pixels it fills.
namespace CoverageMask {

// Sets each pixel of `mask` (Format_Alpha8) to the share of it that `path`
// under `transform` covers, as an anti-aliased fill would. Subpaths must not overlap one another, except a hole running the
// other way round inside its outline. Curves are followed to within a hundredth
// of a pixel.
void fill(QImage& mask, const QPainterPath& path, const QTransform& transform);

}  // namespace CoverageMask
