#include "core/base/buffers.h"

#include <algorithm>
#include <array>
#include <utility>

#include <gtest/gtest.h>

#include "core/base/scope_guard.h"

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

TEST(Buffers, FillZeroGoesThroughTheLentFillAndOtherwiseFillsItself) {
  static std::size_t lentSize = 0;
  static bool lentFills = true;
  const TZeroFillHook saved = std::exchange(ZeroFillHook, [](void*, std::size_t size) {
    lentSize = size;
    return lentFills;
  });
  const ScopeExit restore([&] { ZeroFillHook = saved; });

  std::array<unsigned char, 8> bytes;
  bytes.fill(0xAA);
  FillZero(bytes.data(), 5);
  EXPECT_EQ(lentSize, 5u);
  EXPECT_EQ(bytes[0], 0xAA);  // the lent fill did it, and this one writes nothing

  lentFills = false;
  FillZero(bytes.data(), 5);
  EXPECT_EQ(bytes, (std::array<unsigned char, 8>{0, 0, 0, 0, 0, 0xAA, 0xAA, 0xAA}));
  lentSize = 0;
  FillZero(bytes.data(), 0);
  EXPECT_EQ(lentSize, 0u);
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
