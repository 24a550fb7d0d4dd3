#pragma once

#include "platform/gui/control.h"

namespace tidewell {

struct TFocusColor {
  TColor Color;
  int Amount = TControl::kOpaqueAlpha;  // the form's opacity, in 256ths
};

// What a control may ask of the vector form around it. Forms are built on controls, so a control
// finds this by casting its paint root or its parent form.
class TVectorFormLink {
 public:
  // The form's background as it is now, on its way between the active look and the inactive one.
  virtual TFocusColor GetFocusColorAndAmount() const = 0;

  // Starts sizing the form by its bottom right corner, after a press on `control`. The form takes
  // the mouse.
  virtual void BeginCornerDrag(TControl& control, const TMouseEvent& press) = 0;

 protected:
  ~TVectorFormLink() = default;
};

}  // namespace tidewell
