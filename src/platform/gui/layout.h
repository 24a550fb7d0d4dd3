#pragma once

#include <cstdint>

#include "abi/flags.h"
#include "abi/rect.h"

namespace tidewell {

// The side of its parent that a control fills, in the order in which the space is handed out.
enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

// The edges of its parent from which an unaligned control keeps its distance.
enum TAnchorKind : std::uint8_t { akLeft = 0x1, akTop = 0x2, akRight = 0x4, akBottom = 0x8 };
using TAnchors = Flags<TAnchorKind>;

// A width for each of the four sides.
using TMargins = TRect;

constexpr TRect GrownBy(const TRect& rect, const TMargins& by) {
  return {rect.Left - by.Left, rect.Top - by.Top, rect.Right + by.Right, rect.Bottom + by.Bottom};
}
constexpr TRect ShrunkBy(const TRect& rect, const TMargins& by) {
  return {rect.Left + by.Left, rect.Top + by.Top, rect.Right - by.Right, rect.Bottom - by.Bottom};
}

}  // namespace tidewell
