#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "abi/vector_renderer.h"
#include "platform/primitives/renderer/affine.h"

namespace tidewell {

// What a shape is coloured with. A gradient has a space of its own, in which its ramp runs from 0
// to 1: along x for a linear one, away from the origin for a radial one.
struct VectorPaint {
  enum class Kind { None, Solid, Linear, Radial };

  Kind Style = Kind::Solid;
  TRendererColor Color = TRendererColor{}.Opaque();
  Affine ToGradient;     // from the path's coordinates
  double RampStart = 0;  // where the table's first entry lies instead of 0
  std::array<TGradientEntry, kGradientSize> Table{};
};

// Lays one paint onto rows of premultiplied pixels.
class SpanPainter {
 public:
  // `transform` leads from the path's coordinates to pixels.
  SpanPainter(const VectorPaint& paint, const Affine& transform, BlendMode mode);

  // `pixels` is the address of pixel (x, y).
  void Paint(std::uint8_t* pixels, int x, int y, std::span<const float> coverage) const;

 private:
  const VectorPaint& paint_;
  Affine pixelToGradient_;
  BlendMode mode_;
};

}  // namespace tidewell
