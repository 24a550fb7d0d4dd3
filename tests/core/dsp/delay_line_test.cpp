/*
 * Drives TDelay_32FS as a ring whose size comes from both arguments of SetDelay, and checks when
 * it is rebuilt, how input wraps and how feedback makes sound recur.
 */
#include "core/dsp/delay_line.h"

#include <gtest/gtest.h>

namespace tidewell {
namespace {

TEST(DelayLine, IsMadeAnewOnlyForANewTotalSize) {
  TDelay_32FS line;
  EXPECT_TRUE(line.SetDelay(512, 0));
  EXPECT_EQ(line.Size(), 513u);
  EXPECT_EQ(line.GetReadRun().size(), 1u);

  EXPECT_TRUE(line.SetDelay(512, 100));
  line.GetReadRun().front().Left = 1;
  // 502 + 110 is the same 612 frames as 512 + 100, so the ring, its read run and the mark written
  // there all stay.
  EXPECT_FALSE(line.SetDelay(502, 110));
  EXPECT_EQ(line.GetReadRun().size(), 100u);
  EXPECT_EQ(line.GetReadRun().front().Left, 1);
}

TEST(DelayLine, InputAndFeedbackWrapRoundTheRing) {
  TDelay_32FS line;
  line.SetDelay(5, 10);
  const TStereoFrame32 input[] = {{1, 9}, {2, 9}, {3, 9}};
  for (int block = 0; block < 12; ++block) {
    // Input added at frame 3 with offset 1 lies at frame 4 and is first heard 10 frames later, at
    // 14. The 9s on the right must not leak in.
    if (block == 1) line.AddChannelAt(input, TDelay_32FS::Channel::Left, 1);
    for (int frame = 3 * block; frame < 3 * block + 3; ++frame) {
      TStereoFrame32 echo;
      line.FeedbackStep({.Start = kUnityGain}, {&echo, 1});
      const int place = (frame - 4) % 10;
      EXPECT_EQ(echo.Left, frame >= 14 && place < 3 ? input[place].Left : 0) << frame;
      EXPECT_EQ(echo.Right, 0);
    }
  }
}

TEST(DelayLine, FeedbackMoveMakesAnImpulseRecurEveryDelay) {
  TDelay_32FS line;
  line.SetDelay(4, 10);
  *line.WritePos() = {1, 2};
  for (int frame = 0; frame < 45; ++frame) {
    const bool due = frame >= 10 && frame % 10 == 0;
    EXPECT_EQ(line.ReadPos()->Left, due ? 1 : 0) << frame;
    EXPECT_EQ(line.ReadPos()->Right, due ? 2 : 0) << frame;
    // Moves of 5 from frame 20 on must land on the same echoes as single steps.
    line.FeedbackMove(frame < 20 ? 1 : 5);
    if (frame >= 20) frame += 4;
  }
  EXPECT_LT(line.ReadPos(), line.BufferEnd());
}

}  // namespace
}  // namespace tidewell
