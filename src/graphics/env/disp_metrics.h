#pragma once

#include "core/base/rounding.h"

namespace tidewell {

inline constexpr int kDesignPPI = 96;  // every size in the toolkit is given for this resolution

// How large things are drawn in one part of the interface. The scale moves in coarse steps, so that
// lines stay on whole pixels; the true scale is the physical display's, for distances that a hand
// travels. Read the fields freely, and change them through the setters.
struct TDispMetrics {
  int PPI = kDesignPPI;  // 96..384
  float Scale = 1;       // PPI / 96: quarters below 2, halves from there on
  float InvScale = 1;
  int TruePPI = kDesignPPI;
  float TrueScale = 1;
  int LineWidth = 1;
  int ThinLineWidth = 1;
  float LineWidthF = 1;
  float ThinLineWidthF = 1;
  float LineScale = 1;
  float HalfLineScale = 1;  // at least 1
  int IntScale = 1;

  void SetPPI(int ppi, int truePPI);
  void SetUniformPPI(int ppi) { SetPPI(ppi, ppi); }
  void SetLineScale(float scale);

  int ScaleRound(float size) const { return RoundDown(size * Scale); }
  float ScaleFloat(float size) const { return size * Scale; }
  float UnscaleFloat(float size) const { return size * InvScale; }
  int TrueScaleRound(float size) const { return RoundDown(size * TrueScale); }
  int TrueScaleRoundEx(float size) const { return TrueScaleRound(size); }
  float TrueScaleFloat(float size) const { return size * TrueScale; }
};

inline constexpr TDispMetrics DefaultDispMetrics;  // of any canvas that was given no other
inline constinit TDispMetrics MainDispMetrics;     // windows and the editor
inline constinit TDispMetrics PopupDispMetrics;
inline constinit TDispMetrics ToolbarDispMetrics;
inline constinit TDispMetrics RoundedDispMetrics;  // always a whole scale

inline constexpr int kScaleLinesFully = 1;  // otherwise lines grow half as fast as the rest
inline constinit int PPIFlags = kScaleLinesFully;

// Pixels that the mouse must travel before a window drag starts.
inline constinit int DragThreshold = 2;

}  // namespace tidewell
