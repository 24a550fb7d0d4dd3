// Handles like a cut pyramid, with four slopes around a top face, and the flat arrow.

#include <algorithm>

#include "controls/sliders/handle_scene.h"
#include "core/base/color.h"

namespace tidewell {
namespace {

// The handle's outline split into faces: Top is the inner rectangle and what lies between it and
// the scene's Box are the slopes. ShapeBlock works it out once per drawing, and the draw functions
// share it, so that their seams meet.
struct Block {
  TRectF Top;  // the face nearest the finger
  float SideWidth;
  float SideBulge;  // a mixer cap's top face is hollow, so its edges curve
  bool Hollow;
};

// Only one axis takes the squeeze: the width in an upright layout, the height in a horizontal one.
// HandleMiddle is halved because both ends lose that share. With a height of 60, a HandleMiddle of
// 0.5 and no squeeze, each end is 15 and the top face 30 high.
Block ShapeBlock(const HandleScene& scene) {
  const float width = scene.Box.Width();
  const float height = scene.Box.Height();
  const bool horizontal = scene.Pose.Layout.Horizontal;
  const bool hollow = scene.Look.HandleStyle == VSH_Mixer;
  const float side =
      Round(width * scene.Look.HandlePinch) + (horizontal ? 0 : scene.Squeeze(width));
  const float end =
      Round(height * scene.Look.HandleMiddle / 2) + (horizontal ? scene.Squeeze(height) : 0);
  return {scene.Box.Inflated(-side, -end), side, hollow ? side * scene.Look.HandleBorder : 0,
          hollow};
}

// The arrow leaves a margin inside its box.
TRectF ArrowBody(const HandleScene& scene) {
  const float inset = 2 * scene.Pose.Metrics.IntScale;
  return scene.Box.Inflated(-inset, -inset);
}

// From the handle's bottom edge, for the arrow too, down by the shadow's size.
void DrawShadow(const HandleScene& scene, const Block& block) {
  const auto [left, top, right, bottom] = scene.Box;
  const float rounding = 0.1f * scene.Box.Width();
  // The cap at half the width keeps the two rounded lower corners from crossing on a narrow
  // handle. For a width of 40 and sides of 4, rounding is 4 and taper 12, so the flat lower edge
  // runs from left + 12 to right - 12.
  const float taper = std::min(scene.Box.Width() / 2, block.SideWidth + 2 * rounding);
  const TPointF lowerLeft{left + taper - rounding, bottom + scene.Pose.ShadowSize};
  const TPointF lowerRight{right - taper + rounding, lowerLeft.Y};
  scene.Pen.SetFill(kDropShadow);
  scene.Pen.Begin({right, bottom})
      .CubicTo(lowerRight, lowerRight, lowerRight.Offset(-rounding, 0))
      .LineTo(lowerLeft.Offset(rounding, 0))
      .CubicTo(lowerLeft, lowerLeft, {left, bottom})
      .Fill();
}

// Each slope runs on under the top face, so that no seam shows.
void DrawEndsAndTop(const HandleScene& scene, const Block& block) {
  const VectorPen& pen = scene.Pen;
  const auto [left, top, right, bottom] = scene.Box;
  pen.SetFill(BetweenRows(top, block.Top.Top),
              scene.Lit(block.Hollow ? Lighting{8, 96, -0.4f} : Lighting{8, 104}));
  pen.FillRect({left, top, right, block.Top.Top + 1});
  pen.SetFill(BetweenRows(block.Top.Bottom, bottom), scene.Lit({-24, -80, 0.25f}));
  pen.FillRect({left, block.Top.Bottom - 1, right, bottom});

  if (block.Hollow) {
    pen.SetFill(BetweenRows(block.Top.Top, block.Top.Bottom), scene.Lit({-16, 48, 0.8f}));
    // The hollow face is filled over the whole width, since its curved edges reach out past
    // block.Top. DrawSides later covers what lies beyond the curves.
    pen.FillRect({left, block.Top.Top, right, block.Top.Bottom});
  } else {
    // The face runs at most one pixel under the sides, and never further than they are wide.
    scene.FillRect(block.Top.Inflated(std::min(block.SideWidth, 1.0f), 0), scene.Shade(48));
  }
}

void DrawArrow(const HandleScene& scene) {
  constexpr float kShoulder = 0.4f;  // of the height
  const auto [left, top, right, bottom] = ArrowBody(scene);
  // The shoulder is measured on the whole box, not on the inset body: in a box 50 high it lies 20
  // below the top.
  const float shoulder = scene.Box.Top + kShoulder * scene.Box.Height();
  scene.Pen.SetFill(BetweenRows(scene.Box.Top, scene.Box.Bottom), LitColor{scene.Color, {-4, -52}});
  scene.Pen.SetLine(ColorAddAmount(scene.Color, -16));
  scene.Pen.FillPolygon({{left, bottom},
                         {left, shoulder},
                         {(left + right) / 2, scene.Box.Top + 1},
                         {right, shoulder},
                         {right, bottom}});
  scene.Pen.Stroke(scene.Line);
}

// Each end mirrors as much of the fill as lies beyond it.
void DrawReflection(const HandleScene& scene, const Block& block, const Capsule& fill) {
  // Inward is 1 at the top edge and -1 at the bottom, so one body serves both. With the edge at
  // 100, the seam at 115 and the fill starting at 90, depth is 10 and the mirrored shape ends at
  // 110.
  const auto mirror = [&](float edge, float seam, float inward, float beyond) {
    const float depth = std::min((seam - edge) * inward, beyond);
    // A fill that stops short of this edge gives a negative depth and has nothing to mirror.
    if (depth <= 0) return;
    const TRendererColor color = scene.Pose.FillColor;
    const Columns sides{fill.Rect.Left, fill.Rect.Right};
    const float end = edge + inward * depth;
    // The fade spans the whole slope whatever the depth, so a short reflection breaks off before
    // it has faded out.
    scene.Pen.SetFill(BetweenRows(edge, seam),
                      ColorRamp{color.WithAlpha(0x40), color.WithAlpha(0), -0.5f});
    scene.Pen.Begin({sides.Left, edge})
        .LineTo({sides.Right, edge})
        .LineTo({sides.Right, end})
        .QuadraticTo({sides.Center(), end + inward * fill.Bulge}, {sides.Left, end})
        .Fill();
  };
  mirror(scene.Box.Top, block.Top.Top, 1, scene.Box.Top - fill.Rect.Top);
  mirror(scene.Box.Bottom, block.Top.Bottom, -1, fill.Rect.Bottom - scene.Box.Bottom);
}

// The sides are painted over the full-width ends, face and reflection, and so cut their slanting
// outlines.
void DrawSides(const HandleScene& scene, const Block& block) {
  const auto side = [&](float outer, float inner, float bulge) {
    scene.Pen.SetFill(LinearSpan{{outer, scene.Box.Bottom}, {inner, scene.Box.Top}},
                      scene.Lit(block.Hollow ? Lighting{-24, 24} : Lighting{-32, 8}));
    // A quadratic curve passes halfway to its control point, hence twice the bulge: a bulge of 3
    // puts the control point 6 away and bows the edge by 3.
    scene.Pen.Begin({outer, scene.Box.Top})
        .LineTo({inner, block.Top.Top})
        .QuadraticTo({inner + 2 * bulge, (block.Top.Top + block.Top.Bottom) / 2},
                     {inner, block.Top.Bottom})
        .LineTo({outer, scene.Box.Bottom})
        .Fill();
  };
  side(scene.Box.Left, block.Top.Left, -block.SideBulge);
  side(scene.Box.Right, block.Top.Right, block.SideBulge);
}

// Light on the edges where the faces meet.
void DrawSheen(const HandleScene& scene, const Block& block) {
  const auto [left, top, right, bottom] = block.Top;
  const VectorPen& pen = scene.Pen;
  pen.SetFill(kOpaqueWhite.WithAlpha(0x1A));
  // The outline goes out along the upper slanting edges and comes back along the top face, leaving
  // a thin band between.
  pen.Begin({scene.Box.Left, scene.Box.Top})
      .LineTo({left + scene.Line, top - scene.Line})
      .LineTo({right - scene.Line, top - scene.Line})
      .LineTo({scene.Box.Right, scene.Box.Top})
      .LineTo({right, top});
  // Straight edges also get slivers, one pixel wide at the top and tapering to nothing at the
  // bottom. They would not follow a hollow face's curves.
  if (!block.Hollow) {
    pen.LineTo({right, bottom})
        .LineTo({right - 1, top})
        .LineTo({left + 1, top})
        .LineTo({left, bottom});
  }
  pen.LineTo({left, top}).Fill();
  if (block.Hollow) scene.FillRect({left, bottom - 1, right, bottom}, kOpaqueWhite.WithAlpha(0x10));
}

void DrawMarking(const HandleScene& scene, const Block& block) {
  constexpr int kLipAlpha = 0x30;
  constexpr int kHalfAlpha = 0x80;
  const bool arrow = scene.Look.HandleStyle == VSH_PointUp;
  // A hollow face is widest at mid-height, by its bulge, so the marking has to start from the
  // wider columns there.
  const Columns top = Columns{block.Top.Left, block.Top.Right}.Widened(arrow ? scene.Pose.ShadowSize
                                                                             : block.SideBulge);
  // Limited to the side's width, so that on a flat face the marking does not stick out of the box.
  const float overhang = std::min(block.SideWidth, 2 * scene.Thin);
  const Columns wide = top.Widened(overhang);
  const Columns full = Columns{scene.Box.Left, scene.Box.Right}.Widened(-overhang / 2);
  const float row = scene.PointerRow;
  const float dot = 0.1f * top.Width();
  switch (scene.Look.PointerStyle) {
    case VSP_CarvedLine: return scene.Groove(wide, kLipAlpha);
    case VSP_CarvedLine2: return scene.Engraving(wide, 128);
    case VSP_FullCarvedLine:
      scene.FillRect(full.Between(row - 1, row), kOpaqueBlack.WithAlpha(kHalfAlpha));
      scene.FillRect(full.Between(row, row + scene.Thin),
                     scene.Pose.FillColor.WithAlpha(kHalfAlpha));
      return scene.ColorLine(top);
    case VSP_SideDots:
      // Each dot covers the overhang and a tenth of the face: with a face of 40 and an overhang of
      // 2, it is 6 long.
      scene.Groove({wide.Left, top.Left + dot}, kLipAlpha);
      return scene.Groove({top.Right - dot, wide.Right}, kLipAlpha);
    case VSP_ColorLine: return scene.ColorLine(top);
    default: return;
  }
}

void DrawUprightMarking(const HandleScene& scene, const Block& block) {
  // The rectangle starts with no width and grows around its center. A positive overhang carries
  // the line past the face at both ends, a negative one keeps it short of them.
  const auto line = [&](float center, float width, float overhang, TRendererColor color) {
    scene.FillRect(
        TRectF{center, block.Top.Top, center, block.Top.Bottom}.Inflated(width / 2, overhang),
        color);
  };
  const float middle = (block.Top.Left + block.Top.Right) / 2;
  const float pixel = scene.Pose.Metrics.IntScale;
  const bool colored = scene.Look.PointerStyle == VSP_ColorLine;
  if (scene.Look.PointerStyle == VSP_FullCarvedLine) {
    line(scene.PointerColumn() + scene.Thin / 2, 1.2f * scene.Thin, 2 * scene.Thin,
         ColorAddAmount(scene.Color, -48));
  } else if (colored && scene.Look.HandleStyle == VSH_PointUp) {
    line(middle, 2 * scene.Thin, 2 * pixel, kOpaqueBlack);
  } else if (colored && block.Hollow) {
    // A color line on a flat block matches no branch here and draws nothing in a horizontal
    // layout.
    line(middle, scene.Thin, -pixel, scene.Pose.FillColor);
  }
}

}  // namespace

// Later layers cover earlier ones, so the order matters: the reflection must follow the faces it
// lies on but precede the sides that trim it. The arrow has no slopes to draw, yet its shadow,
// reflection and marking still take their measures from the block.
void DrawBlockHandle(const HandleScene& scene, const std::optional<Capsule>& fill) {
  const Block block = ShapeBlock(scene);
  const bool horizontal = scene.Pose.Layout.Horizontal;
  const bool arrow = scene.Look.HandleStyle == VSH_PointUp;
  DrawShadow(scene, block);
  if (arrow) {
    DrawArrow(scene);
  } else {
    DrawEndsAndTop(scene, block);
  }
  if (fill && !horizontal && scene.Pose.Options.Has(vwReflection)) {
    DrawReflection(scene, block, *fill);
  }
  if (!arrow) {
    DrawSides(scene, block);
    DrawSheen(scene, block);
  }
  if (horizontal) {
    DrawUprightMarking(scene, block);
  } else {
    DrawMarking(scene, block);
  }
}

}  // namespace tidewell
