#pragma once

#include <functional>

#include "controls/base/quick_graphic_control.h"
#include "support/control_stage.h"

namespace tidewell {

inline constexpr TColor kRed{0x0000FF};
inline constexpr TColor kGreen{0x00FF00};
inline constexpr TColor kBlue{0xFF0000};
inline constexpr TColor kBack = ControlStage::kBackColor;

// Fills all that it is allowed to with its colour, so any fault in its clip shows.
template <class Base>
struct SwatchOf : Base {
  explicit SwatchOf(TColor color = kRed) { this->SetColor(color); }

  TRect GetRect_Outside() const override {
    return this->GetSizeRect().Inflated(Overhang, Overhang);
  }

  void Paint() override {
    ++Paints;
    if (const auto painter = Painter) return painter();
    constexpr TRect kAll{-1000, -1000, 1000, 1000};
    if (TDIB* bitmap = this->Canvas().Bitmap()) {
      bitmap->FillRectAlpha(kAll, ToPixel(this->Color()).Opaque());
    } else {
      this->Canvas().FillRect(kAll, this->Color());
    }
  }

  int Overhang = 0;
  int Paints = 0;
  std::function<void()> Painter;  // in place of the fill
};

using Swatch = SwatchOf<TQuickGraphicControl>;
using SwatchWindow = SwatchOf<TExtraQuickCustomControl>;

}  // namespace tidewell
