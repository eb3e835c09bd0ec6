#include "text_line.h"

#include <QFont>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

// One bitmap strike of a CBLC table: its ppem and the height of its lines.
struct Strike {
    int ppem = 0;
    int lineHeight = 0;
};

// The strikes of the font's CBLC table; none for a font without one.
QList<Strike> colorStrikes(const QRawFont& font)
{
    const QByteArray table = font.fontTable("CBLC");
    QList<Strike> strikes;
    if (table.size() < 8)
        return strikes;
    const auto* bytes = reinterpret_cast<const uchar*>(table.constData());
    const quint32 count = qFromBigEndian<quint32>(bytes + 4);
    constexpr qsizetype kRecordSize = 48;
    for (qsizetype i = 0; i < qsizetype(count) && 8 + (i + 1) * kRecordSize <= table.size(); ++i) {
        const uchar* record = bytes + 8 + i * kRecordSize;
        const int ascender = qint8(record[16]);
        const int descender = qint8(record[17]);
        // A positive descender is read as a negative one, as FreeType does.
        strikes.append({record[45], ascender + std::abs(descender)});
    }
    return strikes;
}

// The strike Qt draws from: the smallest at least as large as the pixel size,
// else the largest.
Strike chosenStrike(const QList<Strike>& strikes, double pixelSize)
{
    Strike best = strikes.first();
    for (const Strike& strike : strikes) {
        if (strike.ppem < pixelSize) {
            if (strike.ppem > best.ppem)
                best = strike;
        } else if (best.ppem < pixelSize || strike.ppem < best.ppem) {
            best = strike;
        }
    }
    return best;
}

// An engine that already scales strikes by their ppem lands within this of 1.
constexpr double kScaleTolerance = 0.01;

// The factor that brings the glyphs of `font` to the size its bitmap strike's
// ppem gives, against the line height the engine reports for them; 1 for
// fonts without colour bitmap strikes and for engines that scale them right.
double colorStrikeScale(const QRawFont& font)
{
    const QList<Strike> strikes = colorStrikes(font);
    if (strikes.isEmpty())
        return 1;
    const Strike strike = chosenStrike(strikes, font.pixelSize());
    const double drawnHeight = font.ascent() + font.descent();
    if (strike.ppem <= 0 || strike.lineHeight <= 0 || drawnHeight <= 0)
        return 1;
    const double scale = font.pixelSize() * strike.lineHeight / strike.ppem / drawnHeight;
    return std::abs(scale - 1) < kScaleTolerance ? 1 : scale;
}

struct PlacedGlyph {
    qsizetype run;
    qsizetype index;
    double x;
};

// Where each glyph of `runs` goes, relative to the start of the baseline at
// `baseline`, once every glyph drawn at a scale above 1 has pushed what
// follows it right by what its advance grew; `grown` receives the total.
QList<QList<QPointF>> spreadGlyphs(const QList<QGlyphRun>& runs, const QList<double>& scales, double baseline,
                                   double& grown)
{
    QList<QList<QPointF>> positions;
    QList<QList<QPointF>> advances;
    QList<PlacedGlyph> order;
    for (qsizetype r = 0; r < runs.size(); ++r) {
        positions.append(runs[r].positions());
        advances.append(scales[r] == 1 ? QList<QPointF>{}
                                       : runs[r].rawFont().advancesForGlyphIndexes(runs[r].glyphIndexes()));
        for (qsizetype i = 0; i < positions[r].size(); ++i)
            order.append({r, i, positions[r][i].x()});
    }
    // Runs come by font, not by place on the line.
    std::stable_sort(order.begin(), order.end(), [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.x < b.x; });
    grown = 0;
    for (const PlacedGlyph& glyph : order) {
        positions[glyph.run][glyph.index] += QPointF(grown, -baseline);
        if (scales[glyph.run] != 1)
            grown += advances[glyph.run][glyph.index].x() * (scales[glyph.run] - 1);
    }
    return positions;
}

}  // namespace

TextLine::TextLine(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    const QList<QGlyphRun> runs = line.glyphRuns();
    QList<double> scales;
    for (const QGlyphRun& run : runs)
        scales.append(colorStrikeScale(run.rawFont()));
    double grown = 0;
    const QList<QList<QPointF>> positions = spreadGlyphs(runs, scales, line.y() + line.ascent(), grown);
    for (qsizetype r = 0; r < runs.size(); ++r)
        _addRun(runs[r], positions[r], scales[r]);
    _width = line.horizontalAdvance() + grown;
}

void TextLine::_addRun(QGlyphRun run, const QList<QPointF>& positions, double scale)
{
    if (scale == 1) {
        run.setPositions(positions);
        _pieces.append({run, QPointF(), 1});
        return;
    }
    // A scaled glyph is drawn about its own origin, so each is a piece alone.
    const QList<quint32> indexes = run.glyphIndexes();
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        QGlyphRun single;
        single.setRawFont(run.rawFont());
        single.setGlyphIndexes({indexes[i]});
        single.setPositions({QPointF()});
        _pieces.append({single, positions[i], scale});
    }
}

void TextLine::draw(QPainter& painter, QPointF origin) const
{
    for (const Piece& piece : _pieces) {
        if (piece.scale == 1) {
            painter.drawGlyphRun(origin + piece.at, piece.glyphs);
            continue;
        }
        painter.save();
        painter.translate(origin + piece.at);
        painter.scale(piece.scale, piece.scale);
        painter.drawGlyphRun(QPointF(), piece.glyphs);
        painter.restore();
    }
}
