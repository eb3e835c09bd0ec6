#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPointF>

class QFont;
class QPainter;
class QString;

// One line of text laid out left to right for the scene, with colour emoji at
// the size their font's own metrics give.
//
// Qt 6.4 draws a colour bitmap font (Noto Color Emoji, and our cut of it: one
// strike of 109 ppem whose lines are 128 px tall) at the pixel size over the
// strike's line height instead of over its ppem, and keeps that factor in
// steps of 1/64, rounded down: at 15 px the strike comes out at 7/64 instead
// of 15/109, a fifth too small, and at 22 px at 11/64 instead of 22/109. Each
// such glyph is drawn here scaled back up about its own origin (the strike is
// resampled once, at the final size), and what follows it moves right by what
// its advance grew. Other fonts, and engines that already scale strikes by
// their ppem, are drawn exactly as Qt lays them out.
class TextLine {
public:
    TextLine(const QString& text, const QFont& font);

    // The advance of the whole line, emoji at their proper size.
    double width() const { return _width; }

    // Draws the line in the painter's pen with its baseline starting at `origin`.
    void draw(QPainter& painter, QPointF origin) const;

private:
    void _addRun(QGlyphRun run, const QList<QPointF>& positions, double scale);

    // Glyphs placed relative to the baseline's start; a scaled piece holds one
    // glyph at its own origin.
    struct Piece {
        QGlyphRun glyphs;
        QPointF at;
        double scale = 1;
    };

    QList<Piece> _pieces;
    double _width = 0;
};
