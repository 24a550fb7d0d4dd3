#include "platform/primitives/renderer/flat_path.h"

namespace tidewell {

void FlatPath::ForEachLine(auto visit) const {
  for (std::size_t i = 0; i < Count(); ++i) {
    const std::span<const Vec2> points = (*this)[i].Points;
    Vec2 from = points.back();
    for (const Vec2 to : points) {
      visit(from, to);
      from = to;
    }
  }
}

double FlatPath::SignedArea() const {
  double twiceArea = 0;
  ForEachLine([&](Vec2 from, Vec2 to) { twiceArea += Cross(from, to); });
  return twiceArea / 2;
}

bool FlatPath::Contains(Vec2 point) const {
  int winding = 0;
  ForEachLine([&](Vec2 from, Vec2 to) {
    const double side = Cross(to - from, point - from);
    if (from.Y <= point.Y && point.Y < to.Y && side > 0) ++winding;
    if (to.Y <= point.Y && point.Y < from.Y && side < 0) --winding;
  });
  return winding != 0;
}

}  // namespace tidewell
