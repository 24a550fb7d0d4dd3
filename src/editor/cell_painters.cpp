/*
 * Draws the bank tabs, the stage numbers, the delay modes and two small buttons straight into the
 * bitmap of each control's canvas. The three cell painters receive a Cell from the caller, and two
 * of them use its Shade as an index into two-entry colour tables, while the button painters read
 * the button's own Value. Nothing is kept between calls, so each picture depends on its arguments
 * and the control's present size, scale and font.
 */
#include "editor/cell_painters.h"

#include <algorithm>
#include <array>
#include <string>

#include "controls/buttons/check_painter.h"
#include "core/engine/patch.h"
#include "graphics/dib/dib.h"

namespace tidewell {
namespace {

constexpr TTextFlags kCentered = TextFlags::CenterH | TextFlags::CenterV;

// A tab's face, then its frame, by shade: not selected, selected.
constexpr std::array kTabFaces{TPixelColor{0x79818A}, TPixelColor{0x4A535C}};
constexpr std::array kTabFrames{TPixelColor{0x666F78}, TPixelColor{0x353E47}};
// In the order of BankStatus.
constexpr std::array kBankNumberColors{TPixelColor{0xA7B0B9}, TPixelColor{0xFFFFFF},
                                       TPixelColor{0xFFA830}};

// A stage cell's plate, then its number, by shade. An unselected cell has no plate.
constexpr std::array kStagePlates{TPixelColor{0x454E57}, TPixelColor{0xC9D3DC}};
// The plates' two colours in reverse, which keeps the number light on the dark plate and dark on
// the light one. Change both tables together.
constexpr std::array kStageNumbers{TPixelColor{0xC9D3DC}, TPixelColor{0x454E57}};

constexpr TPixelColor kButtonLight{0xB5BFC7};
constexpr TPixelColor kButtonDark{0x424B54};
constexpr TPixelColor kSyncedLetter{0x626B74};
constexpr TPixelColor kEchoesBackground{0x6F7980};

// Indexed by cell number, which the form's handler casts to DelayMode, so the order has to match
// that enum and the hints set in the layout.
constexpr std::array<const wchar_t*, kDelayModeCount> kDelayModeNames{L"OFF", L"NORM", L"INV",
                                                                      L"P.PONG"};

// Cells count from 0 and people from 1: number 0 is drawn as "1".
void DrawCellNumber(TCustomSelector& selector, int number, const TRect& rect, TPixelColor color) {
  selector.Canvas().Bitmap()->DrawText(selector.QuickFont(), std::to_wstring(number + 1), rect,
                                       kCentered, color.Opaque(), kSolidTextOpacity);
}

}  // namespace

void DelaySelectPaintCell(TCustomSelector& selector, const Cell& cell, BankStatus status) {
  TDIB& bitmap = *selector.Canvas().Bitmap();
  const int line = selector.Metrics().LineWidth;
  const int border = 2 * line;
  const int shade = cell.Shade();
  const bool selected = shade != 0;

  // The selected tab reaches down to the rule under the header, and the others hang above it.
  TRect rect = cell.Rect;
  // Leaves the cell's first pixel column unpainted, so neighbouring tabs stay apart.
  ++rect.Left;
  const int lift = selected ? 0 : selector.Metrics().ScaleRound(3);
  rect.Bottom -= lift;
  // The top right corner is rounded on both kinds of tab, the bottom right one only on a tab that
  // hangs free of the rule.
  const auto corners = Flags{RoundCorner::TopRight}.With(RoundCorner::BottomRight, !selected);

  bitmap.FrameRoundRect(rect, 5 * line, border, kTabFrames[shade].Opaque(), kFullAlpha, corners);
  rect = rect.Inflated(-border, -border);
  bitmap.FillRoundRect(rect, 2 * line, kTabFaces[shade].Opaque(), kFullAlpha, corners);
  // Undoes the lift before the number is centred. Selected and unselected tabs then centre it in
  // the same rectangle, and it doesn't jump when the selection moves.
  rect.Bottom += lift;
  DrawCellNumber(selector, cell.Number, rect, kBankNumberColors[static_cast<int>(status)]);
}

void InFModeSelectPaintCell(TCustomSelector& selector, const Cell& cell) {
  const int shade = cell.Shade();
  TRect rect = cell.Rect;
  ++rect.Left;
  // Tests Level and not the shade: at a level of 0.3 the shade is still 0, yet the plate is
  // already drawn, in the first colour.
  if (cell.Level > 0) selector.Canvas().Bitmap()->FillRectAlpha(rect, kStagePlates[shade].Opaque());
  // Lowering the top by a tenth moves the centred number down by half of that: a bottom of 20
  // takes 2 off the top and shifts the centre by 1.
  rect.Top += Round(rect.Bottom * 0.1);
  DrawCellNumber(selector, cell.Number, rect, kStageNumbers[shade]);
}

void DelModeSelectPaintCell(TCustomSelector& selector, const Cell& cell, int fade) {
  constexpr float kRightColumnStart = 0.45f;  // of the width; the longest name needs the room
  constexpr float kNameIndent = 0.8f;         // from the light's centre, in diameters
  TDIB& bitmap = *selector.Canvas().Bitmap();
  const int diameter = selector.Metrics().ScaleRound(12);
  const float radius = static_cast<float>(diameter) * 0.5f;
  // Two cells to a row, so odd numbers stand on the right. Their light is placed from the
  // selector's width and not from the cell: with a width of 104 and a diameter of 12, x is 6 +
  // 46.8 = 52.8.
  const bool rightColumn = cell.Number % 2 != 0;
  const float x =
      radius + (rightColumn ? kRightColumnStart * static_cast<float>(selector.Width()) : 0);
  const float y = static_cast<float>(cell.Rect.Top + cell.Rect.Bottom) * 0.5f;
  PaintCheckMark(bitmap,
                 {.Rect = TRect::Sized(Round(x - radius), Round(y - radius), diameter, diameter),
                  .LineWidth = static_cast<float>(selector.Metrics().LineWidth),
                  .Amount = static_cast<float>(fade) / kFullAlpha,
                  .OffColor = TColor{0x4B4841},
                  .OnColor = TColor{0x2850E8},
                  .GlossColor = TColor{0xE0FFFF},
                  .Center = TPointF{x, y}});

  TRectD name = TRectD::From(cell.Rect);
  name.Left = x + kNameIndent * static_cast<float>(diameter);
  const TQuickFont& font = selector.QuickFont();
  bitmap.DrawTextF(font, kDelayModeNames[cell.Number], name, TextFlags::CenterV,
                   font.GetColorARGB(), kFullAlpha);
}

void DelTempoBtnPaint(TCustomSelector& button) {
  TDIB* bitmap = button.Canvas().Bitmap();
  if (!bitmap) return;
  const bool synced = button.Value() != 0;
  TRect rect = button.GetSizeRect();
  if (synced) {
    bitmap->FillRectAlpha(rect, kButtonLight.Opaque());
  } else {
    bitmap->FrameRect(rect, kButtonDark.Opaque(), kFullAlpha, 1);
  }
  rect.Top += button.Metrics().LineWidth;
  bitmap->DrawText(button.QuickFont(), L"T", rect, kCentered,
                   (synced ? kSyncedLetter : kButtonDark).Opaque(), kFullAlpha);
}

void PostFirstBtnPaint(TCustomSelector& button) {
  constexpr int kBarCount = 5;
  TDIB* bitmap = button.Canvas().Bitmap();
  if (!bitmap) return;
  TRect rect = button.GetSizeRect();
  // Taken before the rectangle shrinks: 2 for the frame, 2 for the margins and 4 for the gaps
  // between five bars. A width of 13 leaves 5, so the bars are 1 wide and start at 2, 4, 6, 8 and
  // 10.
  const int room = rect.Width() - 8;  // inside the frame, a pixel of margin and the gaps
  bitmap->FrameRect(rect, kButtonLight.Opaque(), kFullAlpha, 1);
  rect = rect.Inflated(-1, -1);
  bitmap->FillRectAlpha(rect, kEchoesBackground.Opaque());

  // Up, every echo drops a step below the one before it; down, the first echo is left standing
  // as tall as the dry sound, and the rest follow it.
  const bool firstEchoLeft = button.Value() != 0;
  const int shownBars = firstEchoLeft ? kBarCount : kBarCount - 1;
  const int stepsHeldBack = firstEchoLeft ? 1 : 0;
  const int barWidth = room / kBarCount;
  // Half of the pixels that don't divide by five goes to the left of the bars, to keep them near
  // the middle.
  const int firstLeft = (room % kBarCount + 2) / 2 + 1;
  const int step = 2 * button.Metrics().LineWidth;
  for (int bar = 0; bar < shownBars; ++bar) {
    const int left = bar * (barWidth + 1) + firstLeft;
    // With a line width of 1 the step is 2: up, the four tops are 2, 4, 6 and 8; down, the five
    // are 2, 2, 4, 6 and 8.
    const int top = 2 + step * std::max(bar - stepsHeldBack, 0);
    bitmap->FillRectAlpha({left, top, left + barWidth, rect.Bottom - 1}, kButtonLight.Opaque());
  }
}

}  // namespace tidewell
