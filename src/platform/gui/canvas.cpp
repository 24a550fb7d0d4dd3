#include "platform/gui/canvas.h"

#include "platform/gui/graphic.h"
#include "platform/gui/system_colors.h"

namespace tidewell {
namespace {

HBRUSH BrushOf(HDC dc, TColor color) {
  SetDCBrushColor(dc, ToColorRef(color));
  return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

}  // namespace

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
  if (const HDC dc = Handle()) ::FillRect(dc, &area, BrushOf(dc, color));
}

void TCanvas::FrameRect(const TRect& rect, TColor color) {
  const RECT area = ToWin32(rect);
  if (const HDC dc = Handle()) ::FrameRect(dc, &area, BrushOf(dc, color));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  if (const HDC dc = Handle()) SetPixelV(dc, x, y, ToColorRef(color));
}

}  // namespace tidewell
