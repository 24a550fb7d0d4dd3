#include "windows/forms/glass_form.h"

#include "graphics/dib/dib.h"

namespace tidewell {

void TBaseGlassForm::SetOpacity(std::uint8_t opacity) {
  opacity_ = opacity;
  Invalidate();
}

// The compositor wants premultiplied pixels, so all four channels are scaled.
void TBaseGlassForm::Paint() {
  TDIB* bitmap = Canvas().Bitmap();
  if (!bitmap) return;
  const Weak alive(this);
  bitmap->FillRectAlpha(GetSizeRect(), SolidPixel(GetBackColor()));
  Fire(OnPaint, *this);
  if (alive) bitmap->MultiplyOpacity(GetSizeRect(), OpacityFactor());
}

}  // namespace tidewell
