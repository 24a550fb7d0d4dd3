#pragma once

#include <cstdint>

#include "abi/flags.h"

namespace tidewell {

// Audio travels as arrays of interleaved frames, and every length counts frames.
struct TStereoFrame32 {
  float Left;
  float Right;
};
static_assert(sizeof(TStereoFrame32) == 8);

// What one call of AccessParameter does. Other bits are ignored.
enum TParamAccess : std::int32_t {
  PA_SET = 0x01,
  PA_GET = 0x02,          // yields to PA_SET
  PA_HINT = 0x04,         // post the value, as text, to the host
  PA_UPDATE_KNOB = 0x10,  // move the editor's control, if it shows this parameter
  PA_NORMALIZED = 0x20,   // the value passed in runs from 0 to kNormalizedMax
};
using TParamAccessFlags = Flags<TParamAccess>;

inline constexpr std::int32_t kNormalizedMax = 65536;

}  // namespace tidewell
