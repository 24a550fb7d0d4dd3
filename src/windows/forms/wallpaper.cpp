#include "windows/forms/wallpaper.h"

#include <algorithm>

#include "controls/base/region.h"
#include "core/base/color.h"
#include "core/base/scope_guard.h"
#include "graphics/dib/dibmp.h"
#include "graphics/frames/gdi_drawing.h"
#include "graphics/frames/pixel_frames.h"
#include "platform/gui/system_colors.h"

namespace tidewell {
namespace {

constexpr WPARAM kWholeFrame = 1;  // in place of an update region

// The tiling along one axis.
struct Slices {
  int Length;  // of the bitmap
  int Low;     // of its first slice
  int High;    // of its last
  int Origin;

  int Center() const { return Length - Low - High; }

  // Calls `run(target, source, length)` for each run of tiles that begins before `limit`. Runs go
  // on past a negative start: stopping there would leave a back buffer unpainted when the first
  // row's height is negative.
  void ForEachRun(int targetLength, int limit, auto run) const {
    const int lastStart = targetLength - High;
    int at = std::min(targetLength, Length + Origin) - High;
    if (at > 0) run(0, -Origin, at);
    for (; Center() > 0 && at < std::min(lastStart, limit); at += Center()) {
      run(at, Low, std::min(Center(), lastStart - at));
    }
    if (High > 0 && lastStart < limit) run(lastStart, Length - High, High);
  }
};

bool HasPicture(const TWallPaperTiling& tiling) {
  return tiling.WallPaper && !tiling.WallPaper->GetEmpty();
}

// Calls `draw(x, y, source)` for the tiles, after `fill()` if they will not cover everything.
void Tile(const TWallPaperTiling& tiling, TPoint size, const TRect& clip, auto fill, auto draw) {
  if (!HasPicture(tiling)) return fill();
  const TMargins& border = tiling.Border;
  const Slices columns{tiling.WallPaper->GetWidth(), border.Left, border.Right, tiling.Origin.X};
  const Slices rows{tiling.WallPaper->GetHeight(), border.Top, border.Bottom, tiling.Origin.Y};
  if (columns.Center() <= 0 || rows.Center() <= 0) fill();

  rows.ForEachRun(size.Y, clip.Bottom, [&](int y, int sourceY, int height) {
    columns.ForEachRun(size.X, clip.Right, [&](int x, int sourceX, int width) {
      draw(x, y, TBounds{sourceX, sourceY, width, height});
    });
  });
}

void DrawPlainFrame(HDC dc, TRect rect, int clientLeft, TColor color, int outlines) {
  for (int line = 0; line < outlines; ++line) {
    Draw3DEdges(dc, rect, clBlack, clBlack);
    InflateRectAll(rect, -1);
  }
  if (rect.Left >= clientLeft) return;
  const TShadedColor shades = CalcShadePair(ColorToRGB(color), kBevelShade);
  Draw3DEdges(dc, rect, shades.Lighter, shades.Darker);
  FillRectColor(dc, rect.Inflated(-1, -1), color);
}

}  // namespace

void DrawWallPaperDC(const TWallPaperTiling& tiling, HDC dc, int width, int height) {
  const TRect clip = ClipBoxOf(dc);
  Tile(
      tiling, {width, height}, clip, [&] { FillRectColor(dc, clip, tiling.Owner->Color()); },
      [&](int x, int y, const TBounds& source) { tiling.WallPaper->DrawToDC(dc, x, y, source); });
}

void DrawWallPaperDIB(const TWallPaperTiling& tiling, TDIB& target, int width, int height,
                      int fillAlpha) {
  const TRect clip = target.GetClipRect();
  const auto fill = [&] {
    if (fillAlpha <= 0) return;
    target.FillRectAlpha(clip, SolidPixel(ColorToRGB(tiling.Owner->Color())), fillAlpha);
  };
  Tile(tiling, {width, height}, clip, fill, [&](int x, int y, const TBounds& source) {
    tiling.WallPaper->CopyBoundsTo(target, x, y, source);
  });
}

void PaintWPFrame(TWinControl& control, WPARAM updateRegion, TWallPaperTiling tiling,
                  int outlines) {
  const HWND window = control.WindowHandle();
  RECT onScreen{};
  if (!GetWindowRect(window, &onScreen)) return;
  const TPoint corner = FromWin32(onScreen).TopLeft();
  const TRect whole = FromWin32(onScreen).Offset(-corner.X, -corner.Y);
  const TPoint inset = control.ClientOrigin() - corner;

  Region area(whole);
  if (updateRegion > kWholeFrame) {
    CombineRgn(area.Handle(), reinterpret_cast<HRGN>(updateRegion), nullptr, RGN_COPY);
    area.Move(TPoint{} - corner);
  }
  area.Subtract(Region(control.ClientRect().Offset(inset.X, inset.Y)));
  if (area.Empty()) return;

  const HDC dc = GetWindowDC(window);
  const ScopeExit release([&] { ReleaseDC(window, dc); });
  area.NarrowClip(dc);
  if (HasPicture(tiling)) {
    tiling.Origin = {};
    DrawWallPaperDC(tiling, dc, whole.Width(), whole.Height());
  } else {
    DrawPlainFrame(dc, whole, inset.X, control.Color(), outlines);
  }
}

// Both forms of the message begin with the proposed rectangle.
void ReserveFrame(TMessage& message, const TMargins& frame) {
  RECT& proposed = *message.Pointer<RECT>();
  const TRect client = ShrunkBy(FromWin32(proposed), frame);
  // A window smaller than its frame would otherwise get an inverted client rectangle.
  proposed = {client.Left, client.Top, std::max(client.Left, client.Right),
              std::max(client.Top, client.Bottom)};
}

}  // namespace tidewell
