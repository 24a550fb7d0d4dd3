#pragma once

#include "platform/gui/control.h"

namespace tidewell {

// A second base for the forms that lend a vector panel their opacity and their sizing.
class TPanelHost {
 public:
  virtual int FormOpacity() const = 0;  // 0..256

  // Starts to drag the bottom right corner, and takes the mouse. `press` is in `control`.
  virtual void BeginCornerSizing(TControl& control, const TMouseEvent& press) = 0;

 protected:
  ~TPanelHost() = default;
};

}  // namespace tidewell
