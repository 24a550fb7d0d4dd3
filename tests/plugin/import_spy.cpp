/*
 * Redirects chosen imports of the loaded plug-in libraries to wrappers that do the real call and
 * keep count of it. SpyOnImports finds each slot by name through ImportSlot and overwrites the
 * address there, while the wrappers reach the real functions through this module's own imports and
 * so do not call themselves. Heap calls are counted for each thread, and the other resources for
 * the whole process. What a library did before its slots were replaced is not in the counts.
 */
#include "plugin/import_spy.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include <malloc.h>

#include "support/loaded_plugin.h"

namespace tidewell {
namespace {

constexpr int kScribble = 0xDD;  // eight of them are no address

// Kept for each thread, so that a test can measure one thread while others allocate.
constinit thread_local int heapCalls = 0;
int windowClasses = 0;
int hooks = 0;
int queueTimers = 0;
// A timer id is unique only within its window, hence the pair. As a set, it counts a timer that is
// set again under the same id once.
std::set<std::pair<HWND, UINT_PTR>> messageTimers;

void* SpyMalloc(std::size_t size) {
  ++heapCalls;
  return std::malloc(size);
}

void* SpyCalloc(std::size_t count, std::size_t size) {
  ++heapCalls;
  return std::calloc(count, size);
}

void* SpyRealloc(void* block, std::size_t size) {
  ++heapCalls;
  return std::realloc(block, size);
}

void SpyFree(void* block) {
  ++heapCalls;
  // A call with null still counts, but there is no block whose size could be asked.
  if (!block) return;
  void* (*volatile const fill)(void*, int, std::size_t) = std::memset;  // or it is optimised away
  fill(block, kScribble, _msize(block));
  std::free(block);
}

// Passes the result of a call on, and counts the call if it succeeded.
auto Tally(int& live, int change, auto result) {
  // A zero ATOM, a null hook and FALSE all mean failure, so one test serves every caller.
  if (result) live += change;
  return result;
}

ATOM SpyRegisterClass(const WNDCLASSW* windowClass) {
  return Tally(windowClasses, +1, RegisterClassW(windowClass));
}

BOOL SpyUnregisterClass(LPCWSTR name, HINSTANCE module) {
  return Tally(windowClasses, -1, UnregisterClassW(name, module));
}

HHOOK SpyHook(int kind, HOOKPROC procedure, HINSTANCE module, DWORD thread) {
  return Tally(hooks, +1, SetWindowsHookExW(kind, procedure, module, thread));
}

BOOL SpyUnhook(HHOOK hook) { return Tally(hooks, -1, UnhookWindowsHookEx(hook)); }

BOOL SpyCreateQueueTimer(HANDLE* timer, HANDLE queue, WAITORTIMERCALLBACK callback, void* argument,
                         DWORD due, DWORD period, ULONG flags) {
  return Tally(queueTimers, +1,
               CreateTimerQueueTimer(timer, queue, callback, argument, due, period, flags));
}

BOOL SpyDeleteQueueTimer(HANDLE queue, HANDLE timer, HANDLE done) {
  return Tally(queueTimers, -1, DeleteTimerQueueTimer(queue, timer, done));
}

UINT_PTR SpySetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC procedure) {
  const UINT_PTR result = SetTimer(window, id, period, procedure);
  // Without a window the system picks the id and returns it. With one, the result only tells
  // success, and the timer goes by the id that was passed. Either way the key is what KillTimer
  // will be given.
  if (result) messageTimers.emplace(window, window ? id : result);
  return result;
}

BOOL SpyKillTimer(HWND window, UINT_PTR id) {
  messageTimers.erase({window, id});
  return KillTimer(window, id);
}

void Replace(HMODULE module, const char* name, auto* spy) {
  void** const slot = ImportSlot(module, name);
  if (!slot) return;
  DWORD protection;
  // The table may be read-only once the module is loaded. The old protection is kept and put back
  // after the write.
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
  *slot = reinterpret_cast<void*>(spy);
  VirtualProtect(slot, sizeof *slot, protection, &protection);
}

template <class T>
T* At(HMODULE module, ULONGLONG offset) {
  return reinterpret_cast<T*>(reinterpret_cast<char*>(module) + offset);
}

}  // namespace

void SpyOnImports() {
  for (const wchar_t* file : kLibraryFiles) {
    const HMODULE module = GetModuleHandleW(file);
    // The slot of free doubles as the mark of a library already treated, which relies on each of
    // them importing free by name. A library that was unloaded and loaded again has a fresh table
    // and is treated anew.
    if (!module || *ImportSlot(module, "free") == SpyFree) continue;
    Replace(module, "malloc", SpyMalloc);
    Replace(module, "calloc", SpyCalloc);
    Replace(module, "realloc", SpyRealloc);
    Replace(module, "free", SpyFree);
    Replace(module, "RegisterClassW", SpyRegisterClass);
    Replace(module, "UnregisterClassW", SpyUnregisterClass);
    Replace(module, "SetWindowsHookExW", SpyHook);
    Replace(module, "UnhookWindowsHookEx", SpyUnhook);
    Replace(module, "CreateTimerQueueTimer", SpyCreateQueueTimer);
    Replace(module, "DeleteTimerQueueTimer", SpyDeleteQueueTimer);
    Replace(module, "SetTimer", SpySetTimer);
    Replace(module, "KillTimer", SpyKillTimer);
  }
}

void** ImportSlot(HMODULE module, const char* name) {
  const auto* headers = At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
  const DWORD table =
      headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  // A descriptor without a name ends the list.
  for (auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(module, table); library->Name; ++library) {
    const auto* names = At<ULONGLONG>(module, library->OriginalFirstThunk);
    for (int i = 0; names[i]; ++i) {
      // An import by number has no name to compare.
      if (IMAGE_SNAP_BY_ORDINAL(names[i])) continue;
      const char* imported = At<char>(module, names[i] + offsetof(IMAGE_IMPORT_BY_NAME, Name));
      // The two arrays run in parallel: the first keeps the names, the second holds the addresses
      // that calls go through. An index found in one is therefore valid in the other, even after
      // the address was replaced.
      if (std::strcmp(imported, name) == 0) return At<void*>(module, library->FirstThunk) + i;
    }
  }
  return nullptr;
}

int HeapCallsOnThisThread() { return heapCalls; }
int LiveWindowClasses() { return windowClasses; }
int LiveHooks() { return hooks; }

int LiveTimers() {
  // A window takes its timers with it.
  std::erase_if(messageTimers, [](auto timer) { return timer.first && !IsWindow(timer.first); });
  return queueTimers + static_cast<int>(messageTimers.size());
}

}  // namespace tidewell
