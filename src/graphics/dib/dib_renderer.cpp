#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <utility>

#include "core/ipp/ipp_table.h"
#include "graphics/dib/dib.h"
#include "graphics/dib/renderer_factory.h"
#include "graphics/dib/round_rect_path.h"
#include "graphics/env/disp_metrics.h"

namespace tidewell {
namespace {

// Takes the real renderer's place when there is none to be had: painters would call through nil.
constinit TVectorRenderer standIn;

// In the gradient table's units, with the three colour channels raised by `lightening` levels.
TChannelValues ChannelsOf(TRendererColor color, float lightening = 0) {
  constexpr float kUnit = kGradientUnit;
  return {(color.Red() + lightening) * kUnit, (color.Green() + lightening) * kUnit,
          (color.Blue() + lightening) * kUnit, color.Alpha() * kUnit};
}

// Fills the entries from `first` up to `end`. The stand-in has no table.
void FillRamp(TGradientEntry* table, int first, int end, const TChannelValues& from,
              const TChannelValues& to, float curve, Flags<RampFlags> flags) {
  if (!table || first >= end) return;
  TChannelValues slope;
  std::ranges::transform(to, from, slope.begin(), std::minus{});
  FillGradientTable({table + first, table + end}, from, slope, curve, flags);
}

}  // namespace

TVectorRenderer& TDIB::GetRenderer() {
  AttachRenderer();
  return *renderer_;
}

void TDIB::AttachRenderer() {
  if (renderer_) return;
  renderer_ = CreateVectorRenderer();
  if (!renderer_) renderer_ = &standIn;

  // The smaller the pixels, the less a coarsely flattened curve shows.
  const float density = MainDispMetrics.TruePPI * 2 / 3.0f;
  if (density > kDesignPPI) renderer_->SetCurveDetail(2 * kDesignPPI / density);
  BindRendererBuffer();
  SyncRendererOrigin();
}

void TDIB::FreeRenderer() {
  if (renderer_) std::exchange(renderer_, nullptr)->Release();
}

void TDIB::BindRendererBuffer() {
  if (!renderer_) return;
  // Only 32-bit pixels: the renderer writes four bytes a pixel, which run-length data and smaller
  // pixels do not have.
  const bool drawable = bitCount_ == 32 && !RectIsEmpty(PixelBounds());
  renderer_->Attach(drawable ? FirstPixel() : nullptr, width_, height_, static_cast<int>(stride_));
  SyncRendererClip();
}

void TDIB::SyncRendererClip() {
  if (!renderer_) return;
  // Within the image: a caller's clip beyond it would otherwise let a renderer that draws wherever
  // its box reaches write outside the pixels.
  const TRect box = DrawableRect().Offset(origin_.X, origin_.Y);
  renderer_->SetClipBox(box.Left, box.Top, box.Right, box.Bottom);
}

void TDIB::SyncRendererOrigin() {
  if (!renderer_) return;
  renderer_->ResetTransform();
  renderer_->Translate(origin_.X, origin_.Y);
}

// Both for a renderer that exists: they only add to the transform of what is being drawn.
void TDIB::ScaleRendererAround(float x, float y, float xFactor, float yFactor, float dx, float dy) {
  TVectorRenderer& renderer = *renderer_;
  renderer.Translate(-(x + origin_.X), -(y + origin_.Y));
  renderer.Scale(xFactor, yFactor);
  renderer.Translate(x + origin_.X + dx, y + origin_.Y + dy);
}

void TDIB::RotateRendererAround(float x, float y, float angle, float dx, float dy) {
  TVectorRenderer& renderer = *renderer_;
  renderer.Translate(-(x + origin_.X), -(y + origin_.Y));
  renderer.Rotate(angle);
  renderer.Translate(x + origin_.X + dx, y + origin_.Y + dy);
}

void TDIB::SetRendererGradient(PaintSlot slot, TRendererColor from, TRendererColor to, float curve,
                               Flags<RampFlags> flags) {
  FillRamp(GetRenderer().GradientTable(slot), 0, kGradientSize, ChannelsOf(from), ChannelsOf(to),
           curve, flags);
}

void TDIB::SetRendererGradient3(PaintSlot slot, TRendererColor from, TRendererColor middle,
                                TRendererColor to, int split, float firstCurve, float secondCurve,
                                Flags<RampFlags> flags) {
  TGradientEntry* table = GetRenderer().GradientTable(slot);
  // A split beyond the table would write entries that it does not have.
  split = std::clamp(split, 0, kGradientSize);
  FillRamp(table, 0, split, ChannelsOf(from), ChannelsOf(middle), firstCurve, flags);
  FillRamp(table, split, kGradientSize, ChannelsOf(middle), ChannelsOf(to), secondCurve, flags);
}

void TDIB::SetRendererGradientAlpha(PaintSlot slot, TRendererColor color, float from, float to,
                                    float curve, Flags<RampFlags> flags) {
  FillRamp(GetRenderer().GradientTable(slot), 0, kGradientSize, ChannelsOf(color, from),
           ChannelsOf(color, to), curve, flags);
}

void TDIB::SetRendererGradientShifted(PaintSlot slot, TRendererColor color, float from, float to,
                                      int start, float curve) {
  TGradientEntry* table = GetRenderer().GradientTable(slot);
  if (!table) return;
  // A start beyond the table would read and write entries that it does not have.
  start = std::clamp(start, 0, kGradientSize - 1);
  FillRamp(table, start, kGradientSize, ChannelsOf(color, from), ChannelsOf(color, to), curve,
           RampFlags::Exponential);
  if (start == 0) return;
  // The entries before the start repeat it, one 64-bit word each.
  static_assert(sizeof(TGradientEntry) == sizeof(std::int64_t));
  const auto& set = IppFunctionTable.ippsSet_64s;
  if (set.Code) {
    set(std::bit_cast<std::int64_t>(table[start]), reinterpret_cast<std::int64_t*>(table), start);
  } else {
    std::fill_n(table, start, table[start]);
  }
}

void TDIB::DrawRendererRing(double centerX, double centerY, double radius, double width) {
  TVectorRenderer& renderer = GetRenderer();
  // A circle of a radius of 0 or less is left out: a negative radius would cut a hole into the
  // disc.
  const auto addCircle = [&](double circleRadius, Winding winding) {
    if (circleRadius > 0)
      renderer.AddEllipse(centerX, centerY, circleRadius, circleRadius, winding);
  };
  renderer.BeginPath();
  addCircle(radius + width, Winding::Clockwise);
  addCircle(radius - kSeamOverlap, Winding::CounterClockwise);
  renderer.Render(RenderMode::FillWithLinePaint);
  renderer.BeginPath();
  addCircle(radius, Winding::Clockwise);
  renderer.Render(RenderMode::Fill);
}

void TDIB::AddRoundRectPath(const TRoundRectPathShape& shape) {
  TraceRoundRect(GetRenderer(), shape);
}

}  // namespace tidewell
