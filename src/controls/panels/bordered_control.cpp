#include "controls/panels/bordered_control.h"

#include <utility>

#include "core/base/scope_guard.h"

namespace tidewell {
namespace {

// Clips the window's DC as its styles ask; the headers leave this flag out.
constexpr DWORD DCX_USESTYLE = 0x10000;

// WM_NCPAINT's region, in screen coordinates; none when it asks for the whole frame.
HRGN UpdateRegionOf(const TMessage& message) {
  return message.WParam > 1 ? reinterpret_cast<HRGN>(message.WParam) : nullptr;
}

}  // namespace

void TQuickBorderedControl::SetBorderStyle(TQuickBorderStyle style) {
  if (std::exchange(borderStyle_, style) == style) return;
  // Painted by its root, it still repaints: a scroll bar's track is drawn after its border style.
  IsParentPainted(*this) ? Invalidate() : RecreateWnd();
}

void TQuickBorderedControl::SetBevelDepth(int depth) {
  bevelDepth_ = depth;
  UpdateShades();
}

int TQuickBorderedControl::BorderWidth() const {
  return IsParentPainted(*this) ? 0 : BorderWidthFromEx(BorderStyleToEx(borderStyle_));
}

void TQuickBorderedControl::UpdateShades() {
  shades_.Setup(GetParentBackColor(*this), bevelDepth_);
  Invalidate();
  // The frame too, or it would keep its old shades until the window next moved.
  if (HandleAllocated() && BorderWidth() > 0) {
    RedrawWindow(WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  }
}

void TQuickBorderedControl::WndProc(TMessage& message) {
  const Weak alive(this);
  switch (message.Msg) {
    case WM_NCCALCSIZE:
      if (IsParentPainted(*this)) return TExtraQuickCustomControl::WndProc(message);
      // Both forms of the message begin with the rectangle that becomes the client area.
      InflateRect(message.Pointer<RECT>(), -BorderWidth(), -BorderWidth());
      message.Result = 0;
      break;
    case WM_NCHITTEST: message.Result = HTCLIENT; break;
    case WM_NCPAINT: PaintBorder(UpdateRegionOf(message)); break;
    case CM_PARENTCOLORCHANGED:
      TExtraQuickCustomControl::WndProc(message);
      if (alive) UpdateShades();
      break;
    default: TExtraQuickCustomControl::WndProc(message);
  }
}

void TQuickBorderedControl::PaintBorder(HRGN update) {
  const int width = BorderWidth();
  if (width == 0) return;

  Region frame(GetSizeRect());
  frame.Subtract(Region(GetSizeRect().Inflated(-width, -width)));
  if (update) {
    const TPoint corner = ClientToScreen({-width, -width});
    frame.Move(corner);
    CombineRgn(frame.Handle(), frame.Handle(), update, RGN_AND);
    frame.Move(TPoint{} - corner);
  }
  if (frame.Empty()) return;

  const HDC dc = GetDCEx(WindowHandle(), nullptr, DCX_WINDOW | DCX_USESTYLE);
  const ScopeExit release([&] { ReleaseDC(WindowHandle(), dc); });
  frame.NarrowClip(dc);
  TCanvas canvas;
  canvas.SetHandle(dc);
  DrawQuickBorder(borderStyle_, canvas, GetSizeRect(), shades_);
}

}  // namespace tidewell
