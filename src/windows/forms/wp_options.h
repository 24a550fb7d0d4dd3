#pragma once

#include <cstdint>

#include "abi/flags.h"

namespace tidewell {

// Shared by the wallpaper control and the skinned forms; each class reads those that concern it.
enum TWPControlOption : std::uint16_t {
  wpPlainBackground = 0x1,      // a bitmap form fills its client area with its colour
  wpNoFlickerSizing = 0x2,      // a child form holds back its parent's drawing while it is sized
  wpWheelOnCapture = 0x4,       // a form routes the wheel also while the mouse is captured
  wpSnapChildren = 0x8,         // a wallpaper control keeps child forms attached to its edges
  wpNoBorderAnimOnShow = 0x10,  // a vector form appears without the sweep of light,
  wpNoFocusAnim = 0x20,         // jumps to its active look,
  wpNoGlass = 0x40,             // and does without the glass frame
  wpNoBlur = 0x80,              // has no effect
  wpNoMaximizedBorder = 0x100,  // a maximized vector form has no outline
  wpSnapHResize = 0x200,        // an attached child form stretches with its container's width,
  wpSnapVResize = 0x400,        // or with its height
  wpMovable = 0x800,            // a vector form can be dragged about,
  wpNoMoveFromClient = 0x1000,  // but not by its client area
};
using TWPControlOptions = Flags<TWPControlOption>;

}  // namespace tidewell
