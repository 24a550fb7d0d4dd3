/*
 * Draws the client area in Paint and the frame on WM_NCPAINT, both from the settings in tiling_.
 */
#include "windows/forms/bitmap_form.h"

#include <utility>

#include "core/base/rect.h"

namespace tidewell {

void TWPForm::SetWindowBorder(const TMargins& border) {
  // A border 4 wide at the left and 20 high at the top gives the origin (-4, -20).
  tiling_.Origin = TPoint{} - border.TopLeft();
  TUnpaintedWPForm::SetWindowBorder(border);
}

void TWPForm::Paint() {
  const HDC dc = Canvas().Handle();
  if (RectIsEmpty(ClipBoxOf(dc))) return;

  TWallPaperTiling client = tiling_;
  client.Border = NCBorder();
  if (Options.Has(wpPlainBackground)) client.WallPaper = nullptr;
  DrawWallPaperDC(client, dc, Width(), Height());
  GdiFlush();  // the handler may go straight to the pixels
  Fire(OnPaint, *this);
}

void TWPForm::WndProc(TMessage& message) {
  if (message.Msg != WM_NCPAINT) return TUnpaintedWPForm::WndProc(message);

  const Weak alive(this);
  // The flag is cleared before the redraw, because RDW_UPDATENOW with RDW_FRAME sends WM_NCPAINT
  // back here at once, and a flag still set would start another redraw each time.
  if (std::exchange(FramePending, false)) {
    RedrawWindow(WindowHandle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  if (alive) PaintWPFrame(*this, message.WParam, tiling_, 1);
}

}  // namespace tidewell
