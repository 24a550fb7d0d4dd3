#pragma once

#include <cstdint>
#include <vector>

#include "abi/vector_renderer.h"
#include "platform/primitives/renderer/affine.h"
#include "platform/primitives/renderer/flat_path.h"

namespace tidewell {

// How far a flattened curve may stray, in pixels, without showing.
inline constexpr double kFlatTolerance = 0.02;

// Contours of lines and curves. Every curve and arc is kept as cubics, and becomes lines only when
// the size it will be drawn at is known. Clearing keeps the memory.
class VectorPath {
 public:
  void Clear();
  bool Empty() const { return verbs_.empty(); }
  Vec2 CurrentPoint() const { return current_; }

  // A piece added to an empty path only moves to its end; one added after Close starts a new
  // contour where the closed one started.
  void MoveTo(Vec2 point);
  void LineTo(Vec2 point);
  void QuadraticTo(Vec2 control, Vec2 point);
  void CubicTo(Vec2 control1, Vec2 control2, Vec2 point);
  void ArcTo(Vec2 radii, double rotation, ArcSize size, Winding winding, Vec2 point);
  void Close();

  // Each of these is a contour of its own. Only the arc stays open.
  void AddArc(Vec2 center, Vec2 radii, double startAngle, double sweep);
  void AddEllipse(Vec2 center, Vec2 radii, Winding winding);
  void AddRectangle(Vec2 corner, Vec2 opposite, double cornerRadius = 0);

  // Replaces the contents of `flat`. `tolerance` is in the path's own units.
  void Flatten(double tolerance, FlatPath& flat) const;

 private:
  enum class Verb : std::uint8_t { Move, Line, Cubic, Close };

  bool Continue(Vec2 end);
  void AppendArc(const Affine& fromUnitCircle, Vec2 start, double sweep);

  std::vector<Verb> verbs_;
  std::vector<Vec2> points_;
  Vec2 start_;
  Vec2 current_;
};

}  // namespace tidewell
