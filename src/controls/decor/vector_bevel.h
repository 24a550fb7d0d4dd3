#pragma once

#include <cstdint>

#include "controls/base/quick_graphic_control.h"

namespace tidewell {

// The opaque styles are frames and the plain ones plates.
enum TVectorBevelStyle : std::uint8_t {
  VB_Single,  // shows nothing: a spacer
  VB_OpaqueSingle,
  VB_Plain,
  VB_ShadowSplit_Up,  // a dividing line that casts a shadow upward
  VB_ShadowSplit_Down,
  VB_PlainRounded,
  VB_OpaqueDouble,
  VB_OpaqueDoubleRounded,
  VB_OpaqueSingleRounded,
  VB_PlainRoundedTop,
  VB_PlainRoundedBottom,
  VB_PlainRoundedGradient,
};

// A plate, a frame or a shadow in its Color, which the mouse passes through.
class TVectorBevel : public TQuickGraphicControl {
 public:
  TVectorBevel();

  TVectorBevelStyle Style() const { return style_; }
  void SetStyle(TVectorBevelStyle style);

  void Paint() override;

 private:
  TVectorBevelStyle style_ = VB_OpaqueSingle;
};

}  // namespace tidewell
