/*
 * Keeps the options, colours and ruler that vector-drawn wheels have in common. BuildRuler()
 * replaces the ticks and calls RulerChanged(), which turns them into pause steps if the options
 * ask for it. Loading, resizing, new options and new pause steps lead to the LayoutChanged() hook,
 * and a notice from the parent leads through UpdateAutoColors() to FollowBackColor().
 */
#include "controls/knobs/base_vector_wheel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <utility>

#include "core/base/color.h"
#include "platform/gui/system_colors.h"

namespace tidewell {
namespace {

constexpr int kAutoRailShade = 8;

std::minstd_rand& Generator() {
  // Seeded at the first use, not at start-up; later calls carry on the one sequence, which all
  // wheels share.
  static constinit std::optional<std::minstd_rand> generator;
  return generator ? *generator : generator.emplace(GetTickCount());
}

}  // namespace

void TBaseVectorWheel::WndProc(TMessage& message) {
  // Comes first, so that the base class handles the notice with the new rail colour in place.
  if (message.Msg == CM_PARENTCOLORCHANGED) UpdateAutoColors();
  TCustomWheel::WndProc(message);
}

void TBaseVectorWheel::Loaded() {
  const Weak alive(this);
  TCustomWheel::Loaded();
  if (!alive) return;
  // Built once loading is over, because the pause steps depend on the range and the options as
  // well as on the two counts.
  BuildRuler(rulerBigSteps_, rulerSmallSteps_);
  if (alive) LayoutChanged();
}

void TBaseVectorWheel::Resize() {
  const Weak alive(this);
  TCustomWheel::Resize();
  if (alive) LayoutChanged();
}

void TBaseVectorWheel::SetVectorOptions(TVectorWheelOptions options) {
  vectorOptions_ = options;
  LayoutChanged();
  Invalidate();
}

void TBaseVectorWheel::SetRailColor(TColor color) {
  railColor_ = color;
  Invalidate();
}

void TBaseVectorWheel::SetRailRingColor(TColor color) {
  railRingColor_ = color;
  Invalidate();
}

void TBaseVectorWheel::UpdateAutoColors() {
  if (Parent()) FollowBackColor(ColorToRGB(GetParentBackColor(*this)));
}

void TBaseVectorWheel::FollowBackColor(TColor backColor) {
  if (!vectorOptions_.Has(vwAutoRailColor)) return;
  // The virtual setter lets an override take part in automatic changes too.
  SetRailColor(ColorShiftByLuminance(backColor, -kAutoRailShade));
}

void TBaseVectorWheel::SetRulerBigSteps(int steps) {
  rulerBigSteps_ = steps;
  BuildRuler(rulerBigSteps_, rulerSmallSteps_);
}

void TBaseVectorWheel::SetRulerSmallSteps(int steps) {
  rulerSmallSteps_ = steps;
  BuildRuler(rulerBigSteps_, rulerSmallSteps_);
}

void TBaseVectorWheel::BuildRuler(int bigSteps, int smallSteps, Flags<RulerShape> shape) {
  ticks_ = MakeRuler(bigSteps, smallSteps, shape);
  RulerChanged();
}

void TBaseVectorWheel::RulerChanged() {
  // Without either option the ticks keep their exact fractions, and the pause steps stay as they
  // were.
  if (Options().HasAny({wwRulerPauses, wwRulerPauses_Small})) {
    AddRulerPauses(Options().Has(wwRulerPauses_Small));
  }
  Invalidate();
}

// Each tick moves onto its value, so that the pointer rests exactly on it. Ticks closer together
// than the values repeat a step, and the drag then rests there once for each.
void TBaseVectorWheel::AddRulerPauses(bool smallTicksToo) {
  const bool endless = Options().Has(wwEndless);
  // An endless wheel has one more step, from its last value back to the first: a range of 10 spans
  // 11.
  const auto span = static_cast<double>(Range() + endless);
  std::vector<int> steps;
  for (TRulerTick& tick : ticks_) {
    if (!(tick.IsBig() || smallTicksToo)) continue;
    // On a range of 100, a tick at 0.125 falls on 12.5, which llrint() rounds to the even 12; with
    // a Min of 0 the pause step is 12.
    const std::int64_t offset = std::llrint(tick.Position * span);
    tick.Position = static_cast<float>(static_cast<double>(offset) * PositionScale());
    // The two ends of an ordinary wheel are no pause steps. An endless one can pause at offset 0,
    // but a tick at its far end, at Range() + 1, is the same place again and is left out.
    if ((offset > 0 || (endless && offset == 0)) && offset < Range()) {
      steps.push_back(static_cast<int>(Min() + offset));
    }
  }
  SetPauseSteps(std::move(steps));
}

void TBaseVectorWheel::SetPauseSteps(std::vector<int> steps) {
  TCustomWheel::SetPauseSteps(std::move(steps));
  LayoutChanged();
}

float TBaseVectorWheel::FillAnchor() const {
  if (Options().Has(wwCentered)) return 0.5f;
  return Options().Has(wwRight) ? 1 : 0;
}

int TBaseVectorWheel::RandomBelow(int count) {
  // The distribution includes its upper bound, hence count - 1. A count of 0 or less answers 0
  // instead of forming an invalid range.
  return std::uniform_int_distribution(0, std::max(count - 1, 0))(Generator());
}

float TBaseVectorWheel::RandomShare() {
  return std::uniform_real_distribution<float>()(Generator());
}

void TBaseVectorWheel::RandomizeFill(TColor& color, TColor& pressedColor) {
  color = HSLToColor(
      {.Hue = RandomShare(), .Lightness = 0.5f + 0.3f * RandomShare(), .Saturation = 0.9f});
  pressedColor = ColorAddAmount(color, 64);
}

}  // namespace tidewell
