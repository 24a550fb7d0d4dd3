#pragma once

#include "graphics/dib/dibmp.h"

namespace tidewell {

// Draws cells of a strip at the top left of a rectangle, and no larger than it.
class GlyphPainter {
 public:
  GlyphPainter(TDIBmp& strip, TDIB& bitmap, const TRect& rect)
      : strip_(strip), bitmap_(bitmap), rect_(rect) {}

  void Cell(int index);
  // `weight` is the second cell's, in 256ths.
  void CrossFade(int first, int second, int weight);
  // The second cell shows in a band of rows, which moves and grows stronger as `amount` goes to 1.
  void Sweep(int first, int second, float amount);

 private:
  TRect Source(int index) const;
  void CrossFadeTranslucent(int first, int second, int weight);
  void Blend(const TRect& source, int top, int alpha);

  TDIBmp& strip_;
  TDIB& bitmap_;
  TRect rect_;
};

}  // namespace tidewell
