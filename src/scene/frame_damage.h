#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

// Where a frame drew over its backdrop, kept on a grid of small tiles so that
// marking stays cheap however many shapes overlap. A frame painted over the
// one before it only needs the backdrop back where the earlier frame drew:
// everywhere else that frame left the backdrop as it was.
class FrameDamage {
public:
    static constexpr int kTile = 16;  // device pixels a side

    // Starts over for frames of `deviceSize`, with nothing marked.
    void reset(QSize deviceSize);
    QSize deviceSize() const { return _size; }

    // Marks the tiles `rect` (device pixels) touches as drawn this frame.
    void mark(const QRect& rect);

    // Calls `visit(QRect)` for each run of tiles, row by row, drawn in the
    // last frame or marked so far in this one, clipped to the frame.
    template <typename Visit>
    void forEachDirty(Visit&& visit) const
    {
        for (int row = 0; row < _rows; ++row) {
            const std::uint8_t* now = _now.data() + std::ptrdiff_t(row) * _columns;
            const std::uint8_t* last = _last.data() + std::ptrdiff_t(row) * _columns;
            int column = 0;
            while (column < _columns) {
                if (!(now[column] | last[column])) {
                    ++column;
                    continue;
                }
                const int first = column;
                while (column < _columns && (now[column] | last[column]))
                    ++column;
                visit(QRect(first * kTile, row * kTile, (column - first) * kTile, kTile) & QRect(QPoint(), _size));
            }
        }
    }

    // This frame's marks become the last frame's; the new frame has none.
    void endFrame();

private:
    QSize _size;
    int _columns = 0;
    int _rows = 0;
    std::vector<std::uint8_t> _now;
    std::vector<std::uint8_t> _last;
};
