#pragma once

#include <cstdint>

#include "abi/flags.h"

namespace tidewell {

// How a control is painted, and how it takes input. 0x100 stays unused: forms are built in code, so
// nothing is hit-tested at design time.
enum TQuickFlag : std::uint32_t {
  qfNoFlicker = 0x1,         // paints into a bitmap also where no paint root supplies one
  qfPerClipRect = 0x2,       // is painted once for each rectangle of a ragged area
  qfNoCanvasDC = 0x4,        // draws through the bitmap alone, never through GDI
  qfTransparent = 0x8,       // lets its parent show through
  qfOwnBuffer = 0x10,        // is a paint root
  qfNoSelfPaint = 0x20,      // paints nothing of its own
  qfOverlay = 0x40,          // is painted a second time, over its children
  qfEraseBkgnd = 0x80,       // lets the system erase its background
  qfSolid = 0x200,           // is hit by the mouse
  qfTouchTarget = 0x400,     // attracts a finger that lands nearby
  qfPreciseHitTest = 0x800,  // is hit by its shape and not by its rectangle
  qfNoScroll = 0x1000,       // stays put when its parent scrolls
  qfHotMargins = 0x2000,     // takes the mouse in its margins too
  qfNoAutoFocus = 0x4000,    // a form that is never focused unasked
};
using TQuickFlags = Flags<TQuickFlag>;

// A second base for every control that has quick flags, forms among them. The setter passes them on
// to the control's quick canvas, which is where painting looks for them.
class TQuickFlagsOwner {
 public:
  virtual TQuickFlags QuickFlags() const = 0;
  virtual void SetQuickFlags(TQuickFlags flags) = 0;

  // Sets or clears some flags and leaves the rest.
  void ChangeQuickFlags(TQuickFlags flags, bool on = true) {
    SetQuickFlags(QuickFlags().With(flags, on));
  }

 protected:
  ~TQuickFlagsOwner() = default;
};

}  // namespace tidewell
