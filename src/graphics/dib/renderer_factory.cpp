/*
 * Keeps one shared factory pointer, which binding looks up in the library and creation calls.
 */
#include "graphics/dib/renderer_factory.h"

#include <bit>

#include "core/ipp/ipp_library.h"

namespace tidewell {
namespace {

constinit TRendererFactory* factory = nullptr;

}  // namespace

bool BindVectorRenderer() {
  // Cleared first, so that a failed lookup does not leave an earlier pointer in use.
  UnbindVectorRenderer();
  if (const HMODULE library = GetIppModule()) {
    factory = std::bit_cast<TRendererFactory*>(GetProcAddress(library, kRendererFactoryName));
  }
  return factory != nullptr;
}

void UnbindVectorRenderer() { factory = nullptr; }

TVectorRenderer* CreateVectorRenderer() { return factory ? factory() : nullptr; }

}  // namespace tidewell
