#pragma once

#include <QRgb>

#include <cmath>

// `tone` at `coverage` (0 to 1) of its own alpha, premultiplied, as the glow
// pictures store each pixel.
inline QRgb premultipliedAt(QRgb tone, double coverage)
{
    const double k = coverage * qAlpha(tone) / 255.0;
    const auto level = [k](int c) { return int(std::lround(c * k)); };
    return qRgba(level(qRed(tone)), level(qGreen(tone)), level(qBlue(tone)), int(std::lround(255 * k)));
}
