/*
 * Computes the coverage curves once, for look-up by edge-drawing code.
 */
#include "graphics/dib/coverage_curves.h"

#include <cmath>
#include <cstddef>

#include "core/base/rounding.h"

namespace tidewell {
namespace {

// Linear, firm, heavy and heaviest.
constexpr std::array kExponents{1.0, 0.8333333333333334, 0.6666666666666666, 0.5};

// All zeros until BuildCoverageCurves has run.
std::array<CoverageTable, kExponents.size()> curves;

}  // namespace

void BuildCoverageCurves() {
  for (std::size_t curve = 0; curve < kExponents.size(); ++curve) {
    for (int coverage = 0; coverage <= kFullAlpha; ++coverage) {
      const double share = static_cast<double>(coverage) / kFullAlpha;
      // Coverage 64 is a share of 0.25: exponent 1 gives 64, exponent 0.5 gives 128. The ends stay
      // 0 and 256 on each curve.
      curves[curve][coverage] = Round(kFullAlpha * std::pow(share, kExponents[curve]));
    }
  }
}

const CoverageTable& CoverageCurveTable(CoverageCurve curve) {
  return curves[static_cast<std::size_t>(curve)];
}

}  // namespace tidewell
