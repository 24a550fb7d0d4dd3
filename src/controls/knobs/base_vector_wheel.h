#pragma once

#include <cstdint>
#include <vector>

#include "controls/knobs/ruler.h"
#include "controls/selectors/wheel.h"

namespace tidewell {

enum TVectorWheelOption : std::uint16_t {
  vwPointerOnCap = 1 << 0,      // a knob's pointer lies on the cap although there is a gear
  vwFillRuler = 1 << 1,         // the ticks light up as far as the value
  vwReflection = 1 << 2,        // a slider's handle mirrors the fill
  vwSnapRuler = 1 << 3,         // a slider's ticks lie on whole pixels,
  vwSnapHandle = 1 << 4,        // and so does its handle
  vwFillRail = 1 << 5,          // a slider's rail shows the value; a knob takes no notice
  vwAutoRailColor = 1 << 6,     // the rail is a shade of the parent's background
  vwAutoGearOutColor = 1 << 7,  // a knob's outline stands out against what lies around it
  vwRaiseCap = 1 << 8,          // a knob's cap grows to the full width when pressed
  vwAltRulerPan = 1 << 9,       // a slider's rail stays in the middle
  vwPointerWithGearColor = 1 << 10,
};
using TVectorWheelOptions = Flags<TVectorWheelOption>;

// What knobs and sliders share: a rail, and a ruler whose ticks can double as pause steps.
class TBaseVectorWheel : public TCustomWheel {
 public:
  TVectorWheelOptions VectorOptions() const { return vectorOptions_; }
  void SetVectorOptions(TVectorWheelOptions options);

  TColor RailColor() const { return railColor_; }
  virtual void SetRailColor(TColor color);
  TColor RailRingColor() const { return railRingColor_; }
  virtual void SetRailRingColor(TColor color);

  int RulerBigSteps() const { return rulerBigSteps_; }
  int RulerSmallSteps() const { return rulerSmallSteps_; }  // in each big one
  void SetRulerBigSteps(int steps);
  void SetRulerSmallSteps(int steps);

  const std::vector<TRulerTick>& RulerTicks() const { return ticks_; }
  // None until this, one of the two setters above, or the end of loading builds one. It lasts until
  // one of those builds another.
  void BuildRuler(int bigSteps, int smallSteps, Flags<RulerShape> shape = {});

  void SetPauseSteps(std::vector<int> steps) override;

  // Any look at all, for demonstrations.
  virtual void RandomizeLook() = 0;

 protected:
  void WndProc(TMessage& message) override;
  void Loaded() override;  // builds the ruler and lays out
  void Resize() override;

  virtual void RulerChanged();
  virtual void LayoutChanged() {}
  // Derives the automatic colours, at each notice that the parent's colour changed. It runs only
  // when there is a parent.
  virtual void FollowBackColor(TColor backColor);

  bool RestsOnPauseStep() const { return !PausesOff() && IsValueOnPauseStep(); }
  // The press effect as the fill shows it: going out is how it signals a pause step.
  float FillPress() const { return RestsOnPauseStep() ? 0 : FXLevel(); }

  // The position that the fill runs from: the start, the middle or the end.
  float FillAnchor() const;

  // Uniform: a whole number below `count`, and a fraction of 1.
  static int RandomBelow(int count);
  static float RandomShare();
  template <class Style>
  static Style RandomStyle(Style last) {
    return static_cast<Style>(RandomBelow(last + 1));
  }
  // Vivid, and brighter when pressed.
  static void RandomizeFill(TColor& color, TColor& pressedColor);

 private:
  void AddRulerPauses(bool smallTicksToo);
  void UpdateAutoColors();

  TVectorWheelOptions vectorOptions_;
  int rulerBigSteps_ = 8;
  int rulerSmallSteps_ = 4;
  TColor railColor_;
  TColor railRingColor_ = clNone;
  std::vector<TRulerTick> ticks_;  // until BuildRuler
};

}  // namespace tidewell
