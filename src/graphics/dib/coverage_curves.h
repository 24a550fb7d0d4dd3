#pragma once

#include <array>

#include "graphics/dib/drawing_options.h"

namespace tidewell {

// Entry c of a curve is the alpha, 0..256, of an edge pixel that is covered by c 256ths:
// 256 × (c / 256)^exponent, rounded. The later curves have smaller exponents.
using CoverageTable = std::array<int, kFullAlpha + 1>;

// Fills the four tables; a start-up step, after which they never change.
void BuildCoverageCurves();

const CoverageTable& CoverageCurveTable(CoverageCurve curve);

}  // namespace tidewell
