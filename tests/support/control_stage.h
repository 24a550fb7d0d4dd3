#pragma once

#include <memory>
#include <optional>
#include <string>

#include "controls/base/painting.h"
#include "controls/base/quick_custom_control.h"
#include "controls/base/quick_input.h"
#include "graphics/dib/dib.h"
#include "support/animation_steps.h"
#include "support/host_window.h"

namespace tidewell {

// The colour of a pixel, without its alpha.
inline TColor ColorAt(const TDIB& picture, int x, int y) {
  return ToColor(picture.GetPixel(x, y)).WithAlpha(0);
}

// A paint root to put controls on, as the editor's panel is. It can be painted into a bitmap at any
// time; input and animations need it on the screen, in a test program marked DISPLAY. Animations
// move only when they are stepped.
//
//   ControlStage stage;
//   auto& knob = stage.Place<TVectorWheel>(TRect::Sized(10, 10, 29, 29));
//   stage.SetScale(2);
//   stage.Save(L"Z:/tmp/knob.png");
//   stage.ShowOnScreen();
//   ClickMouse(CenterOf(knob));
class ControlStage : public TQuickCustomControl {
 public:
  static constexpr TColor kBackColor{0x5A5048};

  explicit ControlStage(int width = 200, int height = 120) {
    SetAnimFrameRate(kTestFramePeriod);
    ControlStyle.Set(csAcceptsControls);
    SetOwnPaintBuffer(*this, true);
    SetColor(kBackColor);
    SetBounds(0, 0, width, height);
    Canvas().SetMetrics(metrics_);
  }
  ~ControlStage() override { TearDown(); }

  // Adds a control to the stage, or to a window on it.
  template <class T, class... Args>
  T& Place(const TRect& bounds, Args&&... args) {
    return PlaceIn<T>(*this, bounds, std::forward<Args>(args)...);
  }
  template <class T, class... Args>
  static T& PlaceIn(TWinControl& parent, const TRect& bounds, Args&&... args) {
    T& control = parent.AddControl<T>(std::forward<Args>(args)...);
    control.SetBoundsRect(bounds);
    return control;
  }

  // Rescales the stage and what is on it by now. The true scale, which drags go by, stays 1.
  void SetScale(float scale) {
    const int before = metrics_.PPI;
    metrics_.SetPPI(Round(scale * kDesignPPI), kDesignPPI);
    const PaintListAndAlignLock lock(*this);
    ScaleBy(metrics_.PPI, before);
  }

  // Embeds the stage in a window of someone else's, and lets it paint.
  HostWindow& ShowOnScreen() {
    SetParentWindow(host_.emplace().Handle());
    Settle();
    return *host_;
  }

  // A fresh picture of everything.
  std::unique_ptr<TDIB> Render() {
    auto picture = std::make_unique<TDIB>(Width(), Height(), 32, Storage::Section);
    PaintControlToDIB(*this, *picture, 0, 0);
    return picture;
  }
  TColor RenderedAt(int x, int y) { return ColorAt(*Render(), x, y); }
  // As PNG or BMP, by the extension.
  void Save(const std::wstring& fileName) { Render()->SaveToFile(fileName); }

  // What the screen shows once the repaints that were asked for are done.
  TColor ShownAt(int x, int y) {
    Update();
    return ScreenPixel(ClientToScreen({x, y}));
  }
  // The box around what is waiting to be repainted.
  TRect PendingArea() const { return Region::UpdateAreaOf(WindowHandle()).Box(); }

  void Paint() override {
    if (TDIB* bitmap = Canvas().Bitmap()) {
      bitmap->FillRectAlpha(GetSizeRect(), ToPixel(Color()).Opaque());
    }
  }

  void MouseWheelHandler(TMessage& message) override { ForwardMouseWheel(*this, message, true); }

 private:
  StoppedAnimClock clock_;
  TDispMetrics metrics_;
  std::optional<HostWindow> host_;
};

}  // namespace tidewell
