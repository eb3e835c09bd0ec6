#include "frame_damage.h"

#include <algorithm>

void FrameDamage::reset(QSize deviceSize)
{
    _size = deviceSize;
    _columns = std::max(0, (deviceSize.width() + kTile - 1) / kTile);
    _rows = std::max(0, (deviceSize.height() + kTile - 1) / kTile);
    _now.assign(size_t(_columns) * size_t(_rows), 0);
    _last.assign(_now.size(), 0);
}

void FrameDamage::mark(const QRect& rect)
{
    const QRect area = rect & QRect(QPoint(), _size);
    if (area.isEmpty())
        return;
    const int left = area.left() / kTile, right = area.right() / kTile;
    const int top = area.top() / kTile, bottom = area.bottom() / kTile;
    for (int row = top; row <= bottom; ++row)
        std::fill_n(_now.begin() + std::ptrdiff_t(row) * _columns + left, right - left + 1, std::uint8_t(1));
}

void FrameDamage::endFrame()
{
    _last.swap(_now);
    std::fill(_now.begin(), _now.end(), std::uint8_t(0));
}
