/*
 * Compares a recording with the effects that were played into it, in playing order. cut splits the
 * recording into pieces of sound, and matchPieces walks pieces and effects side by side, asking
 * place where each piece sits in the current effect. What lies between two placed pieces becomes
 * gaps, losses and clicks in that effect's finding, and PiecesReport adds the findings up.
 * Matching is exact, so the references from expectedAtGain must equal the recorded samples bit for
 * bit.
 */
#include "effect_pieces.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::size_t kCutRun = 44;  // 1 ms at 44.1 kHz
constexpr int kClickLevel = 327;     // 1% of full scale
constexpr std::size_t kKey = 32;     // samples that place a piece inside its effect

struct Piece {
    std::size_t begin;
    std::size_t end;
};

// Returns half-open ranges that begin and end on a non-zero sample, so their edges can be tested
// for clicks. Two samples with 43 zeros between them stay one piece of 45, while 44 zeros make two
// pieces of one sample each.
std::vector<Piece> cut(const std::vector<std::int16_t>& r)
{
    std::vector<Piece> pieces;
    std::size_t i = 0;
    while (i < r.size()) {
        while (i < r.size() && r[i] == 0)
            ++i;
        if (i == r.size())
            break;
        const std::size_t begin = i;
        std::size_t zeros = 0;
        std::size_t end = i;
        for (; i < r.size(); ++i) {
            if (r[i] != 0) {
                zeros = 0;
                end = i + 1;
            } else if (++zeros >= kCutRun) {
                break;
            }
        }
        pieces.push_back({begin, end});
    }
    return pieces;
}

// Where in `e`, at or after `from`, the piece's first samples sit; e.size() if nowhere.
std::size_t place(const std::vector<std::int16_t>& r, Piece p, const std::vector<std::int16_t>& e, std::size_t from)
{
    // A piece shorter than the key is compared whole. Samples past the key are not looked at here;
    // matchPieces counts their differences as wrong.
    const std::size_t key = std::min(kKey, p.end - p.begin);
    for (std::size_t o = from; o + key <= e.size(); ++o) {
        if (std::equal(r.begin() + std::ptrdiff_t(p.begin), r.begin() + std::ptrdiff_t(p.begin + key),
                       e.begin() + std::ptrdiff_t(o)))
            return o;
    }
    return e.size();
}

bool allZero(const std::vector<std::int16_t>& e, std::size_t from, std::size_t to)
{
    return std::all_of(e.begin() + std::ptrdiff_t(from), e.begin() + std::ptrdiff_t(to),
                       [](std::int16_t v) { return v == 0; });
}

}  // namespace

std::vector<std::int16_t> expectedAtGain(const std::vector<float>& effect, float gain)
{
    std::vector<std::int16_t> out;
    out.reserve(effect.size());
    for (float v : effect)
        out.push_back(std::int16_t(std::lround((v * gain) * 32767.0f)));
    const auto first = std::find_if(out.begin(), out.end(), [](std::int16_t v) { return v != 0; });
    const auto last = std::find_if(out.rbegin(), out.rend(), [](std::int16_t v) { return v != 0; }).base();
    // For an all-silent effect, first is the end and last the beginning, so the test fails and the
    // result is empty.
    return first < last ? std::vector<std::int16_t>(first, last) : std::vector<std::int16_t>{};
}

PiecesReport matchPieces(const std::vector<std::int16_t>& r, const std::vector<PlayedEffect>& played)
{
    PiecesReport report;
    const std::vector<Piece> pieces = cut(r);
    std::size_t next = 0;
    for (const PlayedEffect& effect : played) {
        const std::vector<std::int16_t>& e = effect.expected;
        EffectFinding f;
        std::size_t pos = 0;
        std::size_t previousEnd = 0;
        const std::size_t entry = next;
        while (next < pieces.size() && pos < e.size()) {
            const Piece p = pieces[next];
            if (!f.found && p.begin > effect.latest)
                break;
            // Returning e.size() stands for no match, which also covers a piece that begins before
            // the effect was asked for.
            const std::size_t o = p.begin < effect.earliest ? e.size() : place(r, p, e, pos);
            if (o == e.size()) {
                if (!f.found) {
                    ++next;  // not ours: a stray piece before the effect
                    continue;
                }
                break;  // the rest of the effect never came
            }
            ++next;
            if (!f.found) {
                f.found = true;
                f.onset = p.begin;
                // The first piece may start inside the effect, and the o samples before it never
                // arrived.
                f.lostSamples += o;
            } else if (!allZero(e, pos, o) || p.begin - previousEnd > o - pos) {
                ++f.gaps;
                f.insertedSamples += (p.begin - previousEnd) - std::min(p.begin - previousEnd, o - pos);
                f.lostSamples += allZero(e, pos, o) ? 0 : o - pos;
                if (std::abs(int(r[previousEnd - 1])) > kClickLevel)
                    ++f.clicks;
                if (std::abs(int(r[p.begin])) > kClickLevel)
                    ++f.clicks;
            }
            const std::size_t n = std::min(p.end - p.begin, e.size() - o);
            for (std::size_t i = 0; i < n; ++i)
                f.wrongSamples += r[p.begin + i] != e[o + i];
            // Sound running on past the end of the effect counts as wrong.
            f.wrongSamples += (p.end - p.begin) - n;
            pos = o + n;
            previousEnd = p.end;
        }
        // An effect with no expected samples is never found and counts as missing.
        if (f.found)
            f.lostSamples += e.size() - pos;
        else
            next = entry;  // never heard: the pieces belong to the effects after it
        report.effects.push_back(f);
    }
    return report;
}

int PiecesReport::gaps() const
{
    int n = 0;
    for (const EffectFinding& f : effects)
        n += f.gaps;
    return n;
}

int PiecesReport::clicks() const
{
    int n = 0;
    for (const EffectFinding& f : effects)
        n += f.clicks;
    return n;
}

// Effects that were not heard at all are left out here and counted by missingEffects.
int PiecesReport::cutEffects() const
{
    return int(std::count_if(effects.begin(), effects.end(),
                             [](const EffectFinding& f) { return f.found && !f.intact(); }));
}

int PiecesReport::missingEffects() const
{
    return int(std::count_if(effects.begin(), effects.end(), [](const EffectFinding& f) { return !f.found; }));
}

double PiecesReport::insertedMs(int rate) const
{
    std::size_t n = 0;
    for (const EffectFinding& f : effects)
        n += f.insertedSamples;
    return 1000.0 * double(n) / rate;
}

double PiecesReport::lostMs(int rate) const
{
    std::size_t n = 0;
    for (const EffectFinding& f : effects)
        n += f.lostSamples;
    return 1000.0 * double(n) / rate;
}
