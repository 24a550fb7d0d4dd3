#pragma once

// Popup() does not return while its menu is open, so a test is a script that a timer resumes from
// within whichever message loop is running:
//
//   Play([&]() -> Script {
//     co_await Open();
//     co_await Key(VK_DOWN);
//     EXPECT_EQ(Lit(), L"First");
//   });
//
// Quick timers tick only while a script is in Wait() or Until(). However long a busy machine takes
// between two other steps, no submenu opens or closes and no button repeats.

#include <coroutine>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/base/quick_graphic_control.h"
#include "core/base/scope_guard.h"
#include "graphics/env/gui_settings.h"
#include "platform/gui/application.h"
#include "support/control_stage.h"
#include "windows/menus/menu_tracker.h"
#include "windows/menus/menu_window.h"

namespace tidewell {

struct Script {
  struct promise_type {
    Script get_return_object() {
      return {std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { ADD_FAILURE() << "The script has thrown"; }
  };

  std::coroutine_handle<> Rest;
};

// Awaiting it lets everything that is queued be delivered.
using Pause = std::suspend_always;

class PlainControl : public TQuickGraphicControl {
 public:
  void Paint() override {}
};

// A stage in a host's window, and on it a control whose context menu is `menu_`.
class MenuTest : public testing::Test {
 protected:
  using Captions = std::vector<std::wstring>;
  static constexpr TPoint kMenuCorner{400, 300};

  MenuTest() {
    opener_.SetPopupMenu(&menu_);
    MoveMouse({110, 650});
  }
  ~MenuTest() override {
    SetFancyAnimations(kDefaultAnimationLevel);
    DefaultMenuLook().LoadDefaults();
    Settle();
  }

  void Play(const std::function<Script()>& script) {
    const ScopedValue holdTimers(Application().OnMessage, [this](const MSG& message, bool& drop) {
      drop = message.message == kQuickTimerTick && !condition_;
    });
    playing_ = this;
    rest_ = script().Rest;
    const UINT_PTR timer = SetTimer(nullptr, 0, 25, [](HWND, UINT, UINT_PTR, DWORD) {
      if (playing_) playing_->Resume();
    });
    while (!rest_.done() && PumpUntil([&] { return rest_.done() || action_; }, 60'000)) {
      if (action_) std::exchange(action_, {})();
    }
    KillTimer(nullptr, timer);
    playing_ = nullptr;
    EXPECT_TRUE(rest_.done());
    rest_.destroy();
  }

  // Has the host's own loop call something that may not return for a while.
  Pause Do(std::function<void()> action) {
    action_ = std::move(action);
    return Until([this] { return !action_; });
  }
  Pause Open(TPoint at = kMenuCorner) {
    return Do([this, at] { menu_.Popup(at.X, at.Y); });
  }
  Pause Until(std::function<bool()> condition) {
    condition_ = std::move(condition);
    deadline_ = GetTickCount64() + 20'000;
    return {};
  }
  Pause Wait(int milliseconds) {
    return Until([end = GetTickCount64() + milliseconds] { return GetTickCount64() > end; });
  }
  static Pause Key(int key) {
    SendKey(key, true);
    SendKey(key, false);
    return {};
  }
  static Pause Move(TPoint to) {
    SendMouseTo(to);
    return {};
  }
  static Pause Button(TMouseButton button, bool down) {
    SendButton(button, down);
    return {};
  }
  static Pause Click(TPoint at, TMouseButton button = mbLeft) {
    SendMouseTo(at);
    SendButton(button, true);
    return Button(button, false);
  }

  // Items without sub-items note in `clicked_` that they were clicked.
  TQuickMenuItem& Add(const std::wstring& caption, TMenuItem* parent = nullptr) {
    return AddQuickMenuItem(parent ? *parent : menu_.Items(), -1, caption,
                            [this](TComponent& sender) {
                              const auto& item = static_cast<TMenuItem&>(sender);
                              if (item.Count() == 0) clicked_.push_back(item.Caption);
                            });
  }
  void AddAll(const Captions& captions, TMenuItem* parent = nullptr) {
    for (const std::wstring& caption : captions) Add(caption, parent);
  }
  void AddNumbered(int count) {
    for (int number = 0; number < count; ++number) Add(L"Item " + std::to_wstring(number));
  }
  TMenuItem& Item(int index) { return menu_.Items().Item(index); }

  static int Depth() {
    return QuickMenuIsOpen() ? static_cast<int>(MenuTracker::Current()->Windows().size()) : 0;
  }
  static TQuickPopupMenuWindow& Window(int level = 0) {
    if (!QuickMenuIsOpen()) throw std::logic_error("No menu is open");
    return *MenuTracker::Current()->Windows().at(level);
  }
  // The caption that is highlighted in the deepest window.
  static std::wstring Lit() {
    const TMenuItem* item = Window(Depth() - 1).Highlighted();
    return item ? item->Caption : L"";
  }
  static TPoint At(const TMenuItem& item, int level = 0) {
    const TRect rect = Window(level).ItemScreenRect(&item);
    return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
  }
  static std::unique_ptr<TDIB> Picture(TWinControl& window) {
    auto picture = std::make_unique<TDIB>(window.Width(), window.Height(), 32, Storage::Section);
    PaintControlToDIB(window, *picture, 0, 0);
    return picture;
  }

  TQuickPopupMenu menu_;
  ControlStage stage_{400, 200};
  PlainControl& opener_ = stage_.Place<PlainControl>(TRect::Sized(20, 60, 40, 40));
  HostWindow& host_ = stage_.ShowOnScreen();
  Captions clicked_;

 private:
  static constexpr UINT kQuickTimerTick = 36860;

  void Resume() {
    if (resuming_ || rest_.done()) return;
    if (condition_ && !condition_()) {
      if (GetTickCount64() < deadline_) return;
      ADD_FAILURE() << "Waited in vain";
    }
    // What has just come about gets one more period to settle.
    if (std::exchange(condition_, {})) return;
    resuming_ = true;
    rest_.resume();
    resuming_ = false;
    if (rest_.done()) CloseOpenMenu();
  }

  static inline MenuTest* playing_ = nullptr;
  std::coroutine_handle<> rest_;
  std::function<void()> action_;
  std::function<bool()> condition_;
  ULONGLONG deadline_ = 0;
  bool resuming_ = false;
};

}  // namespace tidewell
