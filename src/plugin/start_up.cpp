#include "plugin/start_up.h"

#include <cstddef>
#include <iterator>

namespace tidewell {
namespace {

struct Step {
  void (*Start)() = nullptr;
  void (*Stop)() = nullptr;
};

// Each step may use everything above it, also while it stops.
constexpr Step kSteps[] = {
    // Base services
    {},

    // The outside libraries

    // The class library

    // Graphics

    // Controls and windows

    // The plug-in framework
};

std::size_t startedSteps = 0;

}  // namespace

void StartUp() {
  for (; startedSteps < std::size(kSteps); ++startedSteps) {
    if (const auto start = kSteps[startedSteps].Start) start();
  }
}

void ShutDown() noexcept {
  while (startedSteps > 0) {
    if (const auto stop = kSteps[--startedSteps].Stop) stop();
  }
}

}  // namespace tidewell
