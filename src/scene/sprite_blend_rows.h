#pragma once

#include <QtGlobal>

#include <cstdint>

// The widest row loops of SpriteBlend, built for processors with AVX2 and
// used only where the running one has it. Each blends what it can of a row
// of `n` pixels, eight at a time, exactly as the narrower loops would, and
// returns how many pixels it did.
namespace SpriteBlendRows {

bool haveAvx2();

// `color` (opaque) over `out` at coverage x `scale` / 256 (scale 0..256).
int maskRowAvx2(std::uint32_t* out, const uchar* coverage, int n, std::uint32_t color, std::uint32_t scale);

// Premultiplied `in` scaled by `scale` (0..255) over `out`.
int overRowAvx2(std::uint32_t* out, const std::uint32_t* in, int n, std::uint32_t scale);

}  // namespace SpriteBlendRows
