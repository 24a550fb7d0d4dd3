#pragma once

// Mouse cursors drawn from the glyphs of our cursor font, at the size that the display calls for.
// They take the place of most standard cursors in the screen's table, and add these.

#include "abi/color.h"
#include "abi/rect.h"
#include "platform/gui/screen.h"

namespace tidewell {

class TDIB;
class TQuickFont;

inline constexpr TCursor crStepLeft = 200;
inline constexpr TCursor crStepRight = 201;
inline constexpr TCursor crStepUp = 202;
inline constexpr TCursor crStepDown = 203;
inline constexpr TCursor crMagnifier = 205;
inline constexpr TCursor crAdd = 206;
inline constexpr TCursor crCollapse = 207;
inline constexpr TCursor crPencil = 208;
inline constexpr TCursor crSpin = 209;  // over a value that steps up and down
inline constexpr TCursor crLongUpArrow = 210;
inline constexpr TCursor crRemove = 211;
inline constexpr TCursor crTouchRing = 212;
inline constexpr TCursor crDot = 213;

// Builds them for the current settings, in place of any built before, and again whenever the input
// device changes. Without the font library or the cursor font the system's cursors stay.
void CreateQuickCursors();
// Gives the system's cursors back, except for crDefault.
void FreeQuickCursors();

// A glyph in `color` with a black rim, and a shadow if the system shows them. The hot spot is at
// the glyph's origin. Sets the height, weight and filter of `font`; nil means our cursor font. A
// glyph that the font lacks gives a transparent cursor.
OwnedCursor CreateGlyphCursor(wchar_t glyph, TColor color = clWhite, TQuickFont* font = nullptr);

// In pixels.
struct CursorSize {
  int Width = 0;
  int Height = 0;
};

// The size of the cursors: the system's, or 32 pixels at 96 per inch of the "Cursors PPI" setting
// when that is at least 96. The first build takes it, and every later one keeps it.
CursorSize CursorSizeFor(int cursorsPPI, CursorSize systemSize);
// Half the smaller side of the cursor, within 16 to 64 pixels.
int CursorGlyphHeight(CursorSize size);

// The square bitmap of a cursor, a multiple of 16 pixels wide, and where the glyph's origin lies in
// it. `ink` is the glyph's box around its origin; a shadow needs a pixel before it and four after.
struct CursorFrame {
  CursorFrame(const TRectD& ink, bool shadow);

  TRect Bounds() const { return {0, 0, Side, Side}; }
  TRect Pen() const { return {Origin.X, Origin.Y, Side, Side}; }

  TPoint Origin;
  int Side;
};

// From the top-left corner of a 32-bit bitmap that is not premultiplied.
OwnedCursor BitmapToCursor(TDIB& bitmap, int width, int height, TPoint hotSpot);

}  // namespace tidewell
