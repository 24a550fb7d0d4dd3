/*
 * Draws single glyphs of a font as black-rimmed cursors and puts them in the screen's cursor
 * table. CreateQuickCursors hooks itself to the change event and, while the font is usable, sends
 * each table entry through CreateGlyphCursor. That measures the glyph, lays it out in a
 * CursorFrame, draws it into a scratch bitmap and hands the result to BitmapToCursor. The font and
 * the cursor size outlive a build and serve the next one; FreeQuickCursors drops the font but not
 * the size.
 */
#include "graphics/env/quick_cursors.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/arithmetic.h"
#include "core/base/rounding.h"
#include "graphics/dib/scratch_pool.h"
#include "graphics/env/gui_settings.h"
#include "graphics/fonts/font_files.h"
#include "graphics/fonts/font_library.h"
#include "graphics/fonts/quick_font.h"

namespace tidewell {
namespace {

struct CursorGlyph {
  TCursor Cursor;
  wchar_t Glyph;
};

constexpr wchar_t kArrowGlyph = L'Z';
constexpr wchar_t kRingGlyph = L'u';

// Two cursors may share a glyph, as crSpin and crHelp share L'R'. crDefault is absent because its
// glyph depends on the input device: CreateQuickCursors sets it separately, and FreeQuickCursors,
// which walks this table, passes it by.
constexpr CursorGlyph kCursorGlyphs[] = {
    {crStepLeft, L'C'},    {crStepRight, L'D'},   {crStepUp, L'E'},    {crStepDown, L'F'},
    {crMagnifier, L'V'},   {crAdd, L'm'},         {crCollapse, L'W'},  {crPencil, L'Q'},
    {crSpin, L'R'},        {crLongUpArrow, L'P'}, {crRemove, L't'},    {crTouchRing, kRingGlyph},
    {crDot, L'v'},         {crSizeAll, L'M'},     {crHandPoint, L'U'}, {crHelp, L'R'},
    {crNo, L'l'},          {crMultiDrag, L's'},   {crVSplit, L'J'},    {crHSplit, L'I'},
    {crNoDrop, L'q'},      {crDrag, L'n'},        {crUpArrow, L'P'},   {crSizeWE, L'G'},
    {crSizeNWSE, L'O'},    {crSizeNS, L'H'},      {crSizeNESW, L'N'},  {crCross, L'A'},
    {crArrow, kArrowGlyph}};

constexpr TPixelColor kBlack = SolidPixel(clBlack);
constexpr TTextFlags kAtOrigin = TextFlags::Baseline | TextFlags::NoPrefix;
// InkOf measures with the same flags as the rim is drawn with, so that the measured box fits what
// lands in the bitmap.
constexpr TTextFlags kRimAtOrigin = kAtOrigin | TextFlags::Backdrop;
constexpr float kRimWeight = 1.25f;

std::unique_ptr<TQuickFont> MakeCursorFont() {
  auto font = std::make_unique<TQuickFont>();
  font->SetFile(L"ZARoravuz.qvfont");
  font->SetOptions(FontFlags::Glyphs);
  font->SetWeightAspect(1);
  font->SetHinting(QFH_Internal);
  return font;
}

// Ours, made on first need and freed with the cursors.
constinit std::unique_ptr<TQuickFont> cursorFont;

TQuickFont& CursorFont() {
  // CreateGlyphCursor comes here too when it is given no font, so a call after FreeQuickCursors
  // makes the font anew.
  if (!cursorFont) cursorFont = MakeCursorFont();
  return *cursorFont;
}

// The size of the cursors, taken at the first build and kept, as the settings are.
constinit CursorSize keptCursorSize{};

bool SystemShowsShadows() {
  BOOL shadows = FALSE;
  return SystemParametersInfoW(SPI_GETCURSORSHADOW, 0, &shadows, 0) && shadows;
}

TRectD InkOf(const TQuickFont& font, const std::wstring& glyph) {
  // With the pen at 0, 0 the box comes out relative to the glyph's origin, as CursorFrame expects:
  // ink to the left of it or above it is negative.
  return font.MeasureTextRect(glyph, {0, 0, kOpenTextEdge, kOpenTextEdge},
                              kRimAtOrigin | TextFlags::ReturnInk);
}

// For a missing file the library substitutes a text font, whose letters would make poor cursors.
bool HoldsCursors(const TQuickFont& font) {
  return IsGlyphFontFile(FontFileInUse(font.FilePath()));
}

void DrawShadow(TDIB& bitmap, const TQuickFont& font, const std::wstring& glyph,
                const CursorFrame& frame) {
  constexpr int kOpacity = 64;
  for (const TRect& pen : {frame.Pen(), frame.Pen().Offset(2, 1)}) {
    bitmap.DrawText(font, glyph, pen, kRimAtOrigin, kBlack, kOpacity);
  }
  // This blurs whatever the frame holds, so the shadow must be finished before the rim is drawn.
  for (int pass = 0; pass < 2; ++pass) bitmap.BoxBlur(frame.Bounds(), {3, 3}, {1, 1});
}

// Windows goes by the alpha channel unless that is all zeros. It then goes by this, and a mask of
// zeros would make a black square of an empty picture.
OwnedBitmap TransparencyMask(const TDIB& bitmap, int width, int height) {
  // Rows of a one-bit bitmap are padded to 16 bits: 33 pixels need 48 / 16 * 2 = 6 bytes.
  const int stride = (width + 15) / 16 * 2;
  std::vector<std::uint8_t> bits(stride * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A set bit lets the screen show through. The leftmost pixel is the highest bit, so x = 10
      // sets 0x20 in byte 1 of its row.
      if (bitmap.GetPixel(x, y).Alpha() == 0) bits[y * stride + x / 8] |= 0x80 >> x % 8;
    }
  }
  return OwnedBitmap(CreateBitmap(width, height, 1, 1, bits.data()));
}

}  // namespace

CursorSize CursorSizeFor(int cursorsPPI, CursorSize systemSize) {
  constexpr int kBaseCursorSize = 32;
  if (cursorsPPI < TDIB::kBaseDPI) return systemSize;
  const int side = MulDivInt(cursorsPPI, kBaseCursorSize, TDIB::kBaseDPI);
  return {side, side};
}

int CursorGlyphHeight(CursorSize size) {
  // A 32-pixel cursor gets a glyph of 16 and a 48-pixel one 24, while 24 pixels would give 12 and
  // are raised to 16.
  return std::clamp(std::min(size.Width, size.Height) / 2, 16, 64);
}

CursorFrame::CursorFrame(const TRectD& ink, bool shadow) {
  constexpr int kSideStep = 16;
  // Adding almost a half before rounding rounds up, yet keeps whole numbers: 14.2 gives 15, and
  // 2.0 stays 2.
  const auto pixels = [](double extent) { return Round(extent + kAlmostHalfDouble); };
  const int before = shadow ? 1 : 0;
  const int after = shadow ? 4 : 0;
  Origin = {pixels(-ink.Left) + before, pixels(-ink.Top) + before};
  const int needed = std::max(Origin.X + pixels(ink.Right), Origin.Y + pixels(ink.Bottom)) + after;
  // Ink from -1.5 to 14.2 both ways, with a shadow, puts the origin at 2 + 1 = 3 and needs 3 + 15
  // + 4 = 22 pixels, so the side is 32. An empty box still gets 16.
  Side = std::max(1, (needed + kSideStep - 1) / kSideStep) * kSideStep;
}

void CreateQuickCursors() {
  SettingsEvents.OnCursorsChange = CreateQuickCursors;
  TQuickFont& font = CursorFont();
  const bool usable = HoldsCursors(font);
  const auto install = [&](TCursor cursor, wchar_t glyph) {
    Screen().Cursors.Set(cursor, usable ? CreateGlyphCursor(glyph, clWhite, &font) : nullptr);
  };
  for (const auto [cursor, glyph] : kCursorGlyphs) install(cursor, glyph);
  install(crDefault, InputDeviceType == InputDevice::Mouse ? kArrowGlyph : kRingGlyph);
}

void FreeQuickCursors() {
  // Unhooked first, so that no later change of settings builds the cursors again.
  SettingsEvents.OnCursorsChange = nullptr;
  for (const CursorGlyph entry : kCursorGlyphs) Screen().Cursors.Clear(entry.Cursor);
  cursorFont.reset();
}

OwnedCursor CreateGlyphCursor(wchar_t glyph, TColor color, TQuickFont* font) {
  if (!font) font = &CursorFont();
  const std::wstring text{glyph};
  const bool shadow = SystemShowsShadows();
  // A width of zero means that no size has been taken yet.
  if (keptCursorSize.Width == 0) {
    keptCursorSize =
        CursorSizeFor(CursorsPPI, {GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR)});
  }
  font->SetHeight(static_cast<float>(CursorGlyphHeight(keptCursorSize)));
  // The weight must be set before the glyph is measured, since the heavier rim needs more room
  // than the face drawn over it later.
  font->SetWeight(kRimWeight);
  font->SetFilter(QFF_None);

  const CursorFrame frame(InkOf(*font, text), shadow);
  const ScratchDIB bitmap = GetScratchDIB(frame.Side, frame.Side);
  // A scratch bitmap may hold old pixels, and any left over would show up in the cursor.
  bitmap->FillRectAlpha(frame.Bounds(), {});
  if (shadow) DrawShadow(*bitmap, *font, text, frame);
  bitmap->DrawText(*font, text, frame.Pen(), kRimAtOrigin, kBlack, kFullAlpha);

  // The lighter face goes over the rim with the same pen, which leaves the rim's black showing
  // around its edge.
  font->SetWeight(0);
  font->SetFilter(QFF_Sharper);
  bitmap->DrawText(*font, text, frame.Pen(), kAtOrigin, SolidPixel(color), kFullAlpha);
  // BitmapToCursor wants plain alpha, so this has to follow the last drawing step.
  bitmap->UnpremultiplyAlpha(frame.Bounds());
  return BitmapToCursor(*bitmap, frame.Side, frame.Side, frame.Origin + TPoint{0, 1});
}

OwnedCursor BitmapToCursor(TDIB& bitmap, int width, int height, TPoint hotSpot) {
  if (width > bitmap.GetWidth() || height > bitmap.GetHeight()) return nullptr;
  const OwnedBitmap mask = TransparencyMask(bitmap, width, height);
  TBitmap picture(width, height, 32);
  bitmap.Draw(picture.Canvas(), {0, 0, width, height});
  ICONINFO info{.fIcon = FALSE,
                .xHotspot = static_cast<DWORD>(hotSpot.X),
                .yHotspot = static_cast<DWORD>(hotSpot.Y),
                .hbmMask = mask.get(),
                .hbmColor = picture.Handle()};
  // The system copies both bitmaps, so the mask and the picture may go when this returns.
  return OwnedCursor(CreateIconIndirect(&info));
}

}  // namespace tidewell
