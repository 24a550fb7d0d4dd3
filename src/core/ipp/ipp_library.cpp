#include "core/ipp/ipp_library.h"

#include <bit>
#include <climits>
#include <string>
#include <utility>

#include "core/base/buffers.h"
#include "core/base/floating_point.h"
#include "core/base/shared_library.h"
#include "core/ipp/ipp_table.h"

namespace tidewell {
namespace {

constinit HMODULE library = nullptr;

FARPROC FindExport(const std::string& name) {
  return library ? GetProcAddress(library, name.c_str()) : nullptr;
}

// Every name is looked up each time it is bound, and reported each time it is missing.
bool Bind(auto& entry, const char* name) {
  FARPROC code = nullptr;
  const bool bound = BindIppFunction(code, name, false);
  entry.Code = std::bit_cast<decltype(entry.Code)>(code);
  return bound;
}

// FillZero's way into the library. A length beyond 32 bits would wrap, so such a fill is left to
// the standard one.
bool ZeroThroughTable(void* memory, std::size_t size) {
  return size <= INT_MAX && IppFunctionTable.ippsZero_8u(static_cast<Ipp8u*>(memory),
                                                         static_cast<int>(size)) == ippStsNoErr;
}

}  // namespace

bool LoadIppLibrary() {
  if (library) return true;
  library = LoadSharedLibrary(L"dsp_ippv2.dll", true).release();
  if (!library) return false;

  bool complete = true;
#define TIDEWELL_BIND(name) complete = Bind(IppFunctionTable.name, #name) && complete;
  TIDEWELL_FOR_EACH_IPP_BINDING(TIDEWELL_BIND, TIDEWELL_BIND, TIDEWELL_BIND)
#undef TIDEWELL_BIND
  ZeroFillHook = ZeroThroughTable;

  IppFunctionTable.ippSetFlushToZero(1, nullptr);
  IppFunctionTable.ippSetDenormAreZeros(1);
  // Whatever else the library changed while it loaded does not stay.
  ResetFpuControlWord();
  ResetMxcsr();
  return complete;
}

void UnloadIppLibrary() {
  // Nothing may call into the library once it is freed, which can happen before the end.
  ZeroFillHook = nullptr;
  IppFunctionTable = {};
  if (library) FreeLibrary(std::exchange(library, nullptr));
}

HMODULE GetIppModule() { return library; }

bool BindIppFunction(FARPROC& entry, const char* name, bool unloadOnFail) {
  const std::string plain = name;
  entry = FindExport(plain);
  if (!entry) entry = FindExport("legacy90" + plain);
  if (entry) return true;

  if (unloadOnFail) UnloadIppLibrary();
  const std::wstring report =
      L"IPP function not found: " + std::wstring(plain.begin(), plain.end());
  OutputDebugStringW(report.c_str());
  return false;
}

}  // namespace tidewell
