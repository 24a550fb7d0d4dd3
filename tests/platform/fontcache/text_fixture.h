/*
 * Gives the font tests a small picture to draw text into and a fixture that takes a request
 * through the font cache. Tests set file_ and params_, then call Draw, Measure or Metrics, which
 * acquire the matching font for that one call and release it again. Pictures compare pixel by
 * pixel, so equal means identical output.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/rect.h"
#include "platform/fontcache/font_cache.h"

namespace tidewell {

// White text on a transparent ground, so that a pixel's alpha is its coverage.
struct TextPicture {
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 80;

  std::vector<TPixelColor> Pixels = std::vector<TPixelColor>(kWidth * kHeight);

  int Level(int x, int y) const { return Pixels[y * kWidth + x].Alpha(); }

  // The inked pixels of a row, counting shares.
  double RowInk(int y) const {
    int sum = 0;
    for (int x = 0; x < kWidth; ++x) sum += Level(x, y);
    return sum / 255.0;
  }

  // The smallest box around all pixels with any coverage, with right and bottom exclusive: a
  // single pixel at (3, 5) gives {3, 5, 4, 6}. It starts inside out so that the first inked pixel
  // sets all four sides; without ink the result is an empty TRect.
  TRect Inked() const {
    TRect box{kWidth, kHeight, 0, 0};
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (Level(x, y) == 0) continue;
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
               std::max(box.Bottom, y + 1)};
      }
    }
    return RectIsEmpty(box) ? TRect{} : box;
  }

  friend bool operator==(const TextPicture&, const TextPicture&) = default;
};

// Tests run in the folder of the binaries, where the build puts the shipped fonts.
class TextTest : public testing::Test {
 protected:
  // 100 by 40 pixels, with its centre at (70, 40).
  static constexpr TRectD kBox{20, 20, 120, 60};

  TextTest() { std::filesystem::create_directory(folder_); }
  ~TextTest() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path WriteFile(const std::string& name, std::string_view contents) const {
    // The stream is a temporary, so the file is closed and complete before its path is returned.
    std::ofstream(folder_ / name, std::ios::binary) << contents;
    return folder_ / name;
  }

  // Leaves out the target: DrawInto adds pixels, stride and clip, and Measure needs none. The
  // spacings travel here as well as in params_ because fonts are shared regardless of them.
  TFontRenderRequest Request(const wchar_t* text, TTextFlags flags, const TRectD& rect) const {
    return {.Rect = rect,
            .Text = text,
            .Color = ToPixel(clWhite).Opaque(),
            .Opacity = 256,
            .Layout = flags,
            .XSpacing = params_.XSpacing,
            .YSpacing = params_.YSpacing,
            .MaxXSpacing = params_.MaxXSpacing};
  }

  void Render(TFontRenderRequest& request) {
    TCacheFont& font = cache_.Acquire(file_, params_);
    // Passed by address because the font writes its measured box back into Rect.
    font.Render(&request);
    font.Release();
  }

  // Draws only the part of the picture inside clip. The request is a copy, so moving its rectangle
  // doesn't reach the caller.
  void DrawInto(TextPicture& picture, const TRect& clip, TFontRenderRequest request) {
    // Points at the clip's first pixel, while the stride stays that of the whole picture. The
    // rectangle must shift to match: with a clip starting at 71, text at 20.3 moves to -50.7.
    request.Pixels = &picture.Pixels[clip.Top * TextPicture::kWidth + clip.Left];
    request.Stride = TextPicture::kWidth * sizeof(TPixelColor);
    request.ClipWidth = clip.Width();
    request.ClipHeight = clip.Height();
    request.Rect = request.Rect.Offset(-clip.Left, -clip.Top);
    Render(request);
  }

  TextPicture Draw(const wchar_t* text, TTextFlags flags = {}, const TRectD& rect = kBox) {
    TextPicture picture;
    DrawInto(picture, {0, 0, picture.kWidth, picture.kHeight}, Request(text, flags, rect));
    return picture;
  }

  // Returns the rectangle as the font leaves it. Without one of the Return flags that is rect
  // itself.
  TRectD Measure(const wchar_t* text, TTextFlags flags = TextFlags::ReturnLayout,
                 const TRectD& rect = kBox) {
    TFontRenderRequest request = Request(text, flags | TextFlags::MeasureOnly, rect);
    Render(request);
    return request.Rect;
  }

  TFontMetricsRecord Metrics() {
    TFontMetricsRecord metrics;
    TCacheFont& font = cache_.Acquire(file_, params_);
    font.GetMetrics(&metrics);
    font.Release();
    return metrics;
  }

  FontCache cache_{"fonts"};
  std::filesystem::path file_ = "fonts/OpenSans-Regular.ttf";
  TQuickFontParams params_;

 private:
  // A random name keeps test processes that run at the same time out of each other's files.
  std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                  ("tidewell-fonts-" + std::to_string(std::random_device()()));
};

// Lets GoogleTest show a failed comparison as text. Each character stands for 64 levels, so
// coverage below 64 prints as a blank.
inline void PrintTo(const TextPicture& picture, std::ostream* out) {
  const TRect box = picture.Inked();
  for (int y = box.Top; y < box.Bottom; ++y) {
    *out << '\n';
    for (int x = box.Left; x < box.Right; ++x) *out << " .+#"[picture.Level(x, y) / 64];
  }
}

}  // namespace tidewell
