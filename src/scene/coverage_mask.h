#pragma once

#include <QImage>
#include <QPainterPath>
#include <QTransform>

// Small shapes straight into a coverage mask, for the particles' masks: at a
// few dozen pixels a QPainter costs more to set up than the pixels it fills.
namespace CoverageMask {

// The coverage of `path` under `transform` (Format_Alpha8) in a mask just
// big enough to hold it; `topLeft` gets the position of its top-left pixel.
// Each pixel holds the exact share of it the shape covers, as an anti-aliased
// fill gives it. Subpaths must not overlap one another, except a hole running
// the other way round inside its outline. Curves are followed to within a
// hundredth of a pixel. A null image for an empty path.
QImage render(const QPainterPath& path, const QTransform& transform, QPoint& topLeft);

}  // namespace CoverageMask
