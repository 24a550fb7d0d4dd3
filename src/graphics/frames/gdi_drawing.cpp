/*
 * Fills rectangles through the device context's background colour, and builds outlines and
 * two-colour edges from such fills by handing FillRectColor to an EdgePen as its painter.
 */
#include "graphics/frames/gdi_drawing.h"

#include "graphics/frames/edge_pen.h"
#include "platform/gui/canvas.h"
#include "platform/gui/system_colors.h"

namespace tidewell {

void ReplaceSolidBrush(OwnedBrush& brush, TColor color) {
  brush.reset(CreateSolidBrush(ToColorRef(color)));
}

void FillRectFast(HDC dc, const TRect& rect) {
  const RECT area = ToWin32(rect);
  // With ETO_OPAQUE and no text, the call paints just the rectangle, in the current background
  // colour.
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

void FillRectColor(HDC dc, const TRect& rect, TColor color) {
  SetBkColor(dc, ToColorRef(color));
  FillRectFast(dc, rect);
}

void FrameFillRect(TCanvas& canvas, const TRect& rect, TColor outline, TColor fill) {
  EdgePen pen(rect, std::bind_front(FillRectColor, canvas.Handle()));
  // The outline goes first; the fill then takes what the edges leave.
  pen.Edges(outline, outline);
  pen.Fill(fill);
}

void Draw3DEdges(HDC dc, const TRect& rect, TColor topLeft, TColor bottomRight) {
  EdgePen(rect, std::bind_front(FillRectColor, dc)).Edges(topLeft, bottomRight);
}

void DrawCanvas3DEdges(TCanvas& canvas, const TRect& rect, TColor topLeft, TColor bottomRight) {
  Draw3DEdges(canvas.Handle(), rect, topLeft, bottomRight);
}

}  // namespace tidewell
