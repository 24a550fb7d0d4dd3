#include "graphics/dib/dibmp_list.h"

namespace tidewell {

TDIBmpList::TDIBmpList() {
  glyph_.OnChange = [this] { GlyphChanged(); };
}

void TDIBmpList::GlyphChanged() {
  if (glyph_.GetEmpty()) return;
  DefaultWidth = glyph_.GetFrameWidth();
  DefaultHeight = glyph_.GetHeight();
}

}  // namespace tidewell
