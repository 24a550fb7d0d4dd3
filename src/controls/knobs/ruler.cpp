/*
 * Lays out evenly spaced ticks, marks the big ones by a negative size and scales the lengths to a
 * shape.
 */
#include "controls/knobs/ruler.h"

#include <algorithm>
#include <cmath>

namespace tidewell {
namespace {

float Taper(float share) {
  constexpr float kShortest = 0.1f;
  return kShortest + std::abs(share) * (1 - kShortest);
}

}  // namespace

std::vector<TRulerTick> MakeRuler(int bigSteps, int smallSteps, Flags<RulerShape> shape) {
  if (bigSteps < 1 && smallSteps < 1) return {};
  const int perBigStep = std::max(smallSteps, 1);
  // Two big steps of four make 8 intervals and 9 ticks, with big ones at 0, 4 and 8.
  const int intervals = perBigStep * std::max(bigSteps, 1);

  std::vector<TRulerTick> ticks(intervals + 1);
  for (int index = 0; TRulerTick & tick : ticks) {
    tick.Position = static_cast<float>(index) / static_cast<float>(intervals);
    tick.Size = bigSteps >= 1 && index % perBigStep == 0 ? -1 : 1;
    // Taper is positive, so the sign that marks a big tick survives.
    if (shape.Has(RulerShape::Growing)) tick.Size *= Taper(tick.Position);
    if (shape.Has(RulerShape::Waisted)) tick.Size *= Taper(2 * tick.Position - 1);
    ++index;
  }
  return ticks;
}

}  // namespace tidewell
