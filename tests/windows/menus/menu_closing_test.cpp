#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/scope_guard.h"
#include "platform/gui/application.h"
#include "windows/menus/menu_testing.h"

namespace tidewell {
namespace {

// The system does not list hooks. But this one is older than the menu's and so is called by it,
// which shows in how deep the stack is.
template <int Kind>
class HookProbe {
 public:
  // `trigger` makes the system call the hooks.
  explicit HookProbe(std::function<void()> trigger) : trigger_(std::move(trigger)) {}
  bool SeesAnotherHook() const { return Depth() > alone_ + kFrameAlignment; }

 private:
  static constexpr int kFrameAlignment = 128;

  static std::intptr_t StackPointer() {
    return reinterpret_cast<std::intptr_t>(__builtin_frame_address(0));
  }
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    reached_ = StackPointer();
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  [[gnu::noinline]] std::intptr_t Depth() const {
    trigger_();
    return StackPointer() - reached_;
  }

  static inline std::intptr_t reached_ = 0;
  Owned<HHOOK, UnhookWindowsHookEx> hook_{
      SetWindowsHookExW(Kind, Hook, nullptr, GetCurrentThreadId())};
  std::function<void()> trigger_;
  std::intptr_t alone_ = Depth();
};

class MenuClosing : public MenuTest {
 protected:
  MenuClosing() {
    Add(L"Plain");
    Add(L"Inner", &Add(L"More"));
    menu_.PopupComponent = &opener_;
  }

  static int CountMenuWindows() {
    int count = 0;
    const auto look = [](HWND window, LPARAM total) -> BOOL {
      *reinterpret_cast<int*>(total) += !!dynamic_cast<TQuickPopupMenuWindow*>(FindControl(window));
      return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), look, reinterpret_cast<LPARAM>(&count));
    return count;
  }
};

TEST_F(MenuClosing, EveryWayLeavesNoHookAndNoWindow) {
  const OwnedWindow framed(CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, L"TestHost", L"",
                                           WS_CAPTION, 700, 500, 200, 100, nullptr, nullptr,
                                           ThisModule(), nullptr));
  ShowWindow(framed.get(), SW_SHOWNOACTIVATE);
  HookProbe<WH_CALLWNDPROC> sent([&] { SendMessageW(host_.Handle(), WM_NULL, 0, 0); });
  HookProbe<WH_MOUSE> mouse([x = 120]() mutable {
    SendMouseTo({++x, 650});
    for (MSG message; PeekMessageW(&message, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);) {
    }
  });

  const std::pair<const char*, std::function<void()>> ways[] = {
      {"choice", [&] { Click(At(Item(0))); }},
      {"escape", [] { Key(VK_ESCAPE), Key(VK_F3); }},
      {"alt", [] { Key(VK_MENU); }},
      {"click outside",
       [] {
         Click({200, 600});
       }},
      {"release outside",
       [&] {
         Move(At(Item(1))), Button(mbLeft, true), Move({200, 600}), Button(mbLeft, false);
       }},
      {"click on a frame",
       [] {
         Click({780, 510}, mbMiddle);
       }},
      {"deactivation", [&] { SendMessageW(host_.Handle(), WM_ACTIVATEAPP, FALSE, 0); }},
      {"a window closing", [&] { PostMessageW(framed.get(), WM_CLOSE, 0, 0); }},
      {"a call", [] { CloseOpenMenu(); }},
      {"its own window destroyed", [] { DestroyWindow(Window().WindowHandle()); }},
      {"its own window freed", [] { Window().Free(); }},
      {"the opener destroyed", [&] { opener_.Free(); }},  // the last: it is gone for good
  };
  int closings = 0;
  menu_.OnCloseMenu = [&](TComponent&) { ++closings; };
  Play([&]() -> Script {
    for (const auto& way : ways) {
      co_await Open();
      co_await Key('M');
      EXPECT_EQ(Depth(), 2) << way.first;
      EXPECT_TRUE(sent.SeesAnotherHook() && mouse.SeesAnotherHook()) << way.first;
      way.second();
      co_await Until([] { return CountMenuWindows() == 0; });
      EXPECT_FALSE(QuickMenuIsOpen()) << way.first;
      EXPECT_FALSE(sent.SeesAnotherHook() || mouse.SeesAnotherHook()) << way.first;
      EXPECT_EQ(std::exchange(closings, 0), 1) << way.first;
      EXPECT_EQ(Screen().Cursor(), crDefault) << way.first;
    }
  });
}

TEST_F(MenuClosing, QuitIsPostedAgainForTheHost) {
  MSG quit{};
  Play([&]() -> Script {
    co_await Do([&] {
      PostQuitMessage(7);
      menu_.Popup(0, 0);
      while (quit.message != WM_QUIT && PeekMessageW(&quit, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&quit);
      }
    });
  });
  EXPECT_EQ(quit.message, UINT{WM_QUIT});
  EXPECT_EQ(quit.wParam, 7u);
}

// The application's message event sees a quit first, and one that it handles goes no further.
TEST_F(MenuClosing, AQuitThatTheApplicationHandlesIsDropped) {
  int quits = 0;
  Play([&]() -> Script {
    co_await Open();
    const auto holdTimers = Application().OnMessage;  // the fixture's own, which Play() restores
    Application().OnMessage = [&, holdTimers](const MSG& message, bool& handled) {
      holdTimers(message, handled);
      if (message.message == WM_QUIT) handled = (++quits, true);
    };
    PostQuitMessage(7);
    co_await Until([&] { return quits > 0; });
    EXPECT_TRUE(QuickMenuIsOpen());
    MSG quit;
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
  });
  EXPECT_EQ(quits, 1);
}

TEST_F(MenuClosing, AnExceptionLeavesItClosed) {
  const ScopedValue idle(Application().OnIdle, [](bool&) { throw std::runtime_error("idle"); });
  menu_.OnCloseWindow = [](auto&, auto&) { throw std::logic_error("closing"); };
  EXPECT_THROW(menu_.Popup(0, 0), std::runtime_error);
  EXPECT_FALSE(QuickMenuIsOpen());
  Settle();
  EXPECT_EQ(CountMenuWindows(), 0);
}

// The call stack runs through the opener, and unwinds after it has gone. Only then is the choice
// dropped: an opener that is merely hidden or without its window still takes it.
TEST_F(MenuClosing, DestroyingItsOpenerClosesItAtOnceAndDropsTheChoice) {
  std::unique_ptr<ControlStage> editor;
  const struct {
    const char* Name;
    std::function<void()> Lose;
    bool Destroys;
  } losses[] = {{"hidden", [&] { editor->Hide(); }, false},
                {"unparented", [&] { editor->SetParentWindow(nullptr); }, false},
                {"window destroyed", [&] { DestroyWindow(editor->WindowHandle()); }, false},
                {"destroyed", [&] { editor.reset(); }, true}};
  stage_.Hide();
  Play([&]() -> Script {
    for (const auto& loss : losses) {
      for (const bool chosen : {false, true}) {
        editor = std::make_unique<ControlStage>();
        auto& knob = editor->Place<PlainControl>(TRect::Sized(10, 10, 30, 30));
        knob.SetPopupMenu(&menu_);
        editor->SetParentWindow(host_.Handle());
        co_await Click(CenterOf(knob), mbRight);
        EXPECT_TRUE(QuickMenuIsOpen());
        if (chosen) MenuTracker::Current()->ActivateMenuItem(Item(0));
        loss.Lose();
        EXPECT_EQ(QuickMenuIsOpen(), !chosen && !loss.Destroys) << loss.Name;
        CloseOpenMenu();
        co_await Pause{};
        const bool taken = chosen && !loss.Destroys;
        EXPECT_EQ(std::exchange(clicked_, {}), taken ? Captions{L"Plain"} : Captions{})
            << loss.Name;
      }
    }
  });
}

// A host loop that takes input before posted messages lets a right click on another control
// reopen the menu before the choice comes out. Clicked then, the item would work on that control.
TEST_F(MenuClosing, AChoiceThatComesOutAfterTheMenuReopensForAnotherControlIsDropped) {
  auto& other = stage_.Place<PlainControl>(TRect::Sized(120, 60, 40, 40));
  other.SetPopupMenu(&menu_);
  std::vector<TComponent*> workedOn;
  Item(0).OnClick = [&](TComponent&) { workedOn.push_back(menu_.PopupComponent.get()); };
  Play([&]() -> Script {
    co_await Click(CenterOf(opener_), mbRight);
    MenuTracker::Current()->ActivateMenuItem(Item(0));
    co_await Do([&] {
      SendMouseTo(CenterOf(other));
      SendButton(mbRight, true);
      SendButton(mbRight, false);
      const ULONGLONG deadline = GetTickCount64() + 5000;
      while (menu_.PopupComponent != &other && GetTickCount64() < deadline) {
        if (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
          TranslateMessage(&message);
          DispatchMessageW(&message);
        } else {
          MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_INPUT);
        }
      }
    });
    EXPECT_TRUE(QuickMenuIsOpen());
    EXPECT_EQ(menu_.PopupComponent.get(), &other);
    EXPECT_EQ(workedOn, std::vector<TComponent*>{}) << "the other control is " << &other;
  });
}

TEST_F(MenuClosing, AnyHandlerMayDestroyTheMenuOrItsItems) {
  std::unique_ptr<TQuickPopupMenu> menu;
  const auto destroyMenu = [&](auto&&...) { menu.reset(); };
  const auto destroyItems = [&](auto&&...) { menu->Items().DestroyComponents(); };
  const std::function<void(TMenuItem&)> traps[] = {
      [&](TMenuItem&) { menu->OnPopup = destroyMenu; },
      [&](TMenuItem&) { menu->OnOpenWindow = destroyMenu; },
      [&](TMenuItem&) { menu->OnSelectItem = destroyMenu; },
      [&](TMenuItem&) { menu->OnCloseWindow = destroyMenu; },
      [&](TMenuItem&) { menu->OnCloseMenu = destroyMenu; },
      [&](TMenuItem& item) { item.OnClick = destroyMenu; },
      [&](TMenuItem& item) { item.OnMeasureItem = destroyMenu; },
      [&](TMenuItem& item) { item.OnDrawItem = destroyMenu; },
      [&](TMenuItem&) { menu->OnOpenWindow = destroyItems; },
      [&](TMenuItem&) { menu->OnSelectItem = destroyItems; },
      [&](TMenuItem& item) { item.OnMeasureItem = destroyItems; },
      [&](TMenuItem& item) { item.OnDrawItem = destroyItems; },
  };
  Play([&]() -> Script {
    for (const auto& trap : traps) {
      menu = std::make_unique<TQuickPopupMenu>();
      TMenuItem& more = Add(L"More", &menu->Items());
      Add(L"Inner", &more);
      trap(more);
      co_await Do([&] { menu->Popup(400, 300); });
      for (const int code : {14, 43, 14, 11, 11}) QuickMenuNavigate(code, 1);
      EXPECT_FALSE(QuickMenuIsOpen()) << &trap - traps;
      co_await Pause{};
      EXPECT_TRUE(!menu || menu->Items().Count() == 0) << &trap - traps;
      EXPECT_EQ(CountMenuWindows(), 0) << &trap - traps;
    }
  });
}

// The handlers hear of the closing while the menu is still open and its hooks are still in place.
TEST_F(MenuClosing, TheLastHandlersRunWhileTheMenuIsStillOpen) {
  std::vector<std::string> heard;
  HookProbe<WH_MOUSE> mouse([x = 120]() mutable {
    SendMouseTo({++x, 650});
    for (MSG message; PeekMessageW(&message, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);) {
    }
  });
  const auto note = [&](const char* event) {
    heard.push_back(std::string(event) + (QuickMenuIsOpen() ? " open" : " closed") +
                    (mouse.SeesAnotherHook() ? " hooked" : ""));
  };
  menu_.OnSelectItem = [&](TComponent&, TMenuItem* item) {
    if (!item) note("no selection");
  };
  menu_.OnCloseMenu = [&](TComponent&) {
    note("close");
    EXPECT_TRUE(CloseOpenMenu()) << "it is still the open one, and closing already";
  };
  Play([&]() -> Script {
    co_await Open();
    co_await Key(VK_ESCAPE);
    EXPECT_EQ(heard, (std::vector<std::string>{"no selection open hooked", "close open hooked"}));
    EXPECT_FALSE(QuickMenuIsOpen() || mouse.SeesAnotherHook());
  });
}

TEST_F(MenuClosing, ASecondMenuTakesOverAndAnEmptyOneOpensNothing) {
  TQuickPopupMenu other;
  Add(L"-", &other.Items());
  other.OnCloseMenu = [](TComponent&) { ADD_FAILURE(); };
  Play([&]() -> Script {
    co_await Open();
    other.Popup(0, 0);
    EXPECT_FALSE(QuickMenuIsOpen());
  });
}

TEST_F(MenuClosing, AGestureElsewhereClosesItOrIsRefused) {
  Play([&]() -> Script {
    EXPECT_FALSE(BlockGesturesForMenu(stage_));
    co_await Open();
    EXPECT_TRUE(BlockGesturesForMenu(stage_));
    menu_.SetOptions(poClickAnyOutside);
    EXPECT_FALSE(BlockGesturesForMenu(Window().ScrollBar()));
    EXPECT_TRUE(QuickMenuIsOpen());
    EXPECT_FALSE(BlockGesturesForMenu(stage_));
    EXPECT_FALSE(QuickMenuIsOpen());
  });
}

}  // namespace
}  // namespace tidewell
