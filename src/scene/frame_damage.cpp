/*
 * Records on a grid of tiles where each frame drew, and keeps the grids of two images for later
 * frames to read. A frame runs begin, mark, then end, which moves its marks into the image's
 * entry. A changed size empties both entries, so a kept grid always fits the current rows and
 * columns.
 */
#include "frame_damage.h"

#include <algorithm>

bool FrameDamage::begin(const Look& look, QSize deviceSize)
{
    if (deviceSize != _size) {
        _size = deviceSize;
        // Rounds up so that a partial tile counts: 100 pixels need 7 columns.
        _columns = std::max(0, (deviceSize.width() + kTile - 1) / kTile);
        _rows = std::max(0, (deviceSize.height() + kTile - 1) / kTile);
        _now.assign(size_t(_columns) * size_t(_rows), 0);
        forget();
    }
    ++_frames;
    _current = -1;
    for (int i = 0; i < 2; ++i)
        if (_kept[i].look.image >= 0 && _kept[i].look == look)
            _current = i;
    return _current >= 0;
}

void FrameDamage::mark(const QRect& rect)
{
    const QRect area = rect & QRect(QPoint(), _size);
    if (area.isEmpty())
        return;
    // right() is inclusive: x 10 with width 10 ends at 19, marking columns 0 and 1.
    const int left = area.left() / kTile, right = area.right() / kTile;
    const int top = area.top() / kTile, bottom = area.bottom() / kTile;
    for (int row = top; row <= bottom; ++row)
        std::fill_n(_now.begin() + std::ptrdiff_t(row) * _columns + left, right - left + 1, std::uint8_t(1));
}

void FrameDamage::end(const Look& look, bool trusted)
{
    // The image's own entry, else the one painted longest ago.
    Kept* entry = nullptr;
    for (Kept& kept : _kept)
        if (kept.look.image == look.image)
            entry = &kept;
    if (!entry)
        entry = _kept[0].painted <= _kept[1].painted ? &_kept[0] : &_kept[1];
    if (trusted) {
        entry->look = look;
        entry->painted = _frames;
        entry->drawn.swap(_now);
        // A forgotten entry hands back an empty vector, while mark needs the full grid.
        _now.resize(entry->drawn.size());
    } else if (entry->look.image == look.image) {
        entry->look.image = -1;
    }
    std::fill(_now.begin(), _now.end(), std::uint8_t(0));
    _current = -1;
}

void FrameDamage::forget()
{
    for (Kept& kept : _kept) {
        kept.look.image = -1;
        kept.drawn.clear();
        kept.painted = 0;
    }
    _current = -1;
}
