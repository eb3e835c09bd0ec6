#pragma once

#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QTransform>

#include <cstdint>
#include <vector>

// Where frames drew over their backdrop, kept on a grid of small tiles so
// that marking stays cheap however many shapes overlap. A frame painted over
// the one an image holds only needs the backdrop back where that frame drew:
// everywhere else it left the backdrop as it was. What was drawn is kept for
// the last two images painted, so a caller that paints two images in turn
// (one shown while the other is painted) is served as well as one that
// paints the same image every time.
class FrameDamage {
public:
    static constexpr int kTile = 16;  // device pixels a side

    // What decides a frame's backdrop and where its pixels go: the image
    // painted into (by QImage serial number), the device transform, the
    // play area and the freeze.
    struct Look {
        qint64 image = -1;
        QTransform base;
        QSizeF size;
        bool frozen = false;
        bool operator==(const Look&) const = default;
    };

    // Starts a frame of `deviceSize` with nothing marked; true when the image
    // holds the last frame painted into it with the same look, whose marks
    // forEachDirty then includes.
    bool begin(const Look& look, QSize deviceSize);

    // Marks the tiles `rect` (device pixels) touches as drawn this frame.
    void mark(const QRect& rect);

    // Calls `visit(QRect)` for each run of tiles, row by row, marked so far
    // in this frame or drawn by the frame the image holds, clipped to the frame.
    template <typename Visit>
    void forEachDirty(Visit&& visit) const
    {
        static const std::vector<std::uint8_t> none;
        const std::vector<std::uint8_t>& held = _current >= 0 ? _kept[size_t(_current)].drawn : none;
        for (int row = 0; row < _rows; ++row) {
            const std::uint8_t* now = _now.data() + std::ptrdiff_t(row) * _columns;
            const std::uint8_t* last = held.empty() ? now : held.data() + std::ptrdiff_t(row) * _columns;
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

    // Keeps this frame's marks for its image when `trusted` (the whole image
    // was painted), or forgets the image; the next frame starts unmarked.
    void end(const Look& look, bool trusted);

    // Forgets every image.
    void forget();

private:
    struct Kept {
        Look look;
        std::vector<std::uint8_t> drawn;
        std::uint64_t painted = 0;  // when, in frames
    };

    QSize _size;
    int _columns = 0;
    int _rows = 0;
    std::vector<std::uint8_t> _now;
    Kept _kept[2];
    int _current = -1;  // the entry of _kept the frame is painted over
    std::uint64_t _frames = 0;
};
