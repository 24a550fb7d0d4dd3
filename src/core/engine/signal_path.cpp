#include "core/engine/signal_path.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/dsp/buffer_kernels.h"
#include "core/dsp/flush.h"

namespace tidewell {
namespace {

// Enough to go on rendering, in short pieces, if no more is ever granted.
constexpr std::size_t kLeastScratchFrames = 64;

}  // namespace

SignalPath::SignalPath() : scratch_(kBufferCount * kLeastScratchFrames) {}

void SignalPath::SetOversampling(bool on) {
  upsampler_.SetStages(on ? 1 : 0);
  downsampler_.SetStages(on ? 1 : 0);
}

std::size_t SignalPath::Reserve(std::size_t maxBlock) {
  const std::size_t factor = OversampleFactor();
  // Whole cache lines, so that an odd block length leaves every buffer aligned alike.
  constexpr std::size_t kGranule = 8;
  const std::size_t frames = (maxBlock * factor + kGranule - 1) / kGranule * kGranule;
  try {
    scratch_.resize(std::max(scratch_.size(), kBufferCount * frames));
  } catch (const std::bad_alloc&) {
    // The pieces are cut to fit the buffers that we have.
  }
  pieceFrames_ = std::min(maxBlock, scratch_.size() / kBufferCount / factor);
  return pieceFrames_ * factor;
}

StereoSpan SignalPath::Scratch(Buffer buffer, std::size_t frames) {
  return std::span(scratch_).subspan(static_cast<std::size_t>(buffer) * ScratchCapacity(), frames);
}

void SignalPath::FreeBankBuffers() {
  for (TDelayBank& bank : Banks) bank.FreeLineAndGrain();
}

void SignalPath::FreeScratchBuffer() {
  scratch_ = std::vector<TStereoFrame32>();  // and its memory
  pieceFrames_ = 0;
}

void SignalPath::Render(ConstStereoSpan source, StereoSpan dest, float maxGainStep) {
  if (pieceFrames_ == 0) {  // no scratch, and pieces of no frames would never end
    std::ranges::fill(dest, TStereoFrame32{});
    return;
  }
  const ScopedFlushToZero flushToZero;
  for (std::size_t done = 0; done < source.size(); done += pieceFrames_) {
    const std::size_t frames = std::min(pieceFrames_, source.size() - done);
    RenderPiece(source.subspan(done, frames), dest.subspan(done, frames), maxGainStep);
  }
}

void SignalPath::RenderPiece(ConstStereoSpan source, StereoSpan dest, float maxGainStep) {
  const std::size_t frames = source.size() * OversampleFactor();
  const bool oversampled = frames > source.size();

  // The banks read the host's own buffer, unless it is about to be overwritten or would poison
  // them.
  if (source.data() == dest.data() || !IsSurelyFinite(source)) {
    const StereoSpan copy = Scratch(oversampled ? Buffer::Work : Buffer::In, source.size());
    CopyFinite(source, copy);
    source = copy;
  }

  if (oversampled) {
    const StereoSpan sum = Scratch(Buffer::Sum, frames);
    RenderBanks(upsampler_.Upsample(source, Scratch(Buffer::In, frames)), sum, maxGainStep);
    downsampler_.Downsample(sum, dest);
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
