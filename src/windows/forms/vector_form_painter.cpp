#include "windows/forms/vector_form_painter.h"

#include <algorithm>
#include <initializer_list>

#include "core/base/color.h"
#include "core/base/rounding.h"
#include "graphics/dib/dib_scopes.h"
#include "platform/gui/layout.h"

namespace tidewell {
namespace {

constexpr TPixelColor kShine{0x0C0C0C};
constexpr int kOutlineShade = 76;  // darker by this many 256ths of the background's luminance

// The highlight's reach in heights of the form, from its middle and from an edge.
constexpr double kReachFromMiddle = 2.0 / 3;
constexpr double kReachFromEdge = kReachFromMiddle + 0.5;
constexpr float kHighlightCurve = -0.5f;

// The form's own hue, made bright.
struct Glow {
  float Lightness;
  float MinSaturation;

  TColor Of(TColor color) const {
    const HlsColor own = ColorToHSL(color);
    return HSLToColor({own.Hue, Lightness, std::max(own.Saturation, MinSaturation)});
  }
};

constexpr Glow kHighlightGlow{0.7f, 0.9f};
constexpr Glow kSweepGlow{0.8f, 0.8f};

double PositionOf(AxisEnd end, int length) {
  return end == AxisEnd::None ? length / 2.0 : end == AxisEnd::High ? length : 0;
}

class FormPainter {
 public:
  FormPainter(TDIB& bitmap, const VectorFormPose& pose)
      : bitmap_(bitmap), pose_(pose), inside_(pose.Rect.Inflated(-pose.Outline, -pose.Outline)) {}

  void Background() {
    const TPixelColor color = SolidPixel(pose_.BackColor);
    bitmap_.FillRectAlpha(inside_, ColorScaleRGBA(color, pose_.Opacity));
  }

  void Shine() {
    const ScopedClip band(bitmap_,
                          {inside_.Left, inside_.Top, inside_.Right, inside_.Top + pose_.Outline});
    if (!band || pose_.ShineDepth == 0) return;
    const ScopedPixelMode adding(bitmap_, TDIBPixelMode::Add);
    const auto width = static_cast<float>(inside_.Width());
    bitmap_.DrawSoftSpot(inside_.Left + width / 2, inside_.Top, width, pose_.ShineDepth / width,
                         kShine, 1, 1);
  }

  // At rest the outline is a plain rectangle, and only the grip needs the renderer.
  void Frame() {
    const TColor back = pose_.BackColor;
    const TColor plain = ColorAddAmount(back, -(kOutlineShade * ColorLuminance(back) / 256));
    // The highlight's bytes blend as they stand with those of the platform colour.
    const TColor activeFrame{pose_.Lights.ActiveFrameColor.Bits};
    const TColor lit = BlendColors(activeFrame, plain, Round(pose_.Highlight * kFullAlpha));
    const bool animating = pose_.Highlight != 0 || pose_.Sweep < 1;

    TVectorRenderer& renderer = bitmap_.GetRenderer();
    renderer.BeginPath();
    if (animating) AddRing();
    AddGrip();
    if (pose_.Highlight != 0) {
      UseHighlight(lit, plain);
    } else {
      renderer.SetFillColor(ToRenderer(plain).Opaque());
    }
    renderer.Render(RenderMode::Fill);

    if (pose_.Sweep < 1) Sweep();
    if (!animating) {
      bitmap_.FrameRect(pose_.Rect, SolidPixel(plain), kFullAlpha, pose_.Outline);
    }
  }

 private:
  struct Corner {
    double X;
    double Y;
  };

  void AddPolygon(std::initializer_list<Corner> corners) {
    TVectorRenderer& renderer = bitmap_.GetRenderer();
    renderer.MoveTo(corners.begin()->X, corners.begin()->Y);
    std::for_each(corners.begin() + 1, corners.end(),
                  [&](Corner to) { renderer.LineTo(to.X, to.Y); });
    renderer.ClosePath();
  }

  // The inner rectangle runs the other way round, which makes it a hole.
  void AddRing() {
    const TRectD out = TRectD::From(pose_.Rect);
    const TRectD in = TRectD::From(inside_);
    AddPolygon({{out.Left, out.Top},
                {out.Right, out.Top},
                {out.Right, out.Bottom},
                {out.Left, out.Bottom}});
    AddPolygon(
        {{in.Left, in.Top}, {in.Left, in.Bottom}, {in.Right, in.Bottom}, {in.Right, in.Top}});
  }

  // It swells by half while it is held.
  void AddGrip() {
    double size = pose_.Grip - pose_.Outline;
    if (size <= 0) return;
    if (pose_.HighlightEdge == SizingEdge::BottomRight) size *= 1 + pose_.Highlight / 2;
    const TRectD in = TRectD::From(inside_);
    AddPolygon({{in.Right, in.Bottom}, {in.Right - size, in.Bottom}, {in.Right, in.Bottom - size}});
  }

  void UseHighlight(TColor lit, TColor plain) {
    const SizingEdge edge = pose_.HighlightEdge;
    const int width = pose_.Rect.Width();
    const int height = pose_.Rect.Height();
    const double reach = edge == SizingEdge::None ? kReachFromMiddle : kReachFromEdge;
    bitmap_.GetRenderer().SetEllipticGradient(PositionOf(Across(edge), width),
                                              PositionOf(Down(edge), height), height * reach, 0,
                                              static_cast<double>(width) / height, PaintSlot::Fill);
    bitmap_.SetRendererGradient(PaintSlot::Fill, ToRenderer(lit).Opaque(),
                                ToRenderer(plain).Opaque(), kHighlightCurve,
                                {RampFlags::EaseInOut, RampFlags::Exponential});
  }

  // A band of light crosses the path from the top left to the bottom right, and weakens as it goes.
  void Sweep() {
    const double start = 2 * pose_.Sweep - 1;
    const int width = pose_.Rect.Width();
    const int height = pose_.Rect.Height();
    const TRendererColor light = ColorScaleRGB(ToRenderer(pose_.Lights.SweepColor),
                                               Round((1 - pose_.Sweep / 2) * kFullAlpha));
    TVectorRenderer& renderer = bitmap_.GetRenderer();
    renderer.SetLinearGradient(start * width, start * height, (start + 1) * width,
                               (start + 1) * height, PaintSlot::Fill);
    bitmap_.SetRendererGradient3(PaintSlot::Fill, light.WithAlpha(0), light.Opaque(),
                                 light.WithAlpha(0), kGradientSize / 2, 0, 0, RampFlags::EaseInOut);
    renderer.Render(RenderMode::Fill);
  }

  TDIB& bitmap_;
  const VectorFormPose& pose_;
  TRect inside_;  // the outline
};

}  // namespace

VectorFormLights LightsOf(TColor color) {
  return {SolidPixel(kHighlightGlow.Of(color)), kSweepGlow.Of(color).Opaque()};
}

void PaintVectorForm(TDIB& bitmap, const VectorFormPose& pose) {
  if (RectIsEmpty(pose.Rect)) return;
  FormPainter painter(bitmap, pose);
  painter.Background();
  if (pose.Outline == 0) return;
  painter.Shine();

  // Most repaints touch neither the outline nor the grip. One that touches the grip only lies
  // inside the outline, yet the frame must come: the background has just covered the grip.
  const int reach = std::max(pose.Grip, pose.Outline);
  const TRect clear = ShrunkBy(pose.Rect, {pose.Outline, pose.Outline, reach, reach});
  if (!RectContainsRect(clear, bitmap.GetClipRect())) painter.Frame();
}

}  // namespace tidewell
