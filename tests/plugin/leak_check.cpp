/*
 * Finds leaks by repeating an action and counting the process's resources after each round.
 * LeaksOf asks every counter in kResources, keeps a Trend for each, and names those that grew.
 * Some counters look the resources up in the system, while classes, hooks and timers come from the
 * import spy. The counters take no arguments, so a new kind of resource needs only a function and
 * a row in the table.
 */
#include "plugin/leak_check.h"

#include <array>
#include <span>

#include "core/base/win32.h"
#include <tlhelp32.h>

#include "core/base/handles.h"
#include "plugin/import_spy.h"
#include "support/gdi_objects.h"

namespace tidewell {
namespace {

int WindowsUnder(HWND parent) {
  int count = 0;
  for (HWND window = nullptr; (window = FindWindowExW(parent, window, nullptr, nullptr));) {
    // Other threads and programs have windows under the same parents; those are skipped along with
    // their children.
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) continue;
    count += 1 + WindowsUnder(window);
  }
  return count;
}

int Windows() { return WindowsUnder(nullptr) + WindowsUnder(HWND_MESSAGE); }

// ShowCursor returns the new display count, so hiding and showing reads it without changing it. A
// count of 0 goes to -1 and back and gives 0; after one stray hide the result is 1.
int TimesThePointerIsHidden() {
  ShowCursor(FALSE);
  return -ShowCursor(TRUE);
}

int ThreadSlots() {
  const DWORD firstFree = TlsAlloc();
  TlsFree(firstFree);
  return static_cast<int>(firstFree);
}

// Handles are given out from the bottom, so a long run of free ones is the end.
int Handles() {
  constexpr int kLongRun = 32;
  int count = 0;
  // Handle values are multiples of four. With only 4, 8 and 16 open, the count is 3 and the search
  // ends after the 32 free values from 20 to 144.
  for (std::uintptr_t value = 4, run = 0; run < kLongRun; value += 4) {
    DWORD flags;
    const bool open = GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags);
    count += open;
    run = open ? 0 : run + 1;
  }
  return count;
}

int Threads() {
  const OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 thread{sizeof thread};
  int count = 0;
  for (bool more = Thread32First(snapshot.get(), &thread); more;
       more = Thread32Next(snapshot.get(), &thread)) {
    // The snapshot holds the threads of the whole system, whatever process id is passed with this
    // flag.
    count += thread.th32OwnerProcessID == GetCurrentProcessId();
  }
  return count;
}

int HeapBytes() {
  int bytes = 0;
  HANDLE heaps[32];
  for (const HANDLE heap : std::span(heaps, GetProcessHeaps(std::size(heaps), heaps))) {
    // Keeps other threads from changing the heap during the walk.
    HeapLock(heap);
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += static_cast<int>(entry.cbData);
    }
    HeapUnlock(heap);
  }
  return bytes;
}

struct Resource {
  const char* Name;
  int (*Count)();

  // The system's pools and caches take some of these now and then; a leak comes with every round.
  bool SharedWithSystem = false;
};

constexpr Resource kResources[] = {
    {"windows", Windows},
    {"classes", LiveWindowClasses},
    {"hooks", LiveHooks},
    {"timers", LiveTimers},
    {"hidden pointers", TimesThePointerIsHidden},
    {"thread slots", ThreadSlots},
    {"GDI objects", CountGdiObjects, true},
    {"handles", Handles, true},
    {"threads", Threads, true},
    {"memory", HeapBytes, true},
};

struct Trend {
  int First = 0;
  int Last = 0;
  int Rises = 0;
};

}  // namespace

std::string LeaksOf(int rounds, const std::function<void()>& round) {
  std::array<Trend, std::size(kResources)> trends;
  for (int number = 0; number <= rounds; ++number) {
    round();
    for (std::size_t i = 0; i < trends.size(); ++i) {
      Trend& trend = trends[i];
      const int count = kResources[i].Count();
      // The extra first round sets the baseline and leaves Rises at 0, as the count then equals
      // Last.
      if (number == 0) trend = {count, count};
      trend.Rises += count > trend.Last;
      trend.Last = count;
    }
  }

  std::string leaks;
  for (std::size_t i = 0; i < trends.size(); ++i) {
    const auto [first, last, rises] = trends[i];
    // More than three quarters of the rounds must have risen: all 4 of 4, since 4 × 3 is not above
    // 12, or 38 of 50. The other resources are reported as soon as they end higher than they
    // began.
    const bool steadily = 4 * rises > 3 * rounds;
    if (last <= first || (kResources[i].SharedWithSystem && !steadily)) continue;
    leaks += (leaks.empty() ? "" : ", ") + std::string(kResources[i].Name);
  }
  return leaks;
}

}  // namespace tidewell
