// The checks that the other tests rely on can fail.

#include "plugin/leak_check.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/import_spy.h"
#include "plugin/rough_host.h"
#include "support/host_window.h"

namespace tidewell {
namespace {

// Calls a system function the way the plug-in does: through its import table.
#define AS_PLUGIN(function) \
  reinterpret_cast<decltype(&function)>(*ImportSlot(GetModuleHandleW(kPluginFile), #function))

using Undo = std::function<void()>;

LRESULT CALLBACK Pass(int code, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// No parent gives a top-level window, HWND_MESSAGE a message-only one, and a real window a child.
// Together they reach both roots of the window count and its descent into children.
Undo LeakWindow(HWND parent) {
  const HWND window = CreateWindowExW(0, L"STATIC", nullptr, parent ? WS_CHILD : 0, 0, 0, 0, 0,
                                      parent, nullptr, nullptr, nullptr);
  return [=] { DestroyWindow(window); };
}

Undo LeakClass() {
  // The number of live classes makes the name new in each round, since nothing is unregistered
  // before the rounds are over.
  const std::wstring name = L"Leak" + std::to_wstring(LiveWindowClasses());
  const WNDCLASSW leaked{.lpfnWndProc = DefWindowProcW, .lpszClassName = name.c_str()};
  AS_PLUGIN(RegisterClassW)(&leaked);
  return [=] { AS_PLUGIN(UnregisterClassW)(name.c_str(), nullptr); };
}

Undo LeakHook() {
  const HHOOK hook = AS_PLUGIN(SetWindowsHookExW)(WH_MOUSE, Pass, nullptr, GetCurrentThreadId());
  return [=] { AS_PLUGIN(UnhookWindowsHookEx)(hook); };
}

Undo LeakMessageTimer() {
  // Without a window the id is the system's choice, so the result must be kept for KillTimer. The
  // longest period keeps the timer from firing during the test.
  const UINT_PTR timer = AS_PLUGIN(SetTimer)(nullptr, 0, USER_TIMER_MAXIMUM, nullptr);
  return [=] { AS_PLUGIN(KillTimer)(nullptr, timer); };
}

Undo LeakQueueTimer() {
  HANDLE timer;
  AS_PLUGIN(CreateTimerQueueTimer)
  (
      &timer, nullptr, [](void*, BOOLEAN) {}, nullptr, 0, 0, 0);
  // INVALID_HANDLE_VALUE makes the call wait for a running callback, so it can report success; the
  // spy lowers its count only then.
  return [=] { AS_PLUGIN(DeleteTimerQueueTimer)(nullptr, timer, INVALID_HANDLE_VALUE); };
}

// The suspended thread stays alive until the undo step, which lets it run out and waits before
// closing the handle.
Undo LeakThread() {
  const HANDLE thread = CreateThread(
      nullptr, 0, [](void*) { return DWORD{0}; }, nullptr, CREATE_SUSPENDED, nullptr);
  return [=] {
    ResumeThread(thread);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  };
}

template <class Resource>
Undo Until(auto* release, Resource resource) {
  // The resource is captured by value, as it must outlast the function that made it.
  return [=] { release(resource); };
}

TEST(LeakCheck, NoticesEachKindOfLeak) {
  // The library must be loaded and spied on first, because AS_PLUGIN looks up its import slots.
  const SpiedLibrary library;
  const HostWindow window;
  const std::pair<const char*, std::function<Undo()>> leaks[] = {
      {"windows", [] { return LeakWindow(nullptr); }},
      {"windows", [] { return LeakWindow(HWND_MESSAGE); }},
      {"windows", [&] { return LeakWindow(window.Handle()); }},
      {"classes", LeakClass},
      {"hooks", LeakHook},
      {"timers", LeakMessageTimer},
      {"timers", LeakQueueTimer},
      {"hidden pointers", [] { return ShowCursor(FALSE), Until(ShowCursor, TRUE); }},
      {"thread slots", [] { return Until(TlsFree, TlsAlloc()); }},
      {"GDI objects", [] { return Until(DeleteObject, CreateRectRgn(0, 0, 1, 1)); }},
      {"handles", [] { return Until(CloseHandle, CreateEventW(nullptr, FALSE, FALSE, nullptr)); }},
      {"threads", LeakThread},
      {"memory", [] { return Until(free, AS_PLUGIN(malloc)(1 << 20)); }},
  };
  for (const auto& [name, leak] : leaks) {
    std::vector<Undo> undos;
    // Nothing is undone until LeaksOf has returned. The counts thus rise in all 4 measured rounds,
    // which the resources shared with the system need in order to be reported.
    const std::string found = LeaksOf(4, [&] { undos.push_back(leak()); });
    // Looks for the name among others, because one leak can show as several: a leaked thread also
    // holds a handle.
    EXPECT_NE(found.find(name), found.npos) << name << " is not among: " << found;
    for (const Undo& undo : undos) undo();
  }
}

TEST(LeakCheck, SeesThePluginUseTheHeap) {
  FakeHost host;
  const SpiedLibrary library;
  const LoadedPlugin plugin(host);
  const int before = HeapCallsOnThisThread();
  // Shows that the counter moves at all; without this, a test that expects no heap calls could
  // pass with a spy that sees nothing.
  plugin.Send(PLUGMSG_SampleRate, 192000);  // longer delay lines
  EXPECT_GT(HeapCallsOnThisThread(), before);
}

}  // namespace
}  // namespace tidewell
