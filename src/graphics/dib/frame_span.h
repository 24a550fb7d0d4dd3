#pragma once

#include "core/base/rounding.h"

namespace tidewell {

// One frame of a strip of equally wide frames laid side by side: where it starts and how wide it
// is.
struct FrameSpan {
  int Left;
  int Width;

  friend bool operator==(FrameSpan, FrameSpan) = default;
};

// `frames` above 0 is how many frames share the strip's width, otherwise the negated width of one.
// A frame count that does not divide the width rounds every edge up. A negative index is the
// frame's negated offset in pixels.
inline FrameSpan FrameSpanOf(int stripWidth, int frames, int index) {
  const double pitch = frames > 0 ? static_cast<double>(stripWidth) / frames : -1.0 * frames;
  return {index <= 0 ? -index : RoundUp(index * pitch), RoundUp(pitch)};
}

}  // namespace tidewell
