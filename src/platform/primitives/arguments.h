#pragma once

// What every primitive checks before it touches memory.

#include <cstddef>

#include "abi/primitives.h"

namespace tidewell {

inline IppStatus Check(int count, const auto*... pointers) {
  if ((!pointers || ...)) return ippStsNullPtrErr;
  return count > 0 ? ippStsNoErr : ippStsSizeErr;
}

inline IppStatus Check(IppiSize size, const auto*... pointers) {
  return Check(size.Height > 0 ? size.Width : 0, pointers...);
}

// An image as the primitives receive it: its first row, and the bytes from row to row.
template <class Byte>
struct Rows {
  Byte* First;
  std::ptrdiff_t Step;

  Byte* operator[](int y) const { return First + y * Step; }
};

using SourceRows = Rows<const Ipp8u>;
using TargetRows = Rows<Ipp8u>;

}  // namespace tidewell
