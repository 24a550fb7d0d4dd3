#pragma once

#include <cstdint>

#include "controls/base/quick_graphic_control.h"

namespace tidewell {

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };

enum TQuickLabelStyle : std::uint8_t {
  QL_Square,
  QL_Rounded,
  QL_RoundedTop,
  QL_RoundedBottom,
  QL_RoundedSubtle,
};

enum TQuickLabelOption : std::uint16_t {
  loAutoSize = 1 << 0,
  loAutoWidth = 1 << 1,
  loKeepInside = 1 << 2,  // moves overhanging letters in, unless the text is centred
  loVCenter = 1 << 3,
  loVCenterUpper = 1 << 4,  // centres the capitals; wins over loVCenter
  loWordWrap = 1 << 5,
  loEndEllipsis = 1 << 6,
  loPathEllipsis = 1 << 7,
  loTransparent = 1 << 8,  // has no plate
  loNoFlicker = 1 << 9,    // true of every label
  loNoClicks = 1 << 10,
  loShowDisabled = 1 << 11,  // the text looks engraved
  loNoMoveUp = 1 << 12,      // without it the text sits one pixel higher
  loHCenter = 1 << 13,       // holds Alignment at taCenter
};
using TQuickLabelOptions = Flags<TQuickLabelOption>;

// A caption on an optional plate of its Color. One that sizes itself keeps the edge that it is
// aligned to, and lets slanted letters hang over its bounds.
class TQuickLabel : public TQuickGraphicControl {
 public:
  TQuickLabel();
  ~TQuickLabel() override;

  TQuickLabelOptions Options() const { return options_; }
  void SetOptions(TQuickLabelOptions options);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TQuickLabelStyle Style() const { return style_; }
  void SetStyle(TQuickLabelStyle style);
  // Kept for the label's owner; the options place the text.
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout layout);

  void Paint() override;
  TRect GetRect_Outside() const override { return extent_; }

 protected:
  void WndProc(TMessage& message) override;
  void Loaded() override;
  void Resize() override;
  void ChangeScale(int multiplier, int divisor) override;

 private:
  bool SizesItself() const { return options_.HasAny({loAutoSize, loAutoWidth}); }
  TTextFlags LayoutFlags() const;
  TRectD TextBox() const;
  TRect TextExtent();
  void UpdateTransparency();
  void AdjustBounds();
  void FitToText();
  void UpdatePaintExtent();
  void PaintPlate(TDIB& bitmap, TColor color) const;

  TRect extent_;
  TQuickLabelOptions options_ = loAutoSize;
  TAlignment alignment_ = taLeftJustify;
  TQuickLabelStyle style_ = QL_Square;
  TTextLayout layout_ = tlTop;
};

}  // namespace tidewell
