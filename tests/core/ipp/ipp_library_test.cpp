/*
 * Checks how the IPP function table is bound to a library and what its entries do when there is
 * none. The fixture points the shared folder at a temporary one, into which a test may put a
 * library of its own before it calls LoadIppLibrary. Functions that are not found are reported as
 * debugger output, which a vectored exception handler collects in a static list. A test then looks
 * at the table, the returned values and that list, and the destructor unloads the library.
 */
#include "core/ipp/ipp_library.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include "core/base/buffers.h"
#include "core/base/floating_point.h"
#include "core/base/paths.h"
#include "core/base/shared_library.h"
#include "core/ipp/ipp_table.h"
#include "graphics/dib/renderer_factory.h"
#include "support/ipp_stand_in.h"
#include "support/private_registry.h"
#include "support/temp_folder.h"

namespace tidewell {
namespace {

namespace fs = std::filesystem;

class IppLibrary : public testing::Test {
 protected:
  IppLibrary() {
    reports.clear();
    // The path has to be in place before the folders are set up again.
    registry.Set(LR"(Software\Halvorn\Shared\Paths)", L"Shared DLLs", shared.Path().wstring());
    ClearSharedFolders();
    InitSharedFolders();
  }
  ~IppLibrary() override {
    // Runs before the members are destroyed, so the library file in the temporary folder is no
    // longer in use by then.
    UnloadIppLibrary();
    RemoveVectoredExceptionHandler(listener);
  }

  // Output for the debugger travels as an exception.
  static LONG WINAPI Listen(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode == static_cast<DWORD>(DBG_PRINTEXCEPTION_C)) {
      // For this exception the second parameter points to the text; the first holds its length.
      reports.emplace_back(reinterpret_cast<const char*>(record.ExceptionInformation[1]));
    }
    return EXCEPTION_CONTINUE_SEARCH;
  }
  static auto ReportsOf(const std::string& name) {
    return std::ranges::count(reports, "IPP function not found: " + name);
  }

  // Static because the handler is a plain function without an object; the constructor empties it
  // for each test.
  static inline std::vector<std::string> reports;
  const PrivateRegistry registry;
  const TempFolder shared;
  const fs::path sharedLibrary = shared / "dsp_ippv2_x64.dll";
  void* const listener = AddVectoredExceptionHandler(TRUE, Listen);
};

TEST_F(IppLibrary, OursFillsTheWholeTableOnce) {
  EXPECT_FALSE(LoadIppLibrary());  // it has only what is called
#define EXPECT_BOUND(name)                                       \
  EXPECT_TRUE(IppFunctionTable.name.Code) << #name;              \
  EXPECT_EQ(reinterpret_cast<void*>(IppFunctionTable.name.Code), \
            reinterpret_cast<void*>(GetProcAddress(GetIppModule(), #name)));
  TIDEWELL_FOR_EACH_PRIMITIVE(EXPECT_BOUND)
#undef EXPECT_BOUND
  // Three of the 421 names are bound twice, and reported at each binding.
  EXPECT_EQ(reports.size(), 424u - 55);
  EXPECT_EQ(ReportsOf("ippMalloc"), 1);
  for (const char* twice : {"ippsCos_64f_A53", "ippsFFTInit_R_32f", "ippsFFTInit_R_64f"}) {
    EXPECT_EQ(ReportsOf(twice), 2) << twice;
  }
  EXPECT_FALSE(IppFunctionTable.ippsCos_64f_A53.Code);

  // Already loaded: the answer is now true, and the missing functions are not reported again.
  EXPECT_TRUE(LoadIppLibrary());
  EXPECT_EQ(ReportsOf("ippMalloc"), 1);

  UnloadIppLibrary();
  EXPECT_FALSE(GetModuleHandleW(L"dsp_ippv2_x64.dll"));
  Ipp8u byte = 7;
  EXPECT_EQ(IppFunctionTable.ippsZero_8u(&byte, 1), ippStsErr);
}

TEST_F(IppLibrary, LendsItsZeroFillToTheBaseServicesWhileItIsLoaded) {
  // Static, so that the lambda can reach it without a capture, which a plain function pointer
  // would not allow.
  static int zeroed = 0;
  std::array<std::uint8_t, 6> bytes;
  LoadIppLibrary();
  {
    const IppStandIn zero(IppFunctionTable.ippsZero_8u, [](Ipp8u*, int count) {
      zeroed = count;
      return ippStsNoErr;
    });
    bytes.fill(1);
    FillZero(bytes.data(), 4);
    EXPECT_EQ(zeroed, 4);
    EXPECT_EQ(bytes[0], 1);  // the stand-in writes nothing
  }
  FillZero(bytes.data(), 4);
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 6>{0, 0, 0, 0, 1, 1}));

  UnloadIppLibrary();
  FillZero(bytes.data(), 6);
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 6>{}));
}

TEST_F(IppLibrary, ASparseOneBindsWhatItHasUnderEitherName) {
  fs::copy_file(fs::path(ModuleFolder(nullptr)) / "sparse_library.dll", sharedLibrary);
  EXPECT_FALSE(LoadIppLibrary());
  // The sparse library sets rounding up as it attaches, so loading has to restore the control
  // register.
  EXPECT_EQ(_mm_getcsr(), DefaultMxcsr());
  // The value tells which export was bound: 1 is the current name, and 2 would be the retired one.
  EXPECT_EQ(IppFunctionTable.ippsZero_8u(nullptr, 0), 1);
  EXPECT_EQ(IppFunctionTable.ippsMove_8u(nullptr, nullptr, 0), 3);
  EXPECT_EQ(IppFunctionTable.ippsSet_32s(0, nullptr, 1), ippStsErr);
  EXPECT_EQ(ReportsOf("ippsMove_8u"), 0);
  EXPECT_EQ(ReportsOf("ippsSet_32s"), 1);
  EXPECT_EQ(ReportsOf("ippsFFTInit_R_32f"), 0);
  EXPECT_EQ(reinterpret_cast<int (*)()>(IppFunctionTable.ippsFFTInit_R_32f.Code)(), 4);
  EXPECT_EQ(ReportsOf("ippsFFTInit_R_64f"), 2);
  EXPECT_EQ(reports.size(), 424u - 4);  // two names once, and one bound twice
  EXPECT_FALSE(BindVectorRenderer());

  FARPROC entry = nullptr;
  EXPECT_FALSE(BindIppFunction(entry, "ippsSet_32s", true));
  EXPECT_FALSE(GetIppModule());
  // The library is gone while the process goes on: a call through an entry that it had filled
  // would jump into freed code.
  std::array<std::uint8_t, 2> bytes{1, 1};
  FillZero(bytes.data(), bytes.size());
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 2>{}));
  // This entry gave 1 while the library was loaded; the error status shows that it no longer leads
  // there.
  EXPECT_EQ(IppFunctionTable.ippsZero_8u(bytes.data(), 1), ippStsErr);
}

TEST_F(IppLibrary, WithoutOneNothingIsBoundOrReported) {
  // Our own lies beside this program, so a file that is found first but cannot load stands for
  // none.
  std::ofstream(sharedLibrary) << "not a library";
  EXPECT_FALSE(LoadIppLibrary());
  EXPECT_FALSE(GetIppModule());
  EXPECT_TRUE(reports.empty());
  Ipp8u byte = 7;
  EXPECT_EQ(IppFunctionTable.ippsZero_8u(&byte, 1), ippStsErr);
  EXPECT_EQ(byte, 7);
  EXPECT_FALSE(BindVectorRenderer());
  EXPECT_FALSE(CreateVectorRenderer());
}

}  // namespace
}  // namespace tidewell
