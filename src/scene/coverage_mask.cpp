/*
 * Turns a vector path into an 8-bit coverage mask without a painter. render flattens the
 * transformed path into closed loops of straight edges, sizes the mask from their bounds, and
 * hands both to an Accumulator. That stores, per cell, the change in coverage from the pixel to
 * its left, and a running sum along each row restores the coverage itself. All edges must be added
 * before write runs, since a pixel depends on every edge to its left.
 */
#include "coverage_mask.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Signed area accumulation: each edge adds, to the cells it crosses, how much
// of each cell lies to its right, signed by its direction. A running sum along
// a row then gives the winding-weighted coverage of every pixel.
class Accumulator {
public:
    // Two spare columns per row take what _span writes at or beyond the right border: an edge at x
    // = _w touches cells _w and _w + 1. write does not read them.
    Accumulator(int width, int height) : _w(width), _h(height), _cells(size_t(width + 2) * height, 0.0f) {}

    void line(QPointF from, QPointF to)
    {
        // A horizontal edge spans no height and so adds no area; leaving here also avoids dividing
        // by zero below.
        if (from.y() == to.y())
            return;
        float dir = 1;
        if (from.y() > to.y()) {
            std::swap(from, to);
            dir = -1;
        }
        const double dxdy = (to.x() - from.x()) / (to.y() - from.y());
        const double yEnd = std::min(to.y(), double(_h));
        int row = std::max(0, int(std::floor(from.y())));
        double y = std::max(from.y(), 0.0);
        // Where the edge starts above the mask, x is moved along it to the point where it crosses
        // row 0.
        double x = from.x() + (y - from.y()) * dxdy;
        for (; row < _h && double(row) < yEnd; ++row) {
            const double yNext = std::min(double(row + 1), yEnd);
            const double xNext = x + (yNext - y) * dxdy;
            _span(row, x, xNext, float(yNext - y) * dir);
            x = xNext;
            y = yNext;
        }
    }

    void write(QImage& mask) const
    {
        for (int row = 0; row < _h; ++row) {
            const float* cell = _cells.data() + size_t(row) * (_w + 2);
            uchar* out = mask.scanLine(row);
            float sum = 0;
            for (int x = 0; x < _w; ++x) {
                sum += cell[x];
                // The absolute value makes both winding directions fill alike, and the cap holds
                // doubled coverage at full. Adding 0.5 rounds: a sum of -0.5 becomes 128.
                out[x] = uchar(std::min(std::abs(sum), 1.0f) * 255.0f + 0.5f);
            }
        }
    }

private:
    // One row's piece of an edge, from x0 at its top to x1 at its bottom,
    // `d` high (negative going up).
    void _span(int row, double x0, double x1, float d)
    {
        float* cell = _cells.data() + size_t(row) * (_w + 2);
        const double limit = _w;
        // An edge left of the mask collapses onto column 0 and still counts for the whole row; one
        // right of it lands in the spare columns.
        x0 = std::clamp(x0, 0.0, limit);
        x1 = std::clamp(x1, 0.0, limit);
        if (x0 > x1)
            std::swap(x0, x1);
        const int i0 = int(std::floor(x0));
        const int i1 = int(std::ceil(x1));
        if (i1 <= i0 + 1) {
            // Within one cell: the part right of the edge's mean x.
            const float right = float((x0 + x1) / 2 - i0);
            // From x = 2.2 to 2.6 the mean offset is 0.4, so cell 2 gets 0.6 d and cell 3 gets 0.4
            // d. The running sum is then 0.6 d in column 2 and the full d from column 3 on.
            cell[i0] += d * (1 - right);
            cell[i0 + 1] += d * right;
            return;
        }
        // `s` is the share of the height spent crossing one full column; `first` and `last` are
        // the triangles in the end columns. From x = 0.5 to 2.5, s = 0.5 and both triangles are
        // 0.0625. The cells get 0.0625, 0.4375, 0.4375 and 0.0625 of d, which add up to exactly d.
        const double s = 1 / (x1 - x0);
        const double f0 = x0 - i0;
        const double first = 0.5 * s * (1 - f0) * (1 - f0);
        const double f1 = x1 - i1 + 1;
        const double last = 0.5 * s * f1 * f1;
        cell[i0] += d * float(first);
        if (i1 == i0 + 2) {
            cell[i0 + 1] += d * float(1 - first - last);
        } else {
            const double second = s * (1.5 - f0);
            cell[i0 + 1] += d * float(second - first);
            // Between two fully crossed columns the coverage grows by the same `s` each time.
            for (int i = i0 + 2; i < i1 - 1; ++i)
                cell[i] += d * float(s);
            const double beforeLast = second + (i1 - i0 - 3) * s;
            cell[i1 - 1] += d * float(1 - beforeLast - last);
        }
        cell[i1] += d * float(last);
    }

    int _w;
    int _h;
    std::vector<float> _cells;
};

QPointF cubicAt(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double t)
{
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// Enough straight pieces that none strays a hundredth of a pixel from the
// curve: at a particle's sharp tips a coarser chord adds visible weight.
int piecesFor(QPointF p0, QPointF p1, QPointF p2, QPointF p3)
{
    // The second differences of the control points bound how far the curve bends. A chord strays
    // at most 0.75 * bend / pieces² from it, so bend = 6 gives 24 pieces and under 0.008 px. The
    // points must already be transformed, so that this is measured in mask pixels.
    const QPointF a = p0 - 2 * p1 + p2;
    const QPointF b = p1 - 2 * p2 + p3;
    const double bend = std::max(std::hypot(a.x(), a.y()), std::hypot(b.x(), b.y()));
    return std::clamp(int(std::ceil(std::sqrt(bend * 96))), 1, 128);
}

// The path under the transform as straight edges, closed subpath by subpath.
std::vector<QLineF> edgesOf(const QPainterPath& path, const QTransform& transform)
{
    std::vector<QLineF> edges;
    edges.reserve(size_t(path.elementCount()) * 4);
    QPointF start, at;
    auto closeSubpath = [&] {
        // An open subpath gets a closing edge; without it the row sums would not return to zero
        // and coverage would smear to the right border.
        if (at != start)
            edges.emplace_back(at, start);
        at = start;
    };
    for (int i = 0, n = path.elementCount(); i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p = transform.map(QPointF(e.x, e.y));
        switch (e.type) {
        case QPainterPath::MoveToElement:
            closeSubpath();
            start = at = p;
            break;
        case QPainterPath::LineToElement:
            edges.emplace_back(at, p);
            at = p;
            break;
        case QPainterPath::CurveToElement: {
            // A cubic takes three elements: this one holds the first control point, the next two
            // the second control point and the end.
            const QPointF c2 = transform.map(QPointF(path.elementAt(i + 1)));
            const QPointF end = transform.map(QPointF(path.elementAt(i + 2)));
            const int pieces = piecesFor(at, p, c2, end);
            QPointF from = at;
            for (int k = 1; k <= pieces; ++k) {
                // The last piece uses the end point itself, so rounding leaves no gap before the
                // next edge.
                const QPointF to = k == pieces ? end : cubicAt(at, p, c2, end, double(k) / pieces);
                edges.emplace_back(from, to);
                from = to;
            }
            at = end;
            // Steps over the two data elements already read.
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    closeSubpath();
    return edges;
}

void accumulate(QImage& mask, const std::vector<QLineF>& edges, QPointF shift)
{
    Accumulator area(mask.width(), mask.height());
    for (const QLineF& edge : edges)
        area.line(edge.p1() + shift, edge.p2() + shift);
    area.write(mask);
}

}  // namespace

namespace CoverageMask {

QImage render(const QPainterPath& path, const QTransform& transform, QPoint& topLeft)
{
    const std::vector<QLineF> edges = edgesOf(path, transform);
    if (edges.empty())
        return QImage();
    double left = edges.front().x1(), right = left, top = edges.front().y1(), bottom = top;
    for (const QLineF& edge : edges) {
        left = std::min({left, edge.x1(), edge.x2()});
        right = std::max({right, edge.x1(), edge.x2()});
        top = std::min({top, edge.y1(), edge.y2()});
        bottom = std::max({bottom, edge.y1(), edge.y2()});
    }
    topLeft = QPoint(int(std::floor(left)), int(std::floor(top)));
    // Bounds are rounded outward: left 3.2 and right 7.5 give x = 3 and width 5. The minimum of 1
    // keeps a flat path from asking for an empty image.
    const QSize size(std::max(1, int(std::ceil(right)) - topLeft.x()), std::max(1, int(std::ceil(bottom)) - topLeft.y()));
    // The new image's pixels are uninitialised; write sets each one, so no fill is needed.
    QImage mask(size, QImage::Format_Alpha8);
    // The shift moves the edges into the mask's own coordinates, with its top-left pixel at 0, 0.
    accumulate(mask, edges, -QPointF(topLeft));
    return mask;
}

}  // namespace CoverageMask
