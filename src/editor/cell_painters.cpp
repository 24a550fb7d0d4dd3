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

struct TabColors {
  TPixelColor Face;
  TPixelColor Frame;
};
constexpr TabColors kTab{TPixelColor{0x79818A}, TPixelColor{0x666F78}};
constexpr TabColors kSelectedTab{TPixelColor{0x4A535C}, TPixelColor{0x353E47}};
// In the order of BankStatus.
constexpr std::array kBankNumberColors{TPixelColor{0xA7B0B9}, TPixelColor{0xFFFFFF},
                                       TPixelColor{0xFFA830}};

constexpr TPixelColor kStagesLight{0xC9D3DC};
constexpr TPixelColor kStagesDark{0x454E57};

constexpr TPixelColor kButtonLight{0xB5BFC7};
constexpr TPixelColor kButtonDark{0x424B54};
constexpr TPixelColor kSyncedLetter{0x626B74};
constexpr TPixelColor kEchoesBackground{0x6F7980};

constexpr std::array<const wchar_t*, kDelayModeCount> kDelayModeNames{L"OFF", L"NORM", L"INV",
                                                                      L"P.PONG"};

void DrawCellNumber(TCustomSelector& selector, int number, const TRect& rect, TPixelColor color) {
  selector.Canvas().Bitmap()->DrawText(selector.QuickFont(), std::to_wstring(number + 1), rect,
                                       kCentered, color.Opaque(), kSolidTextOpacity);
}

}  // namespace

void DelaySelectPaintCell(TCustomSelector& selector, const Cell& cell, BankStatus status) {
  TDIB& bitmap = *selector.Canvas().Bitmap();
  const int line = selector.Metrics().LineWidth;
  const int border = 2 * line;
  const TabColors& colors = cell.Selected ? kSelectedTab : kTab;

  // The selected tab reaches down to the rule under the header, and the others hang above it.
  TRect place = cell.Rect;
  ++place.Left;
  TRect tab = place;
  if (!cell.Selected) tab.Bottom -= selector.Metrics().ScaleRound(3);
  const auto corners = Flags{RoundCorner::TopRight}.With(RoundCorner::BottomRight, !cell.Selected);

  bitmap.FrameRoundRect(tab, 5 * line, border, colors.Frame.Opaque(), kFullAlpha, corners);
  bitmap.FillRoundRect(tab.Inflated(-border, -border), 2 * line, colors.Face.Opaque(), kFullAlpha,
                       corners);
  DrawCellNumber(selector, cell.Number, place.Inflated(-border, -border),
                 kBankNumberColors[static_cast<int>(status)]);
}

void InFModeSelectPaintCell(TCustomSelector& selector, const Cell& cell) {
  TRect rect = cell.Rect;
  ++rect.Left;
  if (cell.Selected) selector.Canvas().Bitmap()->FillRectAlpha(rect, kStagesLight.Opaque());
  rect.Top += Round(rect.Bottom * 0.1);
  DrawCellNumber(selector, cell.Number, rect, cell.Selected ? kStagesDark : kStagesLight);
}

void DelModeSelectPaintCell(TCustomSelector& selector, const Cell& cell, int fade) {
  constexpr double kNameIndent = 1.3;         // in diameters
  constexpr double kRightColumnStart = 0.45;  // of the width; the longest name needs the room
  TDIB& bitmap = *selector.Canvas().Bitmap();
  const int diameter = selector.Metrics().ScaleRound(12);
  const int left = cell.Number % 2 == 0 ? 0 : Round(kRightColumnStart * selector.Width());
  const int top = (cell.Rect.Top + cell.Rect.Bottom - diameter + 1) / 2;
  PaintCheckMark(bitmap, {.Rect = TRect::Sized(left, top, diameter, diameter),
                          .LineWidth = static_cast<float>(selector.Metrics().LineWidth),
                          .Amount = static_cast<float>(fade) / kFullAlpha,
                          .OffColor = TColor{0x4B4841},
                          .OnColor = TColor{0x2850E8},
                          .GlossColor = TColor{0xE0FFFF}});

  const TRect name{left + Round(kNameIndent * diameter), top, cell.Rect.Right, top + diameter};
  const TQuickFont& font = selector.QuickFont();
  bitmap.DrawText(font, kDelayModeNames[cell.Number], name, TextFlags::CenterUpper,
                  font.GetColorARGB());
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
                   (synced ? kSyncedLetter : kButtonDark).Opaque());
}

void PostFirstBtnPaint(TCustomSelector& button) {
  constexpr int kMostBars = 5;
  constexpr int kMargin = 2;  // the frame, and a pixel inside it
  TDIB* bitmap = button.Canvas().Bitmap();
  if (!bitmap) return;
  const TRect rect = button.GetSizeRect();
  bitmap->FrameRect(rect, kButtonLight.Opaque(), kFullAlpha, 1);
  bitmap->FillRectAlpha(rect.Inflated(-1, -1), kEchoesBackground.Opaque());

  const int room = rect.Width() - 2 * kMargin - (kMostBars - 1);
  const int barWidth = room / kMostBars;
  const int left = kMargin + room % kMostBars / 2;
  const int step = 2 * button.Metrics().LineWidth;
  const int untouchedEchoes = button.Value();
  for (int bar = 0; bar < kMostBars - 1 + untouchedEchoes; ++bar) {
    const int x = left + bar * (barWidth + 1);
    const int top = kMargin + step * std::max(bar - untouchedEchoes, 0);
    bitmap->FillRectAlpha({x, top, x + barWidth, rect.Bottom - kMargin}, kButtonLight.Opaque());
  }
}

}  // namespace tidewell
