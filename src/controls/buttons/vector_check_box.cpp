/*
 * Sets up a check box whose mark PaintCheckMark() draws as shapes into the canvas bitmap.
 * UpdateCheckSize() turns CheckSize, or the font and the height when that is 0, into a square
 * glyph size, and both loading and rescaling end in it. DrawGlyph() reads the public style and
 * colour fields afresh at each paint.
 */
#include "controls/buttons/vector_check_box.h"

#include <algorithm>

#include "core/base/arithmetic.h"

namespace tidewell {

TVectorCheckBox::TVectorCheckBox() {
  TButtonLook look = Look();
  look.Style = FS_VectorTransparent;
  look.ExtraColor = clNone;
  StoreLook(look);
  StoreOptions(Options().With(tbTransparent));
  SetTransparent(true);
}

void TVectorCheckBox::UpdateCheckSize() {
  // At a height of 40 and a line height of 13 the automatic size is max(10, 13) = 13. The outer
  // minimum keeps the mark inside a control that is lower than its text.
  const int size = CheckSize != 0
                       ? CheckSize
                       : std::min(std::max(Height() / 4, QuickFont().GetLineHeight(1)), Height());
  SetGlyphSize({size, size});
}

void TVectorCheckBox::Loaded() {
  const Weak alive(this);
  TQuickCheckBox::Loaded();
  if (alive) UpdateCheckSize();
}

void TVectorCheckBox::ChangeScale(int multiplier, int divisor) {
  const Weak alive(this);
  TQuickCheckBox::ChangeScale(multiplier, divisor);
  if (!alive) return;
  // A CheckSize of 0 stays 0 when scaled, so an automatic size remains automatic.
  CheckSize = MulDivInt(CheckSize, multiplier, divisor);
  UpdateCheckSize();
}

void TVectorCheckBox::DrawGlyph(const TRect& rect) {
  TDIB* bitmap = Canvas().Bitmap();
  if (!bitmap) return;
  // Without an effect the level stands still and would never light the mark, so the state does.
  const float amount = FXType() == FX_None ? Down() : FX().Amount();
  PaintCheckMark(*bitmap, {.Style = CheckStyle,
                           .Rect = rect,
                           .LineWidth = Metrics().LineWidthF,
                           .Amount = amount,
                           .OffColor = CheckOffColor,
                           .OnColor = CheckOnColor,
                           .GlossColor = CheckGlossColor,
                           .RingColor = Look().ExtraColor});
}

}  // namespace tidewell
