/*
 * Shared tools for the painter tests: a fixture that renders its GameState into an image, a
 * matching render of the backdrop alone, and pixel checks that compare the two. A test changes the
 * fixture's state, calls render and renderBackdrop with the same size, and passes both images to
 * differsAt or sameAt. The checks rest on one distance between colours and report the position and
 * values when they fail.
 */
#pragma once

#include "game_painter.h"
#include "game_state.h"
#include "support/qt_printers.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Reaches the painter's private layers so one layer can be probed alone.
struct GamePainterTestAccess {
    static Argb darker(Argb color) { return GamePainter::_getDarkerColor(color); }
    static void background(GamePainter& painter, QPainter& canvas, QSizeF size)
    {
        // _beginFrame has to run first, and the background is skipped when it returns false.
        if (painter._beginFrame(canvas, size))
            painter._drawBackground(canvas, size, false);
    }
};

inline std::string hex(QRgb c)
{
    // Needs 11 characters: "0x", eight digits in the order alpha, red, green, blue, and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", c);
    return text;
}

// The largest gap in a single channel, not a sum: 0xFF102030 against 0xFF132A30 gives 10, from
// green.
inline int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

inline ::testing::AssertionResult pixelNear(const QImage& image, QPoint at, QRgb expected, int tolerance)
{
    // QImage::pixel undoes the premultiplication, so pass the expected colour as plain ARGB. The
    // point must lie inside the image.
    const QRgb actual = image.pixel(at);
    if (channelDistance(actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << at.x() << ", " << at.y() << ") is " << hex(actual)
                                         << ", expected " << hex(expected) << " within " << tolerance;
}

// A visible difference between two renders at one point (more than `levels`).
inline ::testing::AssertionResult differsAt(const QImage& image, const QImage& reference, QPoint at, int levels = 12)
{
    // Strictly more than the limit passes here, while sameAt accepts its limit. With the defaults,
    // differences of 3 to 12 satisfy neither check.
    const int d = channelDistance(image.pixel(at), reference.pixel(at));
    if (d > levels)
        return ::testing::AssertionSuccess() << "differs by " << d;
    return ::testing::AssertionFailure() << "pixel (" << at.x() << ", " << at.y() << ") is " << hex(image.pixel(at))
                                         << ", background " << hex(reference.pixel(at)) << ": only " << d
                                         << " levels apart";
}

inline ::testing::AssertionResult sameAt(const QImage& image, const QImage& reference, QPoint at, int levels = 2)
{
    const int d = channelDistance(image.pixel(at), reference.pixel(at));
    if (d <= levels)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << at.x() << ", " << at.y() << ") is " << hex(image.pixel(at))
                                         << ", background " << hex(reference.pixel(at)) << ": " << d
                                         << " levels apart, something is drawn there";
}

// A model with an empty world and no clouds, ready for one thing at a time.
class PainterTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so changes to the state do not carry over.
    PainterTest()
    {
        state.clouds.clear();
        state.isPlaying = false;
    }

    // The size is in scene units and the image grows with the scale. A new painter per call means
    // that no cache outlives a render.
    QImage render(QSize size, bool caching = true, double scale = 1)
    {
        QImage image(int(size.width() * scale), int(size.height() * scale), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        GamePainter painter(state);
        painter.setCachingEnabled(caching);
        QPainter canvas(&image);
        canvas.scale(scale, scale);
        painter.paint(canvas, QSizeF(size));
        return image;
    }

    // The same frame with nothing but the backdrop.
    QImage renderBackdrop(QSize size, bool caching = true)
    {
        // Uses a model of its own and leaves the test's state alone. Only the freeze timer is
        // carried over, so its effect on the backdrop appears in both images. There is no scale
        // here, so compare it with renders at scale 1.
        GameState empty(nullptr);
        empty.clouds.clear();
        empty.freezeTimer = state.freezeTimer;
        GamePainter painter(empty);
        painter.setCachingEnabled(caching);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter canvas(&image);
        painter.paint(canvas, QSizeF(size));
        return image;
    }

    GameState state{nullptr};
};
