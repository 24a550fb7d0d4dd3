/*
 * Collects path commands and paint state, then fills or strokes the path with anti-aliasing into a
 * pixel buffer that the caller provides. Path points are kept untransformed; a render flattens
 * them, lets the stroker build an outline if a line is wanted, and maps the result to pixels only
 * as it enters the rasterizer. The rasterizer then hands rows of coverage to a span painter, which
 * writes the pixels. Paints, clip, transform and line settings persist between draws, while an
 * edge band serves a single stroke.
 */
#include "platform/primitives/renderer/path_renderer.h"

#include <new>
#include <optional>
#include <utility>

#include "core/base/rect.h"
#include "platform/primitives/renderer/paint.h"
#include "platform/primitives/renderer/rasterizer.h"
#include "platform/primitives/renderer/stroker.h"
#include "platform/primitives/renderer/vector_path.h"

namespace tidewell {
namespace {

// The curve hint is held to these: coarser curves would show their corners, and finer ones would
// only cost time.
constexpr double kCoarsestDetail = 0.25;
constexpr double kFinestDetail = 16;

// How far inside the path. Most bands reach only far enough to hide a seam.
constexpr double kDeepestUnmaskedBand = 1;

// Rendering leaves the path in place, so it can be drawn again in another mode until BeginPath or
// a ready-made shape replaces it. The scratch buffers are members to be reused, so calls on one
// instance must not overlap.
class PathRenderer final : public TVectorRenderer {
 public:
  void Release() override { delete this; }
  void Attach(void* pixels, int width, int height, int stride) override {
    pixels_ = static_cast<std::uint8_t*>(pixels);
    stride_ = stride;
    // Attaching also drops any earlier clip box. Null pixels leave the clip empty, which makes
    // Fill return before it computes an address.
    clip_ = bounds_ = pixels ? TRect{0, 0, width, height} : TRect{};
  }
  void SetClipBox(int left, int top, int right, int bottom) override {
    // Each box replaces the last one instead of narrowing it. On a 100 by 50 surface, {-5, 10,
    // 200, 60} becomes {0, 10, 100, 50}.
    clip_ = Intersection({left, top, right, bottom}, bounds_);
  }

  void SetBlendMode(BlendMode mode) override { blendMode_ = mode; }
  void SetFillColor(TRendererColor color) override { SetColor(fillPaint_, color); }
  void SetLineColor(TRendererColor color) override { SetColor(linePaint_, color); }
  void ClearFillPaint() override { fillPaint_.Style = VectorPaint::Kind::None; }
  void ClearLinePaint() override { linePaint_.Style = VectorPaint::Kind::None; }
  TGradientEntry* GradientTable(PaintSlot slot) override { return PaintOf(slot).Table.data(); }
  void SetLinearGradient(double x1, double y1, double x2, double y2, PaintSlot slot) override {
    const Vec2 along{x2 - x1, y2 - y1};
    // The second axis is the first one turned by a right angle, so that the map can be inverted.
    // From (10, 0) to (30, 0) the axes are {20, 0} and {0, 20}, and a point at x = 20 lands at 0.5
    // along the gradient.
    SetGradient(slot, VectorPaint::Kind::Linear, {along, {-along.Y, along.X}, {x1, y1}}, 0);
  }
  void SetRadialGradient(double centerX, double centerY, double radius, PaintSlot slot) override {
    SetEllipticGradient(centerX, centerY, radius, 0, 1, slot);
  }
  void SetEllipticGradient(double centerX, double centerY, double radiusY, double rampStart,
                           double aspect, PaintSlot slot) override {
    SetGradient(slot, VectorPaint::Kind::Radial,
                {{radiusY * aspect, 0}, {0, radiusY}, {centerX, centerY}}, rampStart);
  }

  void SetLineWidth(double width) override { lineWidth_ = width; }
  void SetLineCap(LineCap cap) override { stroker_.Cap = cap; }
  void SetLineJoin(Join join) override { stroker_.LineJoin = join; }
  void SetEdgeBand(double offset, double width) override { band_ = EdgeBand{offset, width}; }
  void SetCurveDetail(double detail) override {
    // Zero, negative and NaN values fail the test and keep the former detail; 100 is held to 16.
    if (detail > 0) detail_ = std::clamp(detail, kCoarsestDetail, kFinestDetail);
  }

  void ResetTransform() override { transform_ = {}; }
  // Each new step acts after those already there: Translate(10, 0) followed by Scale(2, 2) takes
  // the origin to x = 20.
  void Rotate(double angle) override { Append(Affine::Rotation(angle)); }
  void Scale(double x, double y) override { Append(Affine::Scaling(x, y)); }
  void Translate(double dx, double dy) override { Append(Affine::Translation({dx, dy})); }

  void BeginPath() override { path_.Clear(); }
  void MoveTo(double x, double y) override {
    Guarded([&] { path_.MoveTo({x, y}); });
  }
  void LineTo(double x, double y) override {
    Guarded([&] { path_.LineTo({x, y}); });
  }
  void HorizontalLineTo(double x) override { LineTo(x, path_.CurrentPoint().Y); }
  void ArcTo(double radiusX, double radiusY, double rotation, ArcSize size, Winding winding,
             double x, double y) override {
    Guarded([&] { path_.ArcTo({radiusX, radiusY}, rotation, size, winding, {x, y}); });
  }
  void QuadraticTo(double controlX, double controlY, double x, double y) override {
    Guarded([&] { path_.QuadraticTo({controlX, controlY}, {x, y}); });
  }
  void CubicTo(double control1X, double control1Y, double control2X, double control2Y, double x,
               double y) override {
    Guarded([&] { path_.CubicTo({control1X, control1Y}, {control2X, control2Y}, {x, y}); });
  }
  void AddEllipse(double centerX, double centerY, double radiusX, double radiusY,
                  Winding winding) override {
    Guarded([&] { path_.AddEllipse({centerX, centerY}, {radiusX, radiusY}, winding); });
  }
  void ClosePath() override {
    Guarded([&] { path_.Close(); });
  }

  void StrokeLine(double x1, double y1, double x2, double y2) override {
    DrawShape(RenderMode::Stroke, [&] {
      path_.MoveTo({x1, y1});
      path_.LineTo({x2, y2});
    });
  }
  void StrokeArc(double centerX, double centerY, double radiusX, double radiusY, double startAngle,
                 double sweep) override {
    DrawShape(RenderMode::Stroke, [&] {
      path_.AddArc({centerX, centerY}, {radiusX, radiusY}, startAngle, sweep);
    });
  }
  void FillRectangle(double left, double top, double right, double bottom) override {
    FillRoundedRectangle(left, top, right, bottom, 0);
  }
  void FillRoundedRectangle(double left, double top, double right, double bottom,
                            double radius) override {
    DrawShape(RenderMode::Fill, [&] { path_.AddRectangle({left, top}, {right, bottom}, radius); });
  }
  void FillEllipse(double centerX, double centerY, double radiusX, double radiusY) override {
    DrawShape(RenderMode::Fill, [&] {
      path_.AddEllipse({centerX, centerY}, {radiusX, radiusY}, Winding::Clockwise);
    });
  }

  void Render(RenderMode mode) override {
    Guarded([&] { RenderPath(mode); });
  }
  bool PathContains(int x, int y, void*) override {
    // Stays false if memory runs out while flattening.
    bool inside = false;
    Guarded([&] {
      path_.Flatten(Tolerance(), flat_);
      inside = flat_.Contains({x + 0.5, y + 0.5});
    });
    return inside;
  }

 private:
  struct EdgeBand {
    double Offset;
    double Width;
  };

  VectorPaint& PaintOf(PaintSlot slot) { return slot == PaintSlot::Line ? linePaint_ : fillPaint_; }
  static void SetColor(VectorPaint& paint, TRendererColor color) {
    paint.Style = VectorPaint::Kind::Solid;
    paint.Color = color;
  }
  void SetGradient(PaintSlot slot, VectorPaint::Kind kind, const Affine& fromGradient,
                   double rampStart) {
    VectorPaint& paint = PaintOf(slot);
    paint.Style = kind;
    // Stored inverted because painting goes the other way, from a place in the shape to its place
    // in the gradient. The colour table is left alone, so it may be filled before or after this
    // call.
    paint.ToGradient = fromGradient.Inverse();
    paint.RampStart = rampStart;
  }

  void Append(const Affine& next) { transform_ = transform_.Then(next); }
  // Flattening happens before the transform, so its magnification is divided out here. With detail
  // 2 and a magnification of 4, the tolerance is an eighth of kFlatTolerance.
  double Tolerance() const { return kFlatTolerance / (detail_ * transform_.Magnification()); }

  // No exception may leave the library. Without memory the path, perhaps half built, is dropped.
  void Guarded(auto work) {
    try {
      work();
    } catch (const std::bad_alloc&) {
      path_.Clear();
    }
  }
  // If adding the shape runs out of memory, Render still runs, but on an empty path.
  void DrawShape(RenderMode mode, auto add) {
    path_.Clear();
    Guarded(add);
    Render(mode);
  }

  void RenderPath(RenderMode mode);
  void Stroke();
  void StrokeBand(EdgeBand band);
  void Fill(const FlatPath& outline, const VectorPaint& paint, Rasterizer* mask = nullptr);

  std::uint8_t* pixels_ = nullptr;
  std::ptrdiff_t stride_ = 0;
  TRect bounds_;
  TRect clip_;  // never beyond the bounds

  VectorPaint linePaint_;
  VectorPaint fillPaint_;
  BlendMode blendMode_ = BlendMode::Normal;
  double lineWidth_ = 1;
  std::optional<EdgeBand> band_;
  double detail_ = 1;
  Affine transform_;

  VectorPath path_;
  FlatPath flat_;
  Stroker stroker_;
  Rasterizer rasterizer_;
  Rasterizer mask_;
};

void PathRenderer::RenderPath(RenderMode mode) {
  // The stroker writes to an outline of its own, so this one result serves both halves of the
  // combined modes.
  path_.Flatten(Tolerance(), flat_);
  switch (mode) {
    case RenderMode::Fill: return Fill(flat_, fillPaint_);
    case RenderMode::Stroke: return Stroke();
    case RenderMode::FillWithLinePaint: return Fill(flat_, linePaint_);
    case RenderMode::FillThenStroke: Fill(flat_, fillPaint_); return Stroke();
    case RenderMode::StrokeThenFill: Stroke(); return Fill(flat_, fillPaint_);
  }
}

void PathRenderer::Stroke() {
  // Taken out before any work, so the band is spent even if this stroke fails, and the next one
  // uses the line width again.
  if (const std::optional band = std::exchange(band_, std::nullopt)) return StrokeBand(*band);
  Fill(stroker_.Stroke(flat_, lineWidth_, Tolerance()), linePaint_);
}

// Where a shape is thinner than its band is deep, the band would come out on the far side. So a
// deep one is masked with all that lies inside its outer edge.
void PathRenderer::StrokeBand(EdgeBand band) {
  // Offset 1 and width 3 reach 2 units inside and need the mask; offset 1 and width 1.5 reach only
  // 0.5 and do not. A negative width already means the whole shape.
  const bool deep = band.Width > 0 && band.Width - band.Offset > kDeepestUnmaskedBand;
  if (deep) {
    mask_.Reset(clip_);
    // Must be added before the next Band call, which overwrites the outline that this one returns.
    mask_.Add(stroker_.Band(flat_, band.Offset, -1, Tolerance()), transform_);
  }
  Fill(stroker_.Band(flat_, band.Offset, band.Width, Tolerance()), linePaint_,
       deep ? &mask_ : nullptr);
}

void PathRenderer::Fill(const FlatPath& outline, const VectorPaint& paint, Rasterizer* mask) {
  if (paint.Style == VectorPaint::Kind::None || RectIsEmpty(clip_)) return;
  rasterizer_.Reset(clip_);
  // The outline is already stroked when it is transformed, so line widths scale too: a vertical
  // line of width 1 under Scale(3, 1) comes out 3 pixels wide.
  rasterizer_.Add(outline, transform_);
  const SpanPainter painter(paint, transform_, blendMode_);
  const auto paintRow = [&](int x, int y, std::span<const float> coverage) {
    // The stride counts bytes. Rows arrive only from inside the clip, and the clip never exceeds
    // the surface, which keeps this address within the buffer.
    painter.Paint(pixels_ + y * stride_ + x * sizeof(TPixelColor), x, y, coverage);
  };
  rasterizer_.Sweep(paintRow, mask);
}

}  // namespace

TVectorRenderer* AggCreateInstance() { return new (std::nothrow) PathRenderer; }

}  // namespace tidewell
