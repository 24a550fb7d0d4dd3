#pragma once

#include "abi/vector_renderer.h"

namespace tidewell {

// A working renderer, to be given up through Release; null when memory runs out. It takes no
// further memory until it draws, and none once it has drawn its largest shape.
extern "C" TVectorRenderer* AggCreateInstance();

}  // namespace tidewell
