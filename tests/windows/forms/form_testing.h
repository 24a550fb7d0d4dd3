#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "controls/base/swatches.h"
#include "core/base/scope_guard.h"
#include "platform/gui/application.h"
#include "windows/forms/wp_control.h"

namespace tidewell {

constexpr TMargins AllSides(int width) { return {width, width, width, width}; }

template <class T, class... Args>
T& Place(TWinControl& parent, const TRect& bounds, Args&&... args) {
  return ControlStage::PlaceIn<T>(parent, bounds, std::forward<Args>(args)...);
}

// Shows a form with a frame at exactly these outer bounds.
template <class Form>
Form& ShowFramed(Form& form, const TRect& bounds, int frame) {
  form.SetWindowBorder(AllSides(frame));
  form.SetBoundsRect(bounds);
  form.Show();
  Settle();
  return form;
}

inline std::unique_ptr<TDIB> Render(TWinControl& root) {
  auto picture = std::make_unique<TDIB>(root.Width(), root.Height(), 32, Storage::Section);
  PaintControlToDIB(root, *picture, 0, 0);
  return picture;
}

inline TColor ShownAt(const TControl& control, int x, int y) {
  return ScreenPixel(control.ClientToScreen({x, y}));
}

// A paint root of 600 × 400 in a foreign window, for child forms to live in.
struct Workspace {
  Workspace() {
    SetOwnPaintBuffer(Area, true);
    Area.SetColor(kBlue);
    Area.SetBounds(20, 30, 600, 400);
    Area.SetParentWindow(Host.Handle());
  }

  HostWindow Host;
  TWPControl Area;
};

}  // namespace tidewell
