/*
 * Checks the row kernels byte by byte against plain integer formulas, and the gradient table
 * against exact curves. The fixture first binds the primitives in the global function table. Each
 * kernel test then passes two functions to ExpectFormula, one that runs the kernel on a row and
 * one that gives the expected value of a single byte. The formulas spell out rounding, wrapping
 * and saturation, so a kernel that differs by one level fails.
 */
#include "graphics/dib/pixel_kernels.h"

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/ipp/ipp_table.h"
#include "graphics/dib/gradient_table.h"

namespace tidewell {
namespace {

class PixelKernels : public testing::Test {
 protected:
  // The primitives are linked in, so that this also runs under the sanitizers.
  PixelKernels() {
// Expands once for each listed primitive and stores the linked function in the table entry of the
// same name.
#define BIND(name) IppFunctionTable.name.Code = name;
    TIDEWELL_FOR_EACH_PRIMITIVE(BIND)
#undef BIND
  }

  // One byte of a row, as a formula sees it.
  struct Byte {
    int Src;
    int Dst;
    // The last byte of the same source pixel. With four channels that is its alpha; with three it
    // is only a colour byte, and the one formula for three channels does not use it.
    int SrcAlpha;
    int Pixel;
    int Channel;
  };
  using Row = std::uint8_t*;

  // Compares `kernel(src, dst, count)` with `formula(byte)`, clamped, at every length around the
  // step sizes and at odd addresses, and sees that nothing beyond the row is written.
  void ExpectFormula(auto kernel, auto formula, int channels = 4) {
    for (int count = 0; count <= kLongest; ++count) {
      for (const int offset : {0, 1, 4, 7}) {
        // The destination has 16 bytes more than the row needs. The expected copy keeps the noise
        // there and before the offset, so a stray write on either side shows up in the comparison.
        std::vector<std::uint8_t> src = Noise(offset + count * channels),
                                  dst = Noise(src.size() + 16);
        std::vector<std::uint8_t> expected = dst;
        for (int i = 0; i < count * channels; ++i) {
          const int channel = i % channels;
          // For example, byte 6 of a row with 4 channels is channel 2 of pixel 1, and its alpha is
          // byte 6 - 2 + 3 = 7.
          const Byte byte{src[offset + i], dst[offset + i],
                          src[offset + i - channel + channels - 1], i / channels, channel};
          expected[offset + i] = std::clamp<int>(formula(byte), 0, 255);
        }
        kernel(src.data() + offset, dst.data() + offset, count);
        // ASSERT leaves only this helper, so after a mismatch the calling test still goes on to
        // its next kernel.
        ASSERT_EQ(dst, expected) << count << " pixels at offset " << offset;
      }
    }
  }

  // Rich in 0 and 255.
  std::vector<std::uint8_t> Noise(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    // The values run from -32 to 287 before clamping, so about a tenth of the bytes become 0 and
    // another tenth 255. The cast comes first because the generator's result is unsigned and would
    // wrap below 32.
    for (auto& byte : bytes) byte = std::clamp(static_cast<int>(random() % 320) - 32, 0, 255);
    return bytes;
  }

  static int ByteOf(TPixelColor color, Byte byte) { return color.Bits >> 8 * byte.Channel & 0xFF; }

  static constexpr int kLongest = 37;
  static constexpr TPixelColor kColor{0xFF8001C3};
  // Seeded by default and built anew for each test, so a failure repeats with the same bytes.
  std::minstd_rand random;
};

TEST_F(PixelKernels, RowBlends) {
  // The 1 added to the destination makes alpha 0 keep it exactly: 200 gives 201 * 255 / 256 = 200.
  // Alpha 255 leaves the source alone.
  ExpectFormula([](Row s, Row d, int n) { BlendPremulRows(s, d, n, 1, 0, 0); },
                [](Byte b) { return b.Src + (b.Dst + 1) * (255 - b.SrcAlpha) / 256; });
  for (const int k : {1, 128, 255}) {
    ExpectFormula(
        [=](Row s, Row d, int n) { BlendPremulRowsOpacity(s, d, n, 1, 0, 0, k); },
        [=](Byte b) { return b.Src * k / 256 + (b.Dst + 1) * (255 - b.SrcAlpha * k / 256) / 256; });
  }
  for (const int k : {0, 77, 256}) {
    // A column, from the bottom up.
    ExpectFormula(
        [=](Row s, Row d, int n) {
          // Starts at the last pixel and steps back 4 bytes a row. With no pixels that start would
          // lie before the row, hence the test. The shift in the formula rounds down: from 13
          // towards 10 at 77, -231 >> 8 is -1, giving 12.
          if (n > 0) LerpRows(s + 4 * (n - 1), d + 4 * (n - 1), 1, n, -4, -4, k);
        },
        [=](Byte b) { return b.Dst + ((b.Src - b.Dst) * k >> 8); });
  }
}

TEST_F(PixelKernels, ScalesAndConstantBlends) {
  // Factors from 32768 on, as an opacity above 128 gives them, still follow the formula.
  for (const int k : {-5, 0, 100, 256, 300, 32767, 32768, 40000, 65535, 100000}) {
    // Out of range results saturate: -5 turns every byte into 0, 300 takes 255 to 298 and so to
    // 255, and 100000 takes every byte but 0 to 255.
    ExpectFormula([=](Row s, Row d, int n) { ScalePixels32(s, d, n, k); },
                  [=](Byte b) { return b.Src * k / 256; });
  }
  const TColorWords add = {0, 100, 40000, 65535};
  const TColorWords mul = {256, 150, 60000, 1};
  // The sum wraps at 16 bits before its high byte is taken. In channel 2 a source of 2 gives
  // 120000 + 40000 = 160000, which wraps to 28928 and yields 113.
  ExpectFormula([=](Row s, Row d, int n) { BlendConstRow32(s, d, n, add, mul); },
                [=](Byte b) { return (b.Src * mul[b.Channel] + add[b.Channel]) % 65536 / 256; });
  // Here the addend counts in whole levels and the sum saturates: in channel 1 a source of 100
  // gives 58 + 100 = 158, and in channel 2 the result is always 255.
  ExpectFormula([=](Row s, Row d, int n) { BlendConstRow24(s, d, n, add, mul); },
                [=](Byte b) { return b.Src * mul[b.Channel] / 256 + add[b.Channel]; }, 3);
}

TEST_F(PixelKernels, FillsAndPatterns) {
  const auto filled = [](Byte b) { return ByteOf(kColor, b); };
  ExpectFormula([](Row, Row d, int n) { Fill32SSE(d, kColor, n); }, filled);
  ExpectFormula([](Row, Row d, int n) { Fill32IPP(d, kColor, n); }, filled);
  // A step of 8 bytes touches every other pixel. The count is rounded up, so 5 pixels mean 3
  // writes, at 0, 2 and 4.
  ExpectFormula([](Row, Row d, int n) { FillColumn32(d, kColor, (n + 1) / 2, 8); },
                [=](Byte b) { return b.Pixel % 2 ? b.Dst : filled(b); });

  const TPixelPattern pattern = {kColor, TPixelColor{0x01020304}, TPixelColor{0x90A0B0C0}, {}};
  // The pattern starts with the row, whatever its address: pixel 5 takes entry 1.
  const auto term = [&](Byte b) { return ByteOf(pattern[b.Pixel % 4], b); };
  ExpectFormula([&](Row, Row d, int n) { FillPatternRow32(pattern, d, n); }, term);
  ExpectFormula([&](Row s, Row d, int n) { AddPatternRow32(s, d, n, pattern); },
                [&](Byte b) { return b.Src + term(b); });
  ExpectFormula([&](Row s, Row d, int n) { SubPatternRow32(s, d, n, pattern); },
                [&](Byte b) { return b.Src - term(b); });
}

TEST_F(PixelKernels, AValueForEachPixel) {
  // The ends do not fit in 16 bits, so a kernel that narrows them must saturate: cut to its low 16
  // bits, 70000 would become 4464.
  std::vector<std::int32_t> levels = {-70000, -1, 0, 255, 256, 257, 70000};
  std::vector<float> coverage = {-1e10f, -300, 0, 0.5f, 255.5f, 16384, 40000, 1e10f};
  while (levels.size() < kLongest) levels.push_back(random() % 256);
  while (coverage.size() < kLongest) coverage.push_back(random() % 200000 / 8.f);

  ExpectFormula([&](Row s, Row d, int n) { AddLevelsRow32(s, d, n, levels.data()); },
                [&](Byte b) { return b.Src + std::clamp(levels[b.Pixel], 0, 255); });

  const auto share = [&](int value, Byte b) {
    // A level of 256 is the whole value. The shift rounds down for negative values too: -3 at
    // level 128 gives -2.
    return value * std::clamp(levels[b.Pixel], 0, 256) >> 8;
  };
  ExpectFormula([&](Row, Row d, int n) { BlendColorRow32(d, n, kColor, levels.data()); },
                [&](Byte b) { return b.Dst + share(ByteOf(kColor, b) - b.Dst, b); });
  ExpectFormula([&](Row, Row d, int n) { AddColorRow32(d, n, kColor, levels.data()); },
                [&](Byte b) { return b.Dst + share(ByteOf(kColor, b), b); });
  ExpectFormula([&](Row, Row d, int n) { SubColorRow32(d, n, kColor, levels.data()); },
                [&](Byte b) { return b.Dst - share(ByteOf(kColor, b), b); });

  const TDitherPattern dither = {
      {{0, 4, 8, 12}, {63, 52, 56, 60}, {16, 20, 24, 28}, {32, 36, 40, 44}}};
  ExpectFormula(
      [&](Row s, Row d, int n) { ModulateRow32Dithered(s, d, n, coverage.data(), dither); },
      [&](Byte b) {
        // Halves go to the even neighbour, so 0.5 becomes 0 and 255.5 becomes 256. A factor of
        // 16384 keeps a byte as it is: 100 gives 6400, and no dither term below 64 changes 6400 >>
        // 6.
        const int factor = std::clamp(std::nearbyint(coverage[b.Pixel]), -32768.f, 32767.f);
        return ((b.Src * factor >> 8) + dither[b.Pixel % 4][b.Channel]) >> 6;
      });
}

TEST_F(PixelKernels, GradientRamps) {
  // The curve mixes the straight line with a cubic, and a negative one mirrors that cubic. In
  // exponential style the exponent is four times the curve. The case 1e-9 comes close to 0 / 0 in
  // that quotient and must still give the straight line.
  const struct {
    float Curve;
    Flags<RampFlags> Style;
    double (*Position)(double);
  } cases[] = {
      {0, {}, [](double t) { return t; }},
      {0.5f, {}, [](double t) { return (t * t * t + t) / 2; }},
      {-1, {}, [](double t) { return 1 - std::pow(1 - t, 3); }},
      {0.5f, RampFlags::Exponential, [](double t) { return std::expm1(2 * t) / std::expm1(2); }},
      {-1, RampFlags::Exponential, [](double t) { return std::expm1(-4 * t) / std::expm1(-4); }},
      {1e-9f, RampFlags::Exponential, [](double t) { return t; }},
      {1, RampFlags::EaseInOut, [](double t) { return std::pow((t * t * t - 2) * t * t * t, 2); }},
  };
  // Channels 2 and 3 end at 39000 and -39000, beyond 16 bits, and must stay at the limit from
  // there on.
  const TChannelValues base = {0, 32640, 30000, -30000};
  const TChannelValues slope = {32640, -20000, 9000, -9000};
  for (const auto& test : cases) {
    for (const int count : {2, 100, 256}) {
      std::vector<TGradientEntry> table(count);
      FillGradientTable(table, base, slope, test.Curve, test.Style);
      for (int i = 0; i < count * 4; ++i) {
        const double exact = base[i % 4] + slope[i % 4] * test.Position(i / 4 / (count - 1.0));
        // Rounding to a whole number accounts for 0.5 of the tolerance, which leaves 0.1 for the
        // arithmetic.
        ASSERT_NEAR(table[i / 4][i % 4], std::clamp(exact, -32768.0, 32767.0), 0.6)
            << "curve " << test.Curve << ", entry " << i / 4 << " of " << count;
      }
    }
  }
}

}  // namespace
}  // namespace tidewell
