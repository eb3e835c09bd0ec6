#pragma once

#include <QRgb>

// `tone` at `coverage` (0 to 1) of its own alpha, premultiplied, as the glow
// pictures store each pixel. Rounded by hand: every level here is positive,
// and a call into the maths library per channel would cost more than the
// rest of a glow picture's pixel.
inline QRgb premultipliedAt(QRgb tone, double coverage)
{
    const double k = coverage * qAlpha(tone) / 255.0;
    const auto level = [k](int c) { return int(c * k + 0.5); };
    return qRgba(level(qRed(tone)), level(qGreen(tone)), level(qBlue(tone)), level(255));
}
