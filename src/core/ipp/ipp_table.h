#pragma once

#include "abi/primitives.h"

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

// One entry for each primitive, under its own name:
//
//   IppFunctionTable.ippsMulC_32f_I(gain, values, count);
struct TIppFunctionTable {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument names a member
#define TIDEWELL_ENTRY(name) TIppEntry<decltype(tidewell::name)> name;
  TIDEWELL_FOR_EACH_PRIMITIVE(TIDEWELL_ENTRY)
#undef TIDEWELL_ENTRY
};

// Bound at start-up by LoadIppLibrary; afterwards only read, from any thread.
inline constinit TIppFunctionTable IppFunctionTable;

}  // namespace tidewell
