#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

#include "core/dsp/polyphase.h"
#include "core/engine/delay_bank.h"

namespace tidewell {

// Everything that the audio thread touches: the banks in a row beside the dry signal, with the
// oversampler around them. It knows nothing of locks; its owner keeps Render apart from the rest.
class SignalPath {
 public:
  std::atomic<float> DryGain = 0;
  std::array<TDelayBank, kBankCount> Banks;

  // Clears the oversampler.
  void SetOversampling(bool on);
  int OversampleFactor() const { return upsampler_.GetFactor(); }

  // The longest block that the host has promised, in its own frames. Returns the most frames that
  // a bank will be given at once, at the present factor.
  std::size_t SetMaxBlock(std::size_t maxBlock);

  // Any length: a block longer than promised goes in pieces. `dest` is as long as `source` and may
  // overlap it. Grows the scratch when the block needs more, so it throws what that allocation
  // throws, and what a kernel stub throws.
  void Render(ConstStereoSpan source, StereoSpan dest, float maxGainStep);

  // For the end of an instance: the banks' lines and grain windows, then the scratch. The
  // oversamplers own no memory. What is freed stays silent until it is sized again.
  void FreeBankBuffers();
  std::size_t ScratchCapacity() const { return scratch_.size() / kBufferCount; }  // frames each
  void FreeScratchBuffer();

 private:
  enum class Buffer { In, Sum, Work, Prev, Count };
  static constexpr auto kBufferCount = static_cast<std::size_t>(Buffer::Count);

  StereoSpan Scratch(Buffer buffer, std::size_t frames);
  void GrowScratch(std::size_t frames);
  void RenderPiece(ConstStereoSpan source, StereoSpan dest, float maxGainStep);
  void RenderBanks(ConstStereoSpan in, StereoSpan sum, float maxGainStep);

  TPolyphase upsampler_;
  TPolyphase downsampler_;
  std::vector<TStereoFrame32> scratch_;  // the four buffers, end to end; it only grows
  std::size_t maxBlock_ = 0;
};

}  // namespace tidewell
