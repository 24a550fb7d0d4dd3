/*
 * Checks the cursors that are drawn from glyphs of a font, by reading finished cursors back from
 * Windows and comparing pixels. CursorPicture turns a cursor handle into its hot spot, colours and
 * mask. Installed reads what the global Screen holds for an identifier, and Drawn makes a fresh
 * cursor from one glyph, so equal pixels mean that the right glyph was installed. The cursors,
 * input device type and font folders are shared by the whole process, so a test that changes them
 * ends by putting the usual state back.
 */
#include "graphics/env/quick_cursors.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/scope_guard.h"
#include "graphics/env/gui_settings.h"
#include "graphics/fonts/font_files.h"
#include "graphics/fonts/quick_font.h"
#include "support/temp_folder.h"

namespace tidewell {
namespace {

// A cursor as Windows holds it.
struct CursorPicture {
  // GetIconInfo makes new bitmaps that the caller must delete, hence the two owners. Side has to
  // be set before the calls to Read, which sizes its buffer by it. Width alone is taken, so the
  // cursor is assumed to be square.
  explicit CursorPicture(HCURSOR cursor) {
    ICONINFO info{};
    EXPECT_TRUE(GetIconInfo(cursor, &info));
    const OwnedBitmap mask(info.hbmMask);
    const OwnedBitmap colors(info.hbmColor);
    HotSpot = {static_cast<int>(info.xHotspot), static_cast<int>(info.yHotspot)};
    BITMAP bitmap{};
    GetObjectW(colors.get(), sizeof bitmap, &bitmap);
    Side = bitmap.bmWidth;
    Pixels = Read(colors.get());
    Mask = Read(mask.get());
  }

  std::vector<TPixelColor> Read(HBITMAP bitmap) const {
    std::vector<TPixelColor> pixels(Side * Side);
    // The negative height asks for rows from the top down, so that index y * Side + x matches the
    // hot spot's coordinates. At 32 bits a pixel the rows need no padding.
    BITMAPINFO format{{sizeof(BITMAPINFOHEADER), Side, -Side, 1, 32}};
    GetDIBits(BorrowedDC().get(), bitmap, 0, Side, pixels.data(), &format, DIB_RGB_COLORS);
    return pixels;
  }

  // Takes offsets from the hot spot. Only the ends of the whole array are checked by at(): an x
  // beyond the row lands in a neighbouring row.
  TPixelColor NearHotSpot(int dx, int dy) const {
    return Pixels.at((HotSpot.Y + dy) * Side + HotSpot.X + dx);
  }
  int Count(TPixelColor color) const { return static_cast<int>(std::ranges::count(Pixels, color)); }

  int Side = 0;
  TPoint HotSpot;
  std::vector<TPixelColor> Pixels;
  std::vector<TPixelColor> Mask;
};

constexpr TPixelColor kWhite{0xFFFFFFFF};

std::vector<TPixelColor> Installed(TCursor cursor) {
  return CursorPicture(Screen().Cursors[cursor]).Pixels;
}

std::vector<TPixelColor> Drawn(wchar_t glyph) {
  return CursorPicture(CreateGlyphCursor(glyph).get()).Pixels;
}

// Comparing with a fresh drawing alone would also pass if both were blank, so more than three
// white pixels are required as well. The identifiers of the table include the default, whose glyph
// 90 is the one for the mouse. The text cursor stays the system's own handle.
TEST(QuickCursors, EveryIdentifierShowsItsGlyph) {
  const std::pair<TCursor, wchar_t> glyphs[] = {
      {200, 67},  {201, 68},  {202, 69},  {203, 70},  {205, 86},  {206, 109}, {207, 87}, {208, 81},
      {209, 82},  {210, 80},  {211, 116}, {212, 117}, {213, 118}, {-22, 77},  {-21, 85}, {-20, 82},
      {-18, 108}, {-16, 115}, {-15, 74},  {-14, 73},  {-13, 113}, {-12, 110}, {-10, 80}, {-9, 71},
      {-8, 79},   {-7, 72},   {-6, 78},   {-3, 65},   {-2, 90},   {0, 90}};
  for (const auto& [cursor, glyph] : glyphs) {
    EXPECT_TRUE(Installed(cursor) == Drawn(glyph)) << cursor;
    EXPECT_GT(CursorPicture(Screen().Cursors[cursor]).Count(kWhite), 3) << cursor;
  }
  EXPECT_EQ(Screen().Cursors[crIBeam], LoadCursorW(nullptr, IDC_IBEAM));
}

// With a pen the default becomes glyph 117, and with the mouse it is glyph 90 again. Freeing puts
// the system's hand back but keeps the default, which is why the order is device, free, compare.
// The last call rebuilds the set for the tests that follow.
TEST(QuickCursors, TheDefaultFollowsTheInputDeviceAndOutlivesTheOthers) {
  SetInputDeviceType(InputDevice::Pen, false);
  EXPECT_TRUE(Installed(crDefault) == Drawn(117));
  SetInputDeviceType(InputDevice::Mouse, false);
  FreeQuickCursors();
  EXPECT_TRUE(Installed(crDefault) == Drawn(90));
  EXPECT_EQ(Screen().Cursors[crHandPoint], LoadCursorW(nullptr, IDC_HAND));
  CreateQuickCursors();
}

// Puts an ordinary text font under the file name of the cursor font. Building must then notice
// that the face is not the expected one and leave the system's cursors, as letters would otherwise
// appear as pointers.
TEST(QuickCursors, ASubstituteFontLeavesTheSystemsCursors) {
  const TempFolder folder;
  std::filesystem::copy_file("fonts/OpenSans-Regular.ttf", folder / L"ZARoravuz.qvfont");
  AddFontFolder(folder.Path());
  FreeQuickCursors();  // and the cursor font, whose file is looked for again when next it is made
  CreateQuickCursors();
  EXPECT_EQ(Screen().Cursors[crHandPoint], LoadCursorW(nullptr, IDC_HAND));
  EXPECT_EQ(Screen().Cursors[crDefault], LoadCursorW(nullptr, IDC_ARROW));
  // The folder list is reset before the second rebuild, so that the cursor font is looked up
  // without the temporary folder.
  ClearFontFolders();
  InitFontFolders();
  FreeQuickCursors();
  CreateQuickCursors();
}

TEST(QuickCursors, TheArrowHasItsColourInADarkRimAndItsTipAtTheHotSpot) {
  const CursorPicture arrow(CreateGlyphCursor(90, TColor{0x30A8FF}).get());
  EXPECT_EQ(arrow.Side, 32);
  // TColor keeps red in its lowest byte and the pixel keeps blue there: 0x30A8FF has red FF, green
  // A8 and blue 30, which gives FFA830 below an opaque alpha of FF.
  EXPECT_EQ(arrow.NearHotSpot(0, 0).Bits, 0xFFFFA830);
  // One pixel left of the tip and five down lies the rim: its colour channels are zero while its
  // alpha is above 192. The last pixel of the picture lies outside the arrow and is wholly clear.
  EXPECT_EQ(arrow.NearHotSpot(-1, 5).WithAlpha(0), TPixelColor{});
  EXPECT_GT(arrow.NearHotSpot(-1, 5).Alpha(), 192);
  EXPECT_EQ(arrow.Pixels.back(), TPixelColor{});
}

// A setting of 192 doubles 32 pixels to 64, while 0 and 95 leave the system's size. The glyph is
// half the smaller side, held between 16 and 64: 48 by 40 gives 20, 20 by 20 gives 16 instead of
// 10, and 3200 gives 64.
TEST(QuickCursors, TheSettingScalesTheGlyph) {
  const struct {
    int PPI;
    CursorSize System;
    int Side;
    int Height;
  } cases[] = {{0, {32, 32}, 32, 16},      {95, {32, 32}, 32, 16}, {192, {32, 32}, 64, 32},
               {9600, {32, 32}, 3200, 64}, {0, {48, 40}, 40, 20},  {0, {20, 20}, 20, 16}};
  for (const auto& [ppi, system, side, height] : cases) {
    const CursorSize size = CursorSizeFor(ppi, system);
    EXPECT_EQ(std::min(size.Width, size.Height), side) << ppi;
    EXPECT_EQ(CursorGlyphHeight(size), height) << ppi;
  }
}

// The start-up build took the system's 32 pixels; a later setting changes nothing.
TEST(QuickCursors, TheFirstBuildFixesTheSize) {
  const ScopedValue setting(CursorsPPI, 192);
  TQuickFont font;
  EXPECT_TRUE(CreateGlyphCursor(L'x', clWhite, &font));
  EXPECT_EQ(font.Height(), 16);
}

// Edges go outward to whole pixels, and the side goes up to a multiple of 16. Ink from -3.2 to
// 30.1 becomes -4 to 31, which is 35 wide, so the side is 48 and the origin's x is 4. A shadow
// moves the origin by one pixel each way, and ink that just filled 16 then needs 32.
TEST(QuickCursors, TheFrameRoundsTheInkOutwardAndMakesRoomForTheShadow) {
  const struct {
    TRectD Ink;
    bool Shadow;
    TPoint Origin;
    int Side;
  } cases[] = {
      {{-0.4, 0.2, 9.9, 18.9}, false, {1, 0}, 32}, {{-0.4, 0.2, 9.9, 18.9}, true, {2, 1}, 32},
      {{0, -12.5, 16, 0}, false, {0, 13}, 16},     {{0, -12.5, 16, 0}, true, {1, 14}, 32},
      {{0, 0, 12, 0}, true, {1, 1}, 32},           {{0, 0, 0, 0}, false, {0, 0}, 16},
      {{-3.2, -20.2, 30.1, 8}, false, {4, 21}, 48}};
  for (const auto& [ink, shadow, origin, side] : cases) {
    const CursorFrame frame(ink, shadow);
    EXPECT_EQ(frame.Origin, origin) << ink.Left << ", " << shadow;
    EXPECT_EQ(frame.Side, side) << ink.Left << ", " << shadow;
  }
}

// Zero colour is transparent only where the mask is set; with a clear mask it would paint black.
// Hence no mask pixel may be zero.
TEST(QuickCursors, AnUnknownGlyphIsTransparentRatherThanBlack) {
  const CursorPicture empty(CreateGlyphCursor(L'!').get());
  EXPECT_EQ(empty.Side, 16);
  EXPECT_EQ(empty.Count({}), 16 * 16);
  EXPECT_EQ(std::ranges::count(empty.Mask, TPixelColor{}), 0);
}

}  // namespace
}  // namespace tidewell
