#pragma once

#include <array>
#include <cstdint>

#include "abi/vector_renderer.h"
#include "core/base/rect.h"

namespace tidewell {

enum CornerIndex : std::uint8_t { kTopLeft, kTopRight, kBottomRight, kBottomLeft };

// How an outline gets from one side to the next. All but the first two are a straight cut whose
// ends are rounded off in one way or another.
enum class CornerKind : std::uint8_t {
  Cut,
  Round,
  ArrowOutH,
  ArrowOutV,
  ArrowInH,
  ArrowInV,
  BulgeH,
  BulgeV,
  SkewH,
  SkewV,
  AltSkewH,
  AltSkewV,
  SoftCut,
  Pad,
};

struct TCornerShape {
  float RadiusX = 0;  // how far along each side the corner reaches; negative juts outward
  float RadiusY = 0;
  CornerKind Style = CornerKind::Cut;
  // Of a round corner: 1 is a quarter ellipse, and less is squarer. Of the later kinds: how much
  // of the cut is rounded off.
  float Factor = 1;
};

// A rectangle with a shape of its own for each corner.
struct TRoundRectPathShape {
  TRectF Rect;
  std::array<TCornerShape, 4> Corners;  // by CornerIndex
};

// Replaces the renderer's path with the shape's outline, clockwise and free of empty pieces.
void TraceRoundRect(TVectorRenderer& renderer, const TRoundRectPathShape& shape);

}  // namespace tidewell
