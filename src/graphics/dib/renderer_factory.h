#pragma once

#include "abi/vector_renderer.h"

namespace tidewell {

// Looks the factory up in the primitives library; false when either is missing.
bool BindVectorRenderer();
void UnbindVectorRenderer();

// A new renderer for the caller to own. Null without a factory, or when memory runs out.
TVectorRenderer* CreateVectorRenderer();

}  // namespace tidewell
