/*
 * Adds input into the ring without moving it, then carries the due frames forward to the write
 * position and advances, splitting writes where the ring ends so that kernels see contiguous
 * memory.
 */
#include "core/dsp/delay_line.h"

#include "core/dsp/buffer_kernels.h"
#include "core/dsp/flush.h"

namespace tidewell {

void TDelay_32FS::Add(ConstStereoSpan source, const GainRamp& ramp) {
  WithGainRamp(ramp, [&](auto apply) {
    ForEachWriteRun(0, source.size(), [&](StereoSpan run, std::size_t done) {
      ForEachPair(
          run.size(), [=, in = &source[done], write = run.data()](std::size_t i, auto mover) {
            // `done + i` counts from the start of the block, so the ramp runs on over the wrap: 6
            // frames written at 8 in a ring of 10 make runs of 2 and 4, the second starting at
            // index 2.
            mover.Store(write + i, mover.Load(write + i) + apply(mover.Load(in + i), done + i));
          });
    });
  });
}

void TDelay_32FS::AddChannelAt(ConstStereoSpan source, Channel channel, std::size_t offset) {
  ForEachWriteRun(offset, source.size(), [&](StereoSpan run, std::size_t done) {
    MixStereo(source.subspan(done, run.size()), run, channel == Channel::Left ? 1 : 0,
              channel == Channel::Right ? 1 : 0);
  });
}

void TDelay_32FS::FeedbackStep(const GainRamp& ramp, StereoSpan echo) {
  // `echo` must not be longer than this run, which ends at the write position or the ring's end.
  const StereoSpan due = GetReadRun();
  WithGainRamp(ramp, [&](auto apply) {
    ForEachWriteRun(0, echo.size(), [&](StereoSpan run, std::size_t done) {
      TStereoFrame32* const read = &due[done];
      TStereoFrame32* const write = run.data();
      TStereoFrame32* const out = &echo[done];
      ForEachPair(run.size(), [=](std::size_t i, auto mover) {
        const FramePair frames = FlushDenormals(apply(mover.Load(read + i), done + i));
        mover.Store(write + i, mover.Load(write + i) + frames);
        mover.Store(out + i, frames);
        // This store comes last because `echo` may be these same frames, and the slot must end up
        // silent.
        mover.Store(read + i, FramePair{});
      });
    });
  });
  Advance(echo.size());
}

// Going frame by frame lets `frames` exceed the delay: what is written here can come due later in
// the same call.
void TDelay_32FS::FeedbackMove(std::size_t frames) {
  for (std::size_t i = 0; i < frames; ++i) {
    TStereoFrame32& read = *ReadPos();
    TStereoFrame32& write = *WritePos();
    write.Left += read.Left;
    write.Right += read.Right;
    read = {};
    Advance(1);
  }
}

}  // namespace tidewell
