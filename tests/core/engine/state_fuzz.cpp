#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "support/engine_rig.h"

namespace tidewell {
namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void Check(std::span<const std::byte> record) {
  EngineRig rig;
  rig.Engine.SetSampleRate(8000);
  const bool loaded = rig.Engine.LoadState(record);
  Require(loaded || rig.Engine.CurrentPatch() == InitialPatch());
  Require(rig.LockDepth == 0);
  Require(DecodeState(rig.Engine.SaveState()) == rig.Engine.CurrentPatch());
  for (const auto& [left, right] : rig.Render(Noise(600))) {
    Require(std::isfinite(left) && std::isfinite(right));
  }
}

}  // namespace
}  // namespace tidewell

// Few inputs are long enough to be a record, so each is also laid over the end of a valid one,
// where the banks' settings are.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tidewell;
  const auto bytes = std::as_bytes(std::span(data, size));
  Check(bytes);
  StateRecord record = EncodeState(InitialPatch());
  std::ranges::copy_backward(bytes.first(std::min(size, record.size())), record.end());
  Check(record);
  return 0;
}
