#include "platform/gui/canvas.h"

#include "platform/gui/graphic.h"
#include "platform/gui/system_colors.h"

namespace tidewell {

HDC TCanvas::Handle() {
  if (OnChanging) OnChanging();
  return handle_;
}

void TCanvas::Draw(int x, int y, TGraphic& graphic) {
  if (graphic.GetEmpty()) return;
  graphic.Draw(*this, TRect::Sized(x, y, graphic.GetWidth(), graphic.GetHeight()));
}

void TCanvas::FillRect(const TRect& rect, TColor color) {
  const RECT area = ToWin32(rect);
  const HDC dc = Handle();
  if (!dc) return;
  SetDCBrushColor(dc, ToColorRef(color));
  ::FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  if (const HDC dc = Handle()) SetPixelV(dc, x, y, ToColorRef(color));
}

}  // namespace tidewell
