#pragma once

#include <vector>

#include "abi/font_cache.h"
#include "platform/primitives/renderer/flat_path.h"

namespace tidewell {

// The shape of a glyph as closed polygons, with the origin on the baseline and y growing downward.
// Ink lies on the right hand of every edge, so holes run anticlockwise.
struct Outline {
  std::vector<std::vector<Vec2>> Contours;

  // Takes a shape that runs either way round, as ink or as a hole in the ink.
  void Add(const FlatPath& shape, bool hole = false);
  void Transform(const Affine& transform);  // one that does not mirror

  // Moves every edge outward as an elliptical pen with these radii would, or inward for negative
  // ones. A radius of 0 leaves that direction as it is.
  void Embolden(Vec2 radii);

  TRectD Bounds() const;
  FlatPath ToPath() const;
};

// The smallest rectangle around both.
TRectD Union(const TRectD& a, const TRectD& b);

}  // namespace tidewell
