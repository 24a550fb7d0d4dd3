#pragma once

#include <array>
#include <cstdint>

#include "graphics/dib/dib.h"
#include "graphics/dib/samples.h"

namespace tidewell {

// Where the pixels of a batch lie, measured from a shape's centre.
struct PixelOffsets {
  Samples X;
  Samples Y;

  Samples SquaredDistance() const { return Squared(X) + Squared(Y); }
  Samples Distance(float reach) const { return Sqrt(SquaredDistance(), reach); }
};

// Draws a shape that is given as a coverage formula. The shape names the runs of pixels that it may
// touch; the plotter gathers them into full batches, so that the short runs along a thin ring cost
// as little per pixel as long ones, has the formula evaluated and plots in the bitmap's pixel mode.
class ShapePlotter {
 public:
  ShapePlotter(const ShapePlotter&) = delete;
  ShapePlotter& operator=(const ShapePlotter&) = delete;

  // The pixels of row `y` from `left` up to `right`, which must be drawable and not named before.
  void AddRun(int y, int left, int right);
  void AddRect(const TRect& rect);

  // Adding a grey can skip the detour through an alpha, and so a rounding.
  void AddGreyDirectly();

 protected:
  ShapePlotter(TDIB& bitmap, float centerX, float centerY, TPixelColor color, float opacity);
  ~ShapePlotter() = default;

  void Flush();

  // 1 is full coverage, and 0 or less is none.
  virtual Samples Coverage(const PixelOffsets& offsets) const = 0;

 private:
  struct Run {
    int X;
    int Y;
    int Count;
  };

  static constexpr int kLanes = 4;  // offsets are written this many at a time

  void Gather(Run run);
  void Plot(Run run, const std::int32_t* alphas);

  TDIB& bitmap_;
  float centerX_;
  float centerY_;
  TPixelColor color_;
  float opacity_;
  bool addsGrey_ = false;
  int runCount_ = 0;
  int pixelCount_ = 0;
  std::array<Run, Samples::kCapacity> runs_;
  std::array<float, Samples::kCapacity + kLanes> offsetsX_;
  std::array<float, Samples::kCapacity + kLanes> offsetsY_;
};

// The plotter for a formula from PixelOffsets to coverage. The shape is complete when it goes.
template <class Formula>
class FormulaPlotter final : public ShapePlotter {
 public:
  FormulaPlotter(TDIB& bitmap, float centerX, float centerY, TPixelColor color, float opacity,
                 Formula formula)
      : ShapePlotter(bitmap, centerX, centerY, color, opacity), formula_(formula) {}
  ~FormulaPlotter() { Flush(); }

 private:
  Samples Coverage(const PixelOffsets& offsets) const override { return formula_(offsets); }

  Formula formula_;
};

}  // namespace tidewell
