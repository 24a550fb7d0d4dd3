#include "core/base/buffers.h"

#include <algorithm>
#include <array>

#include <gtest/gtest.h>

namespace tidewell {
namespace {

TEST(Buffers, FillZeroClearsExactlyTheBytesAsked) {
  for (const std::size_t size : {0, 1, 7, 16, 33}) {
    std::array<unsigned char, 40> bytes;
    bytes.fill(0xAA);
    FillZero(bytes.data() + 3, size);
    EXPECT_EQ(bytes[2], 0xAA);
    EXPECT_TRUE(std::all_of(&bytes[3], &bytes[3 + size], [](auto b) { return b == 0; })) << size;
    EXPECT_TRUE(std::all_of(&bytes[3 + size], bytes.end(), [](auto b) { return b == 0xAA; }));
  }
  FillZero(nullptr, 0);
}

TEST(Buffers, FreeGrowBufferLeavesNothingBehind) {
  TGrowBuffer buffer{std::make_unique<std::byte[]>(64), 64};
  FreeGrowBuffer(buffer);
  EXPECT_EQ(buffer.Memory, nullptr);
  EXPECT_EQ(buffer.Size, 0);
  FreeGrowBuffer(buffer);
  EXPECT_EQ(buffer.Size, 0);
}

}  // namespace
}  // namespace tidewell
