#include "core/engine/signal_path.h"

#include <algorithm>
#include <functional>
#include <new>
#include <utility>

#include "core/dsp/buffer_kernels.h"
#include "core/dsp/flush.h"

namespace tidewell {
namespace {

bool Overlap(ConstStereoSpan a, ConstStereoSpan b) {
  const std::less<const TStereoFrame32*> before;
  return before(a.data(), b.data() + b.size()) && before(b.data(), a.data() + a.size());
}

}  // namespace

void SignalPath::SetOversampling(bool on) {
  upsampler_.SetStages(on ? 1 : 0);
  downsampler_.SetStages(on ? 1 : 0);
}

std::size_t SignalPath::SetMaxBlock(std::size_t maxBlock) {
  maxBlock_ = maxBlock;
  return maxBlock * OversampleFactor();
}

StereoSpan SignalPath::Scratch(Buffer buffer, std::size_t frames) {
  return std::span(scratch_).subspan(static_cast<std::size_t>(buffer) * ScratchCapacity(), frames);
}

void SignalPath::FreeBankBuffers() {
  for (TDelayBank& bank : Banks) bank.FreeLineAndGrain();
}

void SignalPath::FreeScratchBuffer() {
  scratch_ = std::vector<TStereoFrame32>();  // and its memory
  maxBlock_ = 0;
}

// Room for `frames` in each buffer, rounded up to a multiple of 4. The old content is not needed.
void SignalPath::GrowScratch(std::size_t frames) {
  if (ScratchCapacity() >= frames) return;
  constexpr std::size_t kGranule = 4;
  const std::size_t capacity = (frames + kGranule - 1) / kGranule * kGranule;
  scratch_.assign(kBufferCount * capacity, TStereoFrame32{});
}

void SignalPath::Render(ConstStereoSpan source, StereoSpan dest, float maxGainStep) {
  // Until the host has promised a block length the lines have no room for input, and pieces of no
  // frames would never end: such a block is silent.
  if (maxBlock_ == 0) {
    std::ranges::fill(dest, TStereoFrame32{});
    return;
  }
  // A block longer than promised would wrap its input over itself in the delay lines.
  const std::size_t pieceFrames = std::min(maxBlock_, source.size());
  GrowScratch(pieceFrames * OversampleFactor());
  // The floating-point mode belongs to a thread: the one set at start-up holds only on the thread
  // that loaded the library, and the audio thread would compute under whatever its host left.
  const ScopedFlushToZero flushToZero;
  for (std::size_t done = 0; done < source.size(); done += pieceFrames) {
    const std::size_t frames = std::min(pieceFrames, source.size() - done);
    RenderPiece(source.subspan(done, frames), dest.subspan(done, frames), maxGainStep);
  }
}

void SignalPath::RenderPiece(ConstStereoSpan source, StereoSpan dest, float maxGainStep) {
  const std::size_t frames = source.size() * OversampleFactor();
  const bool oversampled = frames > source.size();

  // The banks read the host's own buffer, unless it would poison them.
  if (!IsSurelyFinite(source)) {
    const StereoSpan copy = Scratch(oversampled ? Buffer::Work : Buffer::In, source.size());
    CopyFinite(source, copy);
    source = copy;
  }

  // The banks sum into a buffer of our own, so the host's input is only read. An output that
  // shares no memory with the input can take the sum itself: the samples are the same, and the
  // copy is saved.
  const StereoSpan sum = Scratch(Buffer::Sum, frames);
  if (oversampled) {
    RenderBanks(upsampler_.Upsample(source, Scratch(Buffer::In, frames)), sum, maxGainStep);
    downsampler_.Downsample(sum, dest);
  } else if (Overlap(source, dest)) {
    RenderBanks(source, sum, maxGainStep);
    std::ranges::copy(sum, dest.begin());
  } else {
    RenderBanks(source, dest, maxGainStep);
  }

  // Runaway feedback ends in infinities, which must not reach the rest of the host's mix.
  if (!IsSurelyFinite(dest)) CopyFinite(dest, dest);
}

void SignalPath::RenderBanks(ConstStereoSpan in, StereoSpan sum, float maxGainStep) {
  ScaleStereo(in, sum, DryGain);
  BankBlock block{.In = in,
                  .Sum = sum,
                  .Work = Scratch(Buffer::Work, in.size()),
                  .Prev = Scratch(Buffer::Prev, in.size()),
                  .Send = 0,
                  .MaxGainStep = maxGainStep};
  for (TDelayBank& bank : Banks) {
    if (bank.Runs()) {
      bank.Render(block);
      block.Send = bank.ToNext;
      std::swap(block.Work, block.Prev);
    } else {
      block.Send = 0;
    }
  }
}

}  // namespace tidewell
