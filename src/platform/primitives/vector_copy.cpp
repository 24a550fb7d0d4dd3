/*
 * Copies, clears and fills arrays through two small templates, one that moves a block of bytes and
 * one that repeats a 16-byte pattern, with the arguments checked before any memory is written.
 */
#include <cstring>

#include <emmintrin.h>

#include "platform/primitives/arguments.h"

namespace tidewell {
namespace {

template <class Element>
IppStatus Move(const Element* src, Element* dst, int count) {
  if (const IppStatus error = Check(count, src, dst)) return error;
  // Source and destination may overlap, for the functions named copy as well, since they all end
  // up here.
  std::memmove(dst, src, count * sizeof(Element));
  return ippStsNoErr;
}

// `dst` may have any alignment, since rows of pixels in a host's buffer need have none.
template <class Element>
IppStatus Set(__m128i repeated, Element* dst, int count) {
  if (const IppStatus error = Check(count, dst)) return error;
  auto* bytes = reinterpret_cast<char*>(dst);
  const std::size_t size = count * sizeof(Element);
  std::size_t done = 0;
#pragma GCC unroll 4
  // Adding to `done` rather than subtracting 16 from the unsigned `size` keeps a fill shorter than
  // one block from wrapping round to a huge limit.
  for (; done + sizeof repeated <= size; done += sizeof repeated) {
    std::memcpy(bytes + done, &repeated, sizeof repeated);
  }
  // Less than a block is left, in whole elements: seven 32-bit values take one block and three
  // copies of 4 bytes.
  for (; done < size; done += sizeof(Element))
    std::memcpy(bytes + done, &repeated, sizeof(Element));
  return ippStsNoErr;
}

}  // namespace

IppStatus ippsZero_8u(Ipp8u* dst, int count) {
  if (const IppStatus error = Check(count, dst)) return error;
  std::memset(dst, 0, count);
  return ippStsNoErr;
}

IppStatus ippsMove_8u(const Ipp8u* src, Ipp8u* dst, int count) { return Move(src, dst, count); }

IppStatus ippsCopy_32f(const float* src, float* dst, int count) { return Move(src, dst, count); }

IppStatus ippsCopy_32s(const std::int32_t* src, std::int32_t* dst, int count) {
  return Move(src, dst, count);
}

IppStatus ippsSet_32s(std::int32_t value, std::int32_t* dst, int count) {
  return Set(_mm_set1_epi32(value), dst, count);
}

IppStatus ippsSet_64s(std::int64_t value, std::int64_t* dst, int count) {
  return Set(_mm_set1_epi64x(value), dst, count);
}

}  // namespace tidewell
