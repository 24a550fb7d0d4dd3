#pragma once

#include <cstdint>

#include "core/base/win32.h"

namespace tidewell {

// The GDI objects that exist now; compare two counts to find a leak. Wine's GetGuiResources always
// answers 0, so this asks after every slot of the handle table.
inline int CountGdiObjects() {
  int count = 0;
  for (std::uintptr_t slot = 1; slot <= 0xFFFF; ++slot) {
    count += GetObjectType(reinterpret_cast<HGDIOBJ>(slot)) != 0;
  }
  return count;
}

}  // namespace tidewell
