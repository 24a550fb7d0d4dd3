// What the font cache saves: a caption drawn with new glyphs, and again with cached ones.

#include <algorithm>
#include <limits>
#include <string>

#include "bench.h"
#include "graphics/dib/dib.h"
#include "graphics/env/quick_cursors.h"
#include "graphics/fonts/quick_font.h"
#include "plugin/start_up.h"

namespace tidewell {
namespace {

constexpr double kMicroseconds = 1e6;

void MeasureCaption(const char* title, const wchar_t* preset, const std::wstring& caption) {
  TDIB bitmap(200, 20, 32, Storage::MemoryOnly);
  TQuickFont font;
  font.SetName(preset);
  const auto draw = [&] {
    bitmap.DrawText(font, caption, bitmap.GetBounds(), TextFlags::CenterH | TextFlags::CenterV,
                    font.GetColorARGB(), kSolidTextOpacity);
  };

  // The slightest change makes a new font. Its file stays loaded, which flatters the first time.
  double first = std::numeric_limits<double>::max();
  for (int i = 0; i < 50; ++i) {
    font.SetHeight(font.Height() + 1e-4f);
    first = std::min(first, bench::TimeOnce(draw));
  }
  const double cached = bench::Time(draw);

  bench::Heading(title);
  bench::Report("the first time", first * kMicroseconds, "us");
  bench::Report("from the cache", cached * kMicroseconds, "us");
  bench::ReportAtLeast("faster from the cache", first / cached, "times", 10);
}

}  // namespace
}  // namespace tidewell

int main() {
  using namespace tidewell;
  StartUp();
  MeasureCaption("A knob's caption", L"P_SmallBold", L"GAIN");
  MeasureCaption("A menu item", L"P_Normal", L"Reset to the default value");
  bench::Heading("Cursors");
  bench::Report("building all of them again", bench::Time(CreateQuickCursors) * 1e3, "ms");
  ShutDown();
}
