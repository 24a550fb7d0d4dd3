#pragma once

#include <functional>
#include <utility>

#include "abi/color.h"
#include "core/base/rect.h"

namespace tidewell {

// Draws a frame from the outside in. Each edge that it draws is taken off its rectangle, and once
// nothing is left it draws no more.
class EdgePen {
 public:
  using FillFunction = std::function<void(const TRect&, TColor)>;

  EdgePen(const TRect& rect, FillFunction fill) : rest_(rect), fill_(std::move(fill)) {}

  const TRect& Rest() const { return rest_; }

  // The part of `area` that lies in what is left.
  void Fill(const TRect& area, TColor color) const {
    const TRect inside = Intersection(area, rest_);
    if (!RectIsEmpty(inside)) fill_(inside, color);
  }
  void Fill(TColor color) const { Fill(rest_, color); }
  void FillRows(int first, int count, TColor color) const {
    Fill(TRect::Sized(rest_.Left, rest_.Top + first, rest_.Width(), count), color);
  }

  void TopLeft(TColor color, int width = 1) {
    FillRows(0, width, color);
    Fill({rest_.Left, rest_.Top, rest_.Left + width, rest_.Bottom}, color);
    rest_.Left += width;
    rest_.Top += width;
  }
  void BottomRight(TColor color, int width = 1) {
    FillRows(rest_.Height() - width, width, color);
    Fill({rest_.Right - width, rest_.Top, rest_.Right, rest_.Bottom}, color);
    rest_.Right -= width;
    rest_.Bottom -= width;
  }

  // All four sides. The second colour gets the two corners where they meet.
  void Edges(TColor topLeft, TColor bottomRight, int width = 1) {
    BottomRight(bottomRight, width);
    TopLeft(topLeft, width);
  }

  // These recolour a corner pixel of the edge that was drawn last.
  void TopLeftGlint(TColor color) const { Glint(rest_.Left - 1, rest_.Top - 1, color); }
  void BottomRightGlint(TColor color) const { Glint(rest_.Right, rest_.Bottom, color); }

 private:
  void Glint(int x, int y, TColor color) const {
    if (rest_.Width() >= 0 && rest_.Height() >= 0) fill_(TRect::Sized(x, y, 1, 1), color);
  }

  TRect rest_;
  FillFunction fill_;
};

}  // namespace tidewell
