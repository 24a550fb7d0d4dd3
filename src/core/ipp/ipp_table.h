#pragma once

#include <cstddef>
#include <type_traits>

#include "abi/primitives.h"
#include "core/ipp/ipp_names.h"

namespace tidewell {

template <class Function>
struct TIppEntry;

// A function of the primitives library, called like the function itself. While it is unbound a call
// writes nothing and reports an error, so callers need no test; but they must not count on an
// output having been filled for anything that could crash.
template <class... Args>
struct TIppEntry<IppStatus(Args...)> {
  IppStatus (*Code)(Args...) = nullptr;

  IppStatus operator()(Args... args) const { return Code ? Code(args...) : ippStsErr; }
};

// A function of the library that nothing calls. It is bound and reported like the others, but it
// offers no call.
struct TIppUncalledEntry {
  void (*Code)() = nullptr;
};

// One entry for each function of the library, in binding order and under its own name:
//
//   IppFunctionTable.ippsMulC_32f_I(gain, values, count);
struct TIppFunctionTable {
// NOLINTBEGIN(bugprone-macro-parentheses): the argument names a member
#define TIDEWELL_CALLED(name) TIppEntry<decltype(tidewell::name)> name;
#define TIDEWELL_UNCALLED(name) TIppUncalledEntry name;
#define TIDEWELL_AGAIN(name)
  TIDEWELL_FOR_EACH_IPP_BINDING(TIDEWELL_CALLED, TIDEWELL_UNCALLED, TIDEWELL_AGAIN)
#undef TIDEWELL_CALLED
#undef TIDEWELL_UNCALLED
#undef TIDEWELL_AGAIN
  // NOLINTEND(bugprone-macro-parentheses)
};

inline constexpr std::size_t kIppFunctionCount = 421;
static_assert(sizeof(TIppFunctionTable) == kIppFunctionCount * sizeof(void*));

// Every primitive is an entry that can be called.
#define TIDEWELL_EXPECT_CALLABLE(name) \
  static_assert(                       \
      std::is_same_v<decltype(TIppFunctionTable::name), TIppEntry<decltype(tidewell::name)>>);
TIDEWELL_FOR_EACH_PRIMITIVE(TIDEWELL_EXPECT_CALLABLE)
#undef TIDEWELL_EXPECT_CALLABLE

// Bound at start-up by LoadIppLibrary; afterwards only read, from any thread.
inline constinit TIppFunctionTable IppFunctionTable;

}  // namespace tidewell
