#include "text_glow.h"

#include "gaussian_blur.h"
#include "look_setter.h"
#include "premultiplied.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Everything a glow picture is made from.
struct GlowLook {
    QString text;
    QFont font;
    QRgb color;
    qreal radius;
    qreal spread;
    qreal scale;

    bool operator==(const GlowLook&) const = default;
};

// The few titles' glows of this run, the latest first: the splash makes the
// start menu's ahead of the hand-over, and a menu that comes back finds its
// own. Only touched on the user-interface thread, where pictures are made.
QImage keptGlowImage(const GlowLook& look)
{
    constexpr size_t kKeptLooks = 8;
    static std::vector<std::pair<GlowLook, QImage>> kept;
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& entry) { return entry.first == look; });
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
        return kept.front().second;
    }
    QImage image = TextGlow::glowImage(look.text, look.font, QColor::fromRgba(look.color), look.radius, look.spread,
                                       look.scale);
    if (kept.size() == kKeptLooks)
        kept.pop_back();
    kept.insert(kept.begin(), {look, image});
    return image;
}

}  // namespace

TextGlow::TextGlow(QQuickItem* parent) : PictureItem(parent) {}

void TextGlow::setText(const QString& text) { setLook(*this, _text, text, &TextGlow::textChanged); }
void TextGlow::setFont(const QFont& font) { setLook(*this, _font, font, &TextGlow::fontChanged); }
void TextGlow::setColor(const QColor& color) { setLook(*this, _color, color, &TextGlow::colorChanged); }
void TextGlow::setRadius(qreal radius) { setLook(*this, _radius, std::max<qreal>(0, radius), &TextGlow::radiusChanged); }
void TextGlow::setSpread(qreal spread) { setLook(*this, _spread, std::clamp<qreal>(spread, 0, 1), &TextGlow::spreadChanged); }

QImage TextGlow::makePicture(qreal scale) const
{
    return keptGlowImage({_text, _font, _color.rgba(), _radius, _spread, scale});
}

QImage TextGlow::glowImage(const QString& text, const QFont& font, const QColor& color, qreal radius, qreal spread,
                           qreal scale)
{
    // The halo is soft enough to be made at one pixel per unit and drawn
    // enlarged on denser screens, which keeps it quick at any ratio.
    const qreal work = std::min<qreal>(scale, 1.0);
    const QFontMetricsF metrics(font);
    const QSizeF textSize(metrics.horizontalAdvance(text), metrics.height());
    const QSize size = ((textSize + QSizeF(2 * radius, 2 * radius)) * work).toSize();
    if (text.isEmpty() || size.isEmpty())
        return QImage();

    // The letters' coverage, where the Text above draws them.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(work, work);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QPointF(radius, radius + metrics.ascent()), text);
    }
    // Blurred across, lifted, blurred down and lifted again: the lift after
    // each pass is what gives the halo its body.
    const int w = image.width();
    const int h = image.height();
    const float reachFull = float(std::clamp(1.0 - spread * 0.98, 0.0, 0.98));
    const auto lift = [reachFull](float a) { return std::clamp(a / std::max(reachFull, 1e-3f), 0.0f, 1.0f); };
    const std::vector<float> weights = GaussianBlur::kernel((radius * scale + 1.0) / 3.3333 * work / scale);
    std::vector<float> alpha(size_t(w) * size_t(h));
    std::vector<float> line(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            line[size_t(x)] = float(qAlpha(row[x])) / 255.0f;
        GaussianBlur::blurLine(line, weights);
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * size_t(w) + size_t(x)] = lift(line[size_t(x)]);
    }
    line.resize(size_t(h));
    const QRgb tone = color.rgba();
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
            line[size_t(y)] = alpha[size_t(y) * size_t(w) + size_t(x)];
        GaussianBlur::blurLine(line, weights);
        for (int y = 0; y < h; ++y) {
            reinterpret_cast<QRgb*>(image.scanLine(y))[x] = premultipliedAt(tone, lift(line[size_t(y)]));
        }
    }
    image.setDevicePixelRatio(work);
    return image;
}
