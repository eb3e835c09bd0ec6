#include "sprite_blend.h"

#include <algorithm>
#include <cstdint>

namespace {

// x * a / 255 for the four 8-bit channels of x at once, rounded.
inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

}  // namespace

namespace SpriteBlend {

bool canBlendInto(const QImage& frame)
{
    return frame.format() == QImage::Format_ARGB32_Premultiplied || frame.format() == QImage::Format_RGB32;
}

void blendMask(QImage& frame, const QRect& clip, QPoint topLeft, const QImage& mask, QRgb color, int alpha)
{
    if (alpha <= 0 || mask.isNull())
        return;
    const QRect area = QRect(topLeft, mask.size()) & clip & frame.rect();
    if (area.isEmpty())
        return;
    const std::uint32_t opaque = color | 0xff000000u;
    const std::uint32_t scale = std::uint32_t(std::min(alpha, 256));
    const int stride = int(frame.bytesPerLine() / 4);
    std::uint32_t* rows = reinterpret_cast<std::uint32_t*>(frame.bits());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* coverage = mask.constScanLine(y - topLeft.y()) + (area.left() - topLeft.x());
        std::uint32_t* out = rows + std::ptrdiff_t(y) * stride + area.left();
        for (int i = 0, n = area.width(); i < n; ++i) {
            const std::uint32_t a = (coverage[i] * scale) >> 8;
            if (a == 0)
                continue;
            out[i] = a == 255 ? opaque : byteMul(opaque, a) + byteMul(out[i], 255 - a);
        }
    }
}

}  // namespace SpriteBlend
