#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "core/dsp/frames.h"
#include "core/dsp/gain_matrix.h"

namespace tidewell {

// A ring with a read and a write position that move together, the delay apart. Beyond the write
// position there is room to add a block of input before any of it is read.
template <class Frame>
class TBaseDelayLine {
 public:
  std::size_t Size() const { return ring_.size(); }

  // Silences the ring and keeps the positions. The standard fill, not the outside library's: in a
  // process where that is missing, a clear would silence nothing and old echoes would sound again.
  void Clear() { std::ranges::fill(ring_, Frame{}); }

  // Makes a silent ring with a delay of one frame. If that throws, the line is left empty.
  void SetSize(std::size_t frames) {
    *this = {};
    ring_.resize(frames);
    write_ = frames > 1 ? 1 : 0;  // a ring of one frame has no other place to write
  }

  // Sizes the ring for a delay of at least one frame and for input that reaches `blockFrames`
  // beyond the write position. A ring that has the total size already is left as it is, delay and
  // all. Returns whether it was made anew.
  bool SetDelay(std::size_t blockFrames, std::size_t delayFrames) {
    delayFrames = std::max<std::size_t>(delayFrames, 1);
    if (blockFrames + delayFrames == Size()) return false;
    SetSize(blockFrames + delayFrames);
    write_ = Wrapped(delayFrames);
    return true;
  }

  // The next frame to read, the frame at which delayed material is written, and the end of the
  // ring. Both positions move on together, so the delay between them stays.
  Frame* ReadPos() { return ring_.data() + read_; }
  Frame* WritePos() { return ring_.data() + write_; }
  Frame* BufferEnd() { return ring_.data() + ring_.size(); }

  // The frames that are due next, as far as the write position or the end of the ring.
  std::span<Frame> GetReadRun() {
    return {ReadPos(), WritePos() > ReadPos() ? WritePos() : BufferEnd()};
  }

 protected:
  std::size_t Wrapped(std::size_t position) const {
    return position >= Size() ? position - Size() : position;
  }

  // Calls visit(run, done) for the one or two contiguous runs that make up `count` frames of the
  // ring, `offset` frames beyond the write position. `done` counts the frames before the run.
  void ForEachWriteRun(std::size_t offset, std::size_t count, auto visit) {
    std::size_t start = Wrapped(write_ + offset);
    for (std::size_t done = 0; done < count; start = 0) {
      const std::size_t length = std::min(count - done, Size() - start);
      visit(std::span(ring_).subspan(start, length), done);
      done += length;
    }
  }

  void Advance(std::size_t frames) {
    read_ = Wrapped(read_ + frames);
    write_ = Wrapped(write_ + frames);
  }

 private:
  std::vector<Frame> ring_;
  std::size_t read_ = 0;
  std::size_t write_ = 0;
};

// The stereo line. A block's input is added first; then the block is taken out run by run, and
// each run is fed back. Taking frames out clears them, so a slot holds only what was added since.
class TDelay_32FS : public TBaseDelayLine<TStereoFrame32> {
 public:
  enum class Channel { Left, Right };

  // Adds matrix × source at the write position.
  void Add(ConstStereoSpan source, const GainRamp& ramp);

  // Adds one channel of `source`, `offset` frames beyond the write position.
  void AddChannelAt(ConstStereoSpan source, Channel channel, std::size_t offset);

  // Takes the first `echo.size()` frames of the read run through the matrix and FlushDenormals,
  // adds the result at the write position, copies it to `echo`, and moves on. A caller with no use
  // for the copy passes those same frames of the read run.
  void FeedbackStep(const GainRamp& ramp, StereoSpan echo);

  // FeedbackStep with neither matrix nor copy: adds each of `frames` frames at the read position
  // into the write position and silences it, one frame at a time.
  void FeedbackMove(std::size_t frames);
};

}  // namespace tidewell
