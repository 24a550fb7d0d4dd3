/*
 * Learns the cursor's display counter from a raise and a lowering that cancel out.
 */
#pragma once

#include "core/base/win32.h"

namespace tidewell {

inline bool CursorIsShown() {
  ShowCursor(TRUE);
  return ShowCursor(FALSE) >= 0;
}

}  // namespace tidewell
