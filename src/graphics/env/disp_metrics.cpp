/*
 * Derives the drawing sizes of a display context from its resolution, and the line widths from the
 * rounded scale.
 */
#include "graphics/env/disp_metrics.h"

#include <algorithm>

namespace tidewell {
namespace {

constexpr int kMaxPPI = 384;
constexpr double kThinLineShare = 0.55;
constexpr float kDragDistance = 2;

}  // namespace

void TDispMetrics::SetPPI(int ppi, int truePPI) {
  const float exactScale = static_cast<float>(std::clamp(ppi, kDesignPPI, kMaxPPI)) / kDesignPPI;
  const float step = exactScale < 2 ? 0.25f : 0.5f;
  // For example, 110 PPI is a scale of 1.146, which the 0.25 step turns into 1.25, so PPI becomes
  // 120.
  Scale = static_cast<float>(Round(exactScale / step)) * step;
  PPI = Round(Scale * kDesignPPI);
  InvScale = 1 / Scale;
  TruePPI = truePPI;
  TrueScale = static_cast<float>(truePPI) / kDesignPPI;
  SetLineScale(PPIFlags & kScaleLinesFully ? Scale : std::max(Scale / 2, 1.0f));
  IntScale = RoundDown(Scale);
  // One global serves all contexts, so the last call for any of them decides.
  DragThreshold = TrueScaleRound(kDragDistance);
}

void TDispMetrics::SetLineScale(float scale) {
  LineWidth = RoundDown(scale);
  ThinLineWidth = std::max(RoundDown(scale * kThinLineShare), 1);
  LineWidthF = static_cast<float>(LineWidth);
  ThinLineWidthF = static_cast<float>(ThinLineWidth);
  LineScale = scale;
  HalfLineScale = std::max(scale / 2, 1.0f);
}

}  // namespace tidewell
