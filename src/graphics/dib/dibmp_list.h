#pragma once

#include "graphics/dib/dibmp.h"
#include "platform/gui/component.h"

namespace tidewell {

// A component that holds one strip of glyphs for several controls to use.
class TDIBmpList : public TComponent {
 public:
  TDIBmpList();

  TDIBmp& Glyph() { return glyph_; }
  void SetGlyph(TDIBmp* glyph) { glyph_.Assign(glyph); }
  void SetDPI(int dpi, Flags<RescaleFlag> flags = {}) { glyph_.SetDPI(dpi, flags); }

  // The size of a frame, as of the last change that left the strip with pixels.
  int DefaultWidth = 0;
  int DefaultHeight = 0;

 private:
  void GlyphChanged();

  TDIBmp glyph_;
};

}  // namespace tidewell
