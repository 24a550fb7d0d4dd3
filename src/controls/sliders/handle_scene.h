#pragma once

#include "controls/sliders/slider_painter.h"

namespace tidewell {

// From one column to another.
struct Columns {
  float Left;
  float Right;

  float Width() const { return Right - Left; }
  float Center() const { return (Left + Right) / 2; }
  Columns Widened(float by) const { return {Left - by, Right + by}; }
  TRectF Between(float top, float bottom) const { return {Left, top, Right, bottom}; }
};

// What the three families of handles are drawn from, and the markings that they have in common.
// Everything is in the control's frame.
struct HandleScene {
  static constexpr int kGrooveLipAlpha = 0x40;

  HandleScene(const VectorPen& pen, const TSliderLook& look, const SliderPose& pose);

  // The handle's colour under this light, or so many levels brighter. Both count for a handle of
  // medium brightness, and less for a darker one.
  LitColor Lit(const Lighting& light) const { return {Color, light.Times(Contrast)}; }
  TRendererColor Shade(float levels) const;

  // How far a press moves an edge of something this large.
  float Squeeze(float size) const;

  void FillRect(const TRectF& rect, TRendererColor color) const;

  // Markings along the pointer's row.
  void Groove(Columns columns, int lipAlpha = kGrooveLipAlpha) const;
  void Engraving(Columns columns, float depth) const;  // keeps the colour of the metal
  void Band(Columns columns, float margin, const ColorRamp& ramp) const;
  void ColorLine(Columns columns) const;
  void InlaidColorLine(Columns bed, Columns line) const;
  // The left edge of a thin upright line in the middle, for a horizontal slider.
  float PointerColumn() const;

  const VectorPen& Pen;
  const TSliderLook& Look;
  const SliderPose& Pose;
  TRectF Box;
  float Line;
  float Thin;
  TRendererColor Color;
  float Contrast;
  float PointerRow;  // the top of a thin line in the middle
};

// Two sloping ends and a band between them (fader_cap.cpp).
void DrawFaderCap(const HandleScene& scene);
// Flat faces that meet in edges (block_handle.cpp).
void DrawBlockHandle(const HandleScene& scene, const std::optional<Capsule>& fill);
// A small knob (round_handle.cpp).
void DrawRoundHandle(const HandleScene& scene);

}  // namespace tidewell
