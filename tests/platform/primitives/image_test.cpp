/*
 * Checks the ippi image functions for copying, borders, arithmetic, composition, box filtering and
 * resizing. Expected pictures are written out by hand or computed by a plain loop, often over
 * Noise, and compared byte by byte with the result. Buffers usually hold more than the area worked
 * on, such as row padding, margins or a filling of 99, so a stray write shows up as a difference.
 * Refused calls are judged by their status, and several also by the target staying as it was. In
 * the resize tests the work buffer is sized by ippiResizeGetBufSize before the call.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "abi/primitives.h"
#include "noise.h"

namespace tidewell {
namespace {

TEST(ImagePrimitives, CopiesConvertAndFollowTheStep) {
  const Bytes source = {1, 2, 3, 4, 5, 6, 7, 8};
  Bytes target(8, 99);
  // Sizes are width first, so {1, 2} is one pixel in each of two rows. The fourth byte of each
  // target pixel is kept, hence the 99s.
  ippiCopy_8u_C3AC4R(source.data(), 4, target.data(), 4, {1, 2});
  EXPECT_EQ(target, (Bytes{1, 2, 3, 99, 5, 6, 7, 99}));
  // A step of 0 will do for a single row. Dropping the fourth bytes of two source pixels leaves 1,
  // 2, 3, 5, 6, 7, written from target[1] on.
  ippiCopy_8u_AC4C3R(source.data(), 0, &target[1], 0, {2, 1});
  EXPECT_EQ(target, (Bytes{1, 1, 2, 3, 5, 6, 7, 99}));
  // Fills one channel of four: the 2 goes to target[3] and the 3 to target[7], with the bytes
  // between left alone.
  ippiCopy_8u_C1C4R(&source[1], 0, &target[3], 0, {2, 1});
  EXPECT_EQ(target, (Bytes{1, 1, 2, 2, 5, 6, 7, 3}));
  // The negative target step writes the first row at offset 4 and the second at 0, which turns the
  // picture upside down.
  ippiCopy_8u_C4R(source.data(), 4, &target[4], -4, {1, 2});
  EXPECT_EQ(target, (Bytes{5, 6, 7, 8, 1, 2, 3, 4}));
  ippiSet_8u_C3R(source.data(), target.data(), 4, {1, 2});
  EXPECT_EQ(target, (Bytes{1, 2, 3, 8, 1, 2, 3, 4}));
  ippiCopy_8u_C3R(&source[4], 0, target.data(), 0, {1, 1});
  EXPECT_EQ(target, (Bytes{5, 6, 7, 8, 1, 2, 3, 4}));

  // Scrolled down by a row, and up again.
  ippiCopyManaged_8u_C1R(target.data(), 2, &target[2], 2, {2, 3}, IPP_NONTEMPORAL_STORE);
  // The areas overlap by two rows. A plain copy from the top would read rows it had just
  // overwritten and repeat 5, 6 throughout.
  EXPECT_EQ(target, (Bytes{5, 6, 5, 6, 7, 8, 1, 2}));
  // In the other direction the first row has to be copied first. The last row lies outside the
  // target area and keeps its 1, 2.
  ippiCopyManaged_8u_C1R(&target[2], 2, target.data(), 2, {2, 3}, IPP_TEMPORAL_COPY);
  EXPECT_EQ(target, (Bytes{5, 6, 7, 8, 1, 2, 1, 2}));
}

TEST(ImagePrimitives, RefuseNullPointersAndEmptyAreas) {
  const Ipp8u value[4] = {1, 2, 3, 4};
  Bytes work(4096);
  // Each works on `size` pixels of `from` and `to`, rows 16 bytes apart; Reads tells whether it
  // takes a source besides its target.
  struct Case {
    const char* Name;
    std::function<IppStatus(const Ipp8u* from, Ipp8u* to, IppiSize size)> Run;
    bool Reads;
  };
  // Fits the resize functions to the common signature: the whole area onto itself at factor 1
  // without a shift, using a shared work buffer.
  const auto resize = [&](auto function, const Ipp8u* from, Ipp8u* to, IppiSize size) {
    const IppiRect whole{0, 0, size.Width, size.Height};
    return function(from, size, 16, whole, to, 16, whole, 1, 1, 0, 0, IPPI_INTER_NN, work.data());
  };
  // clang-format off
#define CASE(name, reads, call) \
  {name, [&]([[maybe_unused]] const Ipp8u* from, Ipp8u* to, IppiSize size) { return call; }, reads}
  const Case cases[] = {
      CASE("Set", false, ippiSet_8u_C3R(value, to, 16, size)),
      CASE("Copy C3", true, ippiCopy_8u_C3R(from, 16, to, 16, size)),
      CASE("Copy C4", true, ippiCopy_8u_C4R(from, 16, to, 16, size)),
      CASE("Copy C1C4", true, ippiCopy_8u_C1C4R(from, 16, to, 16, size)),
      CASE("Copy C3AC4", true, ippiCopy_8u_C3AC4R(from, 16, to, 16, size)),
      CASE("Copy AC4C3", true, ippiCopy_8u_AC4C3R(from, 16, to, 16, size)),
      CASE("Copy managed", true, ippiCopyManaged_8u_C1R(from, 16, to, 16, size, IPP_TEMPORAL_COPY)),
      CASE("Const border C3", true,
           ippiCopyConstBorder_8u_C3R(from, 16, size, to, 16, size, 0, 0, value)),
      CASE("Const border C4", true,
           ippiCopyConstBorder_8u_C4R(from, 16, size, to, 16, size, 0, 0, value)),
      CASE("Nearest border C3", true,
           ippiCopyReplicateBorder_8u_C3R(from, 16, size, to, 16, size, 0, 0)),
      CASE("Nearest border C4", true,
           ippiCopyReplicateBorder_8u_C4R(from, 16, size, to, 16, size, 0, 0)),
      CASE("Add C3", false, ippiAddC_8u_C3IRSfs(value, to, 16, size, 0)),
      CASE("Add C4", false, ippiAddC_8u_C4IRSfs(value, to, 16, size, 0)),
      CASE("Subtract C3", false, ippiSubC_8u_C3IRSfs(value, to, 16, size, 0)),
      CASE("Subtract C4", false, ippiSubC_8u_C4IRSfs(value, to, 16, size, 0)),
      CASE("Multiply C3", false, ippiMulC_8u_C3IRSfs(value, to, 16, size, 0)),
      CASE("Premultiply", false, ippiAlphaPremul_8u_AC4IR(to, 16, size)),
      CASE("Compose C3", true,
           ippiAlphaCompC_8u_C3R(from, 16, 9, from, 16, 9, to, 16, size, ippAlphaOver)),
      CASE("Compose C4", true,
           ippiAlphaCompC_8u_C4R(from, 16, 9, from, 16, 9, to, 16, size, ippAlphaOver)),
      CASE("Box C3", false, ippiFilterBox_8u_C3IR(to, 16, size, {1, 1}, {0, 0})),
      CASE("Box C4", false, ippiFilterBox_8u_C4IR(to, 16, size, {1, 1}, {0, 0})),
      CASE("Resize C1", true, resize(ippiResizeSqrPixel_8u_C1R, from, to, size)),
      CASE("Resize C3", true, resize(ippiResizeSqrPixel_8u_C3R, from, to, size)),
      CASE("Resize C4", true, resize(ippiResizeSqrPixel_8u_C4R, from, to, size)),
  };
#undef CASE
  // clang-format on
  const Bytes from(64, 5);
  Bytes to(64, 7);
  const Bytes untouched = to;
  for (const auto& [name, run, reads] : cases) {
    // A valid call has to succeed first, so that the refusals after it come from the one argument
    // that changed. It writes to the target, which is therefore reset before the refusals.
    ASSERT_EQ(run(from.data(), to.data(), {2, 2}), ippStsNoErr) << name;
    to = untouched;
    for (const IppiSize empty : {IppiSize{0, 2}, {2, 0}, {-1, 2}, {2, -1}})
      EXPECT_EQ(run(from.data(), to.data(), empty), ippStsSizeErr) << name;
    // The size is valid here, so the null pointer is the sole reason to refuse.
    EXPECT_EQ(run(from.data(), nullptr, {1, 1}), ippStsNullPtrErr) << name;
    if (reads) {
      EXPECT_EQ(run(nullptr, to.data(), {1, 1}), ippStsNullPtrErr) << name;
    }
    EXPECT_EQ(to, untouched) << name;
  }

  // What the constants and the resize's own arguments must be.
  EXPECT_EQ(ippiSet_8u_C3R(nullptr, to.data(), 16, {1, 1}), ippStsNullPtrErr);
  EXPECT_EQ(ippiAddC_8u_C4IRSfs(nullptr, to.data(), 16, {1, 1}, 0), ippStsNullPtrErr);
  EXPECT_EQ(
      ippiCopyConstBorder_8u_C4R(from.data(), 16, {1, 1}, to.data(), 16, {2, 2}, 0, 0, nullptr),
      ippStsNullPtrErr);
  // A border of -1 rows above the picture is a size error, even though the target would have room.
  EXPECT_EQ(
      ippiCopyConstBorder_8u_C3R(from.data(), 16, {1, 1}, to.data(), 16, {2, 2}, -1, 0, value),
      ippStsSizeErr);
  const IppiRect pixel{0, 0, 1, 1};
  // A factor has to be positive and finite; NaN is the case that a bare test for factor <= 0 would
  // let through.
  for (const double factor : {0.0, -1.0, double(NAN), double(INFINITY)}) {
    EXPECT_EQ(ippiResizeSqrPixel_8u_C4R(from.data(), {1, 1}, 16, pixel, to.data(), 16, pixel,
                                        factor, 1, 0, 0, IPPI_INTER_NN, work.data()),
              ippStsResizeFactorErr);
  }
  EXPECT_EQ(ippiResizeSqrPixel_8u_C4R(from.data(), {1, 1}, 16, pixel, to.data(), 16, pixel, 1, 1, 0,
                                      0, IPPI_INTER_NN, nullptr),
            ippStsNullPtrErr);
  EXPECT_EQ(ippiResizeSqrPixel_8u_C4R(from.data(), {1, 1}, 16, pixel, to.data(), 16, pixel, 1, 1, 0,
                                      0, IPPI_INTER_LANCZOS + 1, work.data()),
            ippStsInterpolationErr);
  // The source rectangle starts at column 1 of a picture one pixel wide, so there is nothing to
  // read. Any status other than success will do.
  EXPECT_NE(ippiResizeSqrPixel_8u_C4R(from.data(), {1, 1}, 16, {1, 0, 1, 1}, to.data(), 16, pixel,
                                      1, 1, 0, 0, IPPI_INTER_NN, work.data()),
            ippStsNoErr);
  EXPECT_EQ(to, untouched);
}

TEST(ImagePrimitives, BordersAreAColourOrTheNearestPixel) {
  // Spreads each value over the channels with 10 more for every channel, so 9 becomes 9, 19, 29. A
  // border that mixed up channels would then differ.
  const auto pixels = [](const Bytes& values, int channels) {
    Bytes bytes;
    for (const Ipp8u value : values) {
      for (int c = 0; c < channels; ++c) bytes.push_back(value + 10 * c);
    }
    return bytes;
  };
  for (const int channels : {3, 4}) {
    const auto constant = channels == 3 ? ippiCopyConstBorder_8u_C3R : ippiCopyConstBorder_8u_C4R;
    const auto replicate =
        channels == 3 ? ippiCopyReplicateBorder_8u_C3R : ippiCopyReplicateBorder_8u_C4R;
    const Bytes source = pixels({1, 2, 3, 4}, channels);
    Bytes target(5 * 4 * channels);
    // The 2 × 2 source goes one row down and two columns in. In a 5 × 4 target this leaves one
    // column on the right and one row below.
    constant(source.data(), 2 * channels, {2, 2}, target.data(), 5 * channels, {5, 4}, 1, 2,
             pixels({9}, channels).data());
    EXPECT_EQ(target,
              pixels({9, 9, 9, 9, 9, 9, 9, 1, 2, 9, 9, 9, 3, 4, 9, 9, 9, 9, 9, 9}, channels));
    replicate(source.data(), 2 * channels, {2, 2}, target.data(), 5 * channels, {5, 4}, 1, 2);
    EXPECT_EQ(target,
              pixels({1, 1, 1, 2, 2, 1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 3, 3, 3, 4, 4}, channels));
    // Three rows above and two of source need five, but the target has four.
    EXPECT_EQ(replicate(source.data(), 0, {2, 2}, target.data(), 0, {5, 4}, 3, 0), ippStsSizeErr);
  }
}

TEST(ImagePrimitives, ConstantArithmeticRoundsToEvenAndSaturates) {
  const struct {
    decltype(&ippiAddC_8u_C3IRSfs) Run;
    int Channels;
    char Operator;
  } cases[] = {{ippiAddC_8u_C3IRSfs, 3, '+'},
               {ippiAddC_8u_C4IRSfs, 4, '+'},
               {ippiSubC_8u_C3IRSfs, 3, '-'},
               {ippiSubC_8u_C4IRSfs, 4, '-'},
               {ippiMulC_8u_C3IRSfs, 3, '*'}};
  const Ipp8u value[] = {3, 128, 200, 77};
  for (const auto& [run, channels, op] : cases) {
    // The result is divided by two to the power of scale, so -1 doubles it and 8 divides by 256.
    for (const int scale : {-1, 0, 1, 8}) {
      // From a single pixel, through 16, to 37, whose rows of 111 or 148 bytes are no multiple of
      // 16 and leave a tail.
      for (const int width : {1, 16, 37}) {
        const int step = width * channels + 1;
        Bytes image = Noise(2 * step), expected = image;
        for (int i = 0; i < 2 * step; ++i) {
          // The last byte of each row is padding and must keep its noise.
          if (i % step == step - 1) continue;
          const int a = image[i], b = value[i % step % channels];
          const double exact = std::ldexp(op == '+' ? a + b : op == '-' ? a - b : a * b, -scale);
          // nearbyint rounds halves to even by default: 3 / 2 = 1.5 and 5 / 2 = 2.5 both become 2.
          // Negative differences end at 0 and large results at 255.
          expected[i] = std::clamp(std::nearbyint(exact), 0.0, 255.0);
        }
        run(value, image.data(), step, {width, 2}, scale);
        ASSERT_EQ(image, expected) << op << channels << " scale " << scale << " width " << width;
      }
    }
  }
}

TEST(ImagePrimitives, CompositionFollowsPorterAndDuff) {
  constexpr int kStep = 36;  // no whole number of registers
  // Two rows of 36 bytes are 12 pixels of three channels or 9 of four, so one expected picture
  // serves both functions. The fourth byte is thus composed like any other channel.
  const Bytes first = Noise(2 * kStep), second = Noise(2 * kStep + 1);
  for (const auto& [alpha1, alpha2] :
       {std::pair{100, 220}, {100, 255}, {255, 255}, {0, 37}, {201, 0}}) {
    const double a = alpha1 / 255.0, b = alpha2 / 255.0;
    // Relies on the types being numbered from 0 without gaps: six plain ones, then the same six
    // for premultiplied sources.
    for (int type = ippAlphaOver; type <= ippAlphaPlusPremul; ++type) {
      Bytes expected(2 * kStep), three(2 * kStep), four(2 * kStep);
      for (int i = 0; i < 2 * kStep; ++i) {
        // Plain types weight each source by its own alpha first: at alpha 100 a value of 200
        // counts as 78.4. Premultiplied types take the values as they are.
        const double over = first[i] * (type < 6 ? a : 1), under = second[i] * (type < 6 ? b : 1);
        // In the order of the types: over, in, out, atop, xor and plus.
        const double results[] = {over + (1 - a) * under,
                                  over * b,
                                  over * (1 - b),
                                  over * b + (1 - a) * under,
                                  over * (1 - b) + (1 - a) * under,
                                  over + under};
        // Plus can exceed 255, and so can the premultiplied sums, since noise is not bounded by
        // its alpha.
        expected[i] = std::min(std::round(results[type % 6]), 255.0);
      }
      ippiAlphaCompC_8u_C3R(first.data(), kStep, alpha1, second.data(), kStep, alpha2, three.data(),
                            kStep, {kStep / 3, 2}, IppiAlphaType(type));
      ippiAlphaCompC_8u_C4R(first.data(), kStep, alpha1, second.data(), kStep, alpha2, four.data(),
                            kStep, {kStep / 4, 2}, IppiAlphaType(type));
      EXPECT_EQ(three, expected) << type << " at " << alpha1 << ", " << alpha2;
      EXPECT_EQ(four, expected) << type << " at " << alpha1 << ", " << alpha2;
      // Into the second source, as a blend onto a bitmap is.
      Bytes under(second.begin(), second.end() - 1);
      ippiAlphaCompC_8u_C4R(first.data(), kStep, alpha1, under.data(), kStep, alpha2, under.data(),
                            kStep, {kStep / 4, 2}, IppiAlphaType(type));
      EXPECT_EQ(under, expected) << type << " in place at " << alpha1 << ", " << alpha2;
    }
  }

  Bytes untouched(kStep);
  // One below the first type and one above the last.
  for (const int type : {-1, ippAlphaPlusPremul + 1}) {
    EXPECT_EQ(ippiAlphaCompC_8u_C4R(first.data(), kStep, 1, second.data(), kStep, 1,
                                    untouched.data(), kStep, {1, 1}, IppiAlphaType(type)),
              ippStsBadArgErr);
  }
  EXPECT_EQ(untouched, Bytes(kStep));

  // At alpha 128, 100 becomes 50.2 and rounds to 50, and 1 becomes 0.502 and rounds to 1. The
  // alpha itself stays. Alpha 255 changes nothing, and alpha 0 clears the pixel.
  Bytes pixels = {255, 100, 1, 128, 9, 8, 7, 255, 9, 8, 7, 0};
  ippiAlphaPremul_8u_AC4IR(pixels.data(), 4, {1, 3});
  EXPECT_EQ(pixels, (Bytes{128, 50, 1, 128, 9, 8, 7, 255, 0, 0, 0, 0}));
}

TEST(ImagePrimitives, BoxFilterAveragesTheUnfilteredNeighbours) {
  const struct {
    // The anchor is the cell of the mask that lies on the filtered pixel. These masks put it
    // inside, on the only cell, at the bottom and at the right end.
    IppiSize Mask;
    IppiPoint Anchor;
  } masks[] = {{{4, 3}, {1, 2}}, {{1, 1}, {0, 0}}, {{1, 5}, {0, 4}}, {{7, 2}, {6, 0}}};
  for (const int channels : {3, 4}) {
    const auto filter = channels == 3 ? ippiFilterBox_8u_C3IR : ippiFilterBox_8u_C4IR;
    for (const auto& [mask, anchor] : masks) {
      // An area of 6 × 5 with exactly the margins that the mask reads, and a byte of padding.
      const int step = (6 + mask.Width - 1) * channels + 1;
      Bytes image = Noise((5 + mask.Height - 1) * step), expected = image;
      for (int y = 0; y < 5; ++y) {
        // i counts bytes, not pixels, so each channel is averaged by itself.
        for (int i = 0; i < 6 * channels; ++i) {
          int sum = 0;
          for (int cell = 0; cell < mask.Width * mask.Height; ++cell) {
            // Cells run row by row: in a mask 4 wide, cell 5 is row 1, column 1. The sum reads
            // image, which stays unfiltered while the means go to expected.
            sum += image[(y + cell / mask.Width) * step + i + cell % mask.Width * channels];
          }
          // The mask starts at (x, y), so its mean belongs at the anchor's place within it. Halves
          // round up: a sum of 6 over 12 cells gives 1.
          expected[(y + anchor.Y) * step + anchor.X * channels + i] =
              std::round(static_cast<double>(sum) / (mask.Width * mask.Height));
        }
      }
      // Points inside the buffer, because the filter reads the margins around its area.
      Ipp8u* area = &image[anchor.Y * step + anchor.X * channels];
      ASSERT_EQ(filter(area, step, {6, 5}, mask, anchor), ippStsNoErr);
      // Comparing the whole buffer also proves that the margins and the padding were not written.
      EXPECT_EQ(image, expected) << channels << " channels, mask " << mask.Width << " × "
                                 << mask.Height;
    }
    Ipp8u pixels[4] = {};
    // In a mask of 4 × 3 the anchor's column may be 0 to 3 and its row 0 to 2; these are just
    // outside.
    for (const IppiPoint anchor : {IppiPoint{4, 2}, {1, 3}, {-1, 0}, {0, -1}})
      EXPECT_EQ(filter(pixels, 4, {1, 1}, {4, 3}, anchor), ippStsAnchorErr);
    for (const IppiSize mask : {IppiSize{0, 3}, {3, 0}, {-1, 1}})
      EXPECT_EQ(filter(pixels, 4, {1, 1}, mask, {0, 0}), ippStsMaskSizeErr);
  }
}

// Resizes `count` pixels of a row, from `first` on, into `size` pixels that start as 99. The same
// is done to a column in another depth, which must agree.
Bytes Resized(const Bytes& row, int first, int count, int size, double factor, double shift,
              int interpolation) {
  const int length = row.size();
  int bytes = 0;
  Bytes across(size, 99);
  // The buffer size depends on both rectangles, the channels and the filter, so it is asked for
  // again for each column below.
  ippiResizeGetBufSize({first, 0, count, 1}, {0, 0, size, 1}, 1, interpolation, &bytes);
  ippiResizeSqrPixel_8u_C1R(row.data(), {length, 1}, length, {first, 0, count, 1}, across.data(),
                            size, {0, 0, size, 1}, factor, 1, shift, 0, interpolation,
                            Bytes(bytes).data());

  for (const int channels : {3, 4}) {
    const auto resize = channels == 3 ? ippiResizeSqrPixel_8u_C3R : ippiResizeSqrPixel_8u_C4R;
    Bytes column(length * channels), down(size * channels, 99);
    // The values go into the last channel and the others stay 0, so a mix-up of channels would
    // alter the result.
    for (int i = 0; i < length; ++i) column[(i + 1) * channels - 1] = row[i];
    ippiResizeGetBufSize({0, first, 1, count}, {0, 0, 1, size}, channels, interpolation, &bytes);
    // The factors and shifts trade places along with width and height: the row's horizontal ones
    // are now vertical.
    resize(column.data(), {1, length}, channels, {0, first, 1, count}, down.data(), channels,
           {0, 0, 1, size}, 1, factor, 0, shift, interpolation, Bytes(bytes).data());
    for (int i = 0; i < size; ++i) EXPECT_EQ(down[(i + 1) * channels - 1], across[i]) << i;
  }
  return across;
}

TEST(ImagePrimitives, ResizeFilters) {
  const Bytes steps = {0, 30, 60, 90, 120, 150};
  // Nearest takes the source pixel under the centre of the target pixel. At a factor of 1/3,
  // target pixel 0 spans source pixels 0 to 2, and the middle one is 30.
  EXPECT_EQ(Resized(steps, 0, 3, 6, 2, 0, IPPI_INTER_NN), (Bytes{0, 0, 30, 30, 60, 60}));
  EXPECT_EQ(Resized(steps, 0, 6, 2, 1 / 3.0, 0, IPPI_INTER_NN), (Bytes{30, 120}));
  // Each target pixel averages 1.5 source pixels: (0 + 30 / 2) / 1.5 = 10, then (30 / 2 + 60) /
  // 1.5 = 50.
  EXPECT_EQ(Resized(steps, 0, 6, 4, 2 / 3.0, 0, IPPI_INTER_SUPER), (Bytes{10, 50, 100, 140}));
  // The areas of 2 pixels start half a pixel before the source, which does not count.
  EXPECT_EQ(Resized({10, 70, 130}, 0, 3, 2, 0.5, 0.25, IPPI_INTER_SUPER), (Bytes{30, 110}));
  // With no scaling or shift, the filter's weight is 1 at the pixel itself and 0 at its
  // neighbours, so the row comes back unchanged.
  EXPECT_EQ(Resized(steps, 0, 6, 6, 1, 0, IPPI_INTER_LANCZOS), steps);
  // Half-way between pixels the normalised weights are 0.6114, -0.1359 and 0.0245.
  EXPECT_EQ(Resized({100, 100, 100, 200, 100, 100, 100}, 0, 7, 6, 1, -0.5, IPPI_INTER_LANCZOS),
            (Bytes{102, 86, 161, 161, 86, 102}));
}

TEST(ImagePrimitives, ResizeMixesRowsAndColumnsAlike) {
  // A 7 × 6 source with padded rows, into a 9 × 9 target that starts as 99.
  for (const int channels : {1, 3, 4}) {
    const auto resize = channels == 1   ? ippiResizeSqrPixel_8u_C1R
                        : channels == 3 ? ippiResizeSqrPixel_8u_C3R
                                        : ippiResizeSqrPixel_8u_C4R;
    // The padding differs between source and target, so using one step for the other goes wrong.
    const int srcStep = 7 * channels + 3, dstStep = 9 * channels + 2;
    const auto run = [&](const Bytes& source, IppiRect from, IppiRect to, double xFactor,
                         double yFactor, int interpolation) {
      int bytes = 0;
      EXPECT_EQ(ippiResizeGetBufSize(from, to, channels, interpolation, &bytes), ippStsNoErr);
      Bytes target(9 * dstStep, 99), work(bytes);
      // Shifted so that the corner of `from` lands on the corner of `to`.
      EXPECT_EQ(
          resize(source.data(), {7, 6}, srcStep, from, target.data(), dstStep, to, xFactor, yFactor,
                 to.X - from.X * xFactor, to.Y - from.Y * yFactor, interpolation, work.data()),
          ippStsNoErr);
      return target;
    };

    // Nearest: 3 × 2 pixels at (2, 1) become 6 × 6 at (1, 2).
    const Bytes noise = Noise(6 * srcStep);
    Bytes expected(9 * dstStep, 99);
    for (int y = 2; y < 8; ++y) {
      for (int x = 1; x < 7; ++x) {
        for (int c = 0; c < channels; ++c) {
          // Integer division undoes the scaling: target (6, 7) reads column 2 + 5 / 2 = 4 and row
          // 1 + 5 / 3 = 2, the last pixel of the source rectangle.
          expected[y * dstStep + x * channels + c] =
              noise[(1 + (y - 2) / 3) * srcStep + (2 + (x - 1) / 2) * channels + c];
        }
      }
    }
    EXPECT_EQ(run(noise, {2, 1, 3, 2}, {1, 2, 6, 6}, 2, 3, IPPI_INTER_NN), expected);

    // Supersampling: 4 × 4 pixels at (2, 1) become 2 × 2 at (1, 2), each the mean of a block of 2
    // × 2. The blocks differ from their means by k, -k, 2k and -2k, so the means are whole, and
    // whatever reads a pixel of another block or outside is off.
    Bytes blocks = noise;
    expected.assign(9 * dstStep, 99);
    // The offsets add up to 0, which keeps each block's mean exact: 63, 57, 66 and 54 average 60.
    const int offsets[] = {1, -1, 2, -2};
    for (int by = 0; by < 2; ++by) {
      for (int bx = 0; bx < 2; ++bx) {
        for (int c = 0; c < channels; ++c) {
          // Everything stays within a byte: the largest mean is 195 and the largest k is 9, so
          // values reach at most 213.
          const int mean = 60 + 40 * bx + 80 * by + 5 * c, k = 3 + bx + 2 * by + c;
          expected[(2 + by) * dstStep + (1 + bx) * channels + c] = mean;
          for (int cell = 0; cell < 4; ++cell) {
            const int x = 2 + 2 * bx + cell % 2, y = 1 + 2 * by + cell / 2;
            blocks[y * srcStep + x * channels + c] = mean + k * offsets[cell];
          }
        }
      }
    }
    EXPECT_EQ(run(blocks, {2, 1, 4, 4}, {1, 2, 2, 2}, 0.5, 0.5, IPPI_INTER_SUPER), expected)
        << channels << " channels";
  }
}

TEST(ImagePrimitives, ResizeKeepsToItsRectangles) {
  // The 255s around the source rectangle are bait: any filter that reads beyond it brightens the
  // 40s.
  const Bytes strip = {255, 255, 40, 40, 255, 255};
  // The two middle pixels land on 1.6 to 4.4.
  for (const int filter : {IPPI_INTER_NN, IPPI_INTER_SUPER, IPPI_INTER_LANCZOS}) {
    // Target pixels 2 and 3 lie wholly within 1.6 to 4.4 and are written.
    EXPECT_EQ(Resized(strip, 2, 2, 6, 1.4, -1.2, filter), (Bytes{99, 99, 40, 40, 99, 99}));
    // With the edge flag, pixels 1 and 4, which are covered just in part, are written as well.
    EXPECT_EQ(Resized(strip, 2, 2, 6, 1.4, -1.2, filter | IPPI_SUBPIXEL_EDGE),
              (Bytes{99, 40, 40, 40, 40, 99}));
    // The rectangle claims 50 pixels but the row ends after two. They land on 0 and 1, and the
    // third target pixel is left alone.
    EXPECT_EQ(Resized(strip, 4, 50, 3, 1, -4, filter), (Bytes{255, 255, 99}));
    // Source pixel 2 starts at 2e300 - 2e300 = 0 and is 1e300 wide, so it covers the whole target.
    // Such positions fit no integer type.
    EXPECT_EQ(Resized(strip, 2, 2, 2, 1e300, -2e300, filter), (Bytes{40, 40}));
    // A factor of NaN leaves the target as it was.
    EXPECT_EQ(Resized(strip, 0, 6, 2, NAN, 0, filter), (Bytes{99, 99}));
  }
  int bytes = 0;
  // One argument is wrong in each of these calls: the filter, the number of channels, then the
  // width of the target.
  EXPECT_EQ(ippiResizeGetBufSize({0, 0, 1, 1}, {0, 0, 1, 1}, 1, 3, &bytes), ippStsInterpolationErr);
  EXPECT_EQ(ippiResizeGetBufSize({0, 0, 1, 1}, {0, 0, 1, 1}, 2, 1, &bytes), ippStsNumChannelsErr);
  EXPECT_EQ(ippiResizeGetBufSize({0, 0, 1, 1}, {0, 0, 0, 1}, 1, 1, &bytes), ippStsSizeErr);
}

}  // namespace
}  // namespace tidewell
