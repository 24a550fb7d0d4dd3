/*
 * Checks the room and the paint that a control gives its border: painted by its root it reserves
 * nothing in its content, and with its own paint buffer it reserves and paints what the style asks
 * for. Pixels are read in stage coordinates, where the box covers 10..59 by 10..39.
 */
#include "controls/panels/bordered_control.h"

#include <gtest/gtest.h>

#include "support/control_stage.h"

namespace tidewell {
namespace {

TEST(BorderedControl, ReservesAndPaintsABorderOnlyWhenItPaintsItself) {
  ControlStage stage;
  stage.SetColor(TColor{0x808080});
  auto& box = stage.Place<TQuickBorderedControl>(TRect::Sized(10, 10, 50, 30));
  stage.ShowOnScreen();
  box.SetBorderStyle(bsDouble);
  EXPECT_EQ(box.GetContentRect(), box.GetSizeRect());
  // Painted by its root, it leaves its frame to the system, which knows of a plain border alone.
  ChangeWindowStyle(box.WindowHandle(), GWL_STYLE, WS_BORDER, true);
  RECT proposed{0, 0, 50, 30};
  box.Perform(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&proposed));
  EXPECT_EQ(FromWin32(proposed), TRect::Sized(1, 1, 48, 28));
  ChangeWindowStyle(box.WindowHandle(), GWL_STYLE, WS_BORDER, false);

  // From here the border is the box's own. The loop ends on bsDouble, which the pixel checks below
  // rely on.
  SetOwnPaintBuffer(box, true);
  for (const auto& [style, width] : {std::pair{bsRaised, 0}, {bsRoomSingle, 1}, {bsDouble, 2}}) {
    box.SetBorderStyle(style);
    EXPECT_EQ(box.GetContentRect(), (TRect{0, 0, 50 - 2 * width, 30 - 2 * width}));
  }
  Settle();
  EXPECT_EQ(stage.ShownAt(10, 20), TColor{0x555555});  // 128 less 86 256ths of it
  EXPECT_EQ(stage.ShownAt(11, 20), clBlack);
  EXPECT_EQ(stage.ShownAt(59, 20), TColor{0xABABAB});
  EXPECT_EQ(box.Perform(WM_NCHITTEST, 0, PackPoint(stage.ClientToScreen({10, 20}))), HTCLIENT);

  // The frame is painted only where the update region reaches beyond the client area.
  const auto blackOut = [&] {
    const HDC dc = GetWindowDC(box.WindowHandle());
    const RECT all{0, 0, box.Width(), box.Height()};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(box.WindowHandle(), dc);
  };
  // WM_NCPAINT takes its region in screen coordinates, hence the shift by the stage's origin.
  const auto ncPaint = [&](const TRect& inStage) {
    const TPoint origin = stage.ClientToScreen({});
    const TRect onScreen = inStage.Offset(origin.X, origin.Y);
    const HRGN region = CreateRectRgn(onScreen.Left, onScreen.Top, onScreen.Right, onScreen.Bottom);
    box.Perform(WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
    DeleteObject(region);
  };
  blackOut();
  // This region lies wholly inside the client area, which starts at 12, so the blackened frame
  // stays black.
  ncPaint(TRect::Sized(20, 15, 10, 10));
  EXPECT_EQ(stage.ShownAt(10, 20), clBlack);
  ncPaint(TRect::Sized(5, 15, 10, 10));
  EXPECT_EQ(stage.ShownAt(10, 20), TColor{0x555555});
  EXPECT_EQ(stage.ShownAt(59, 20), clBlack);  // outside that region

  // A depth of 128 takes half: 0x40 becomes 0x20.
  box.SetBevelDepth(128);
  stage.SetColor(TColor{0x404040});
  Settle();
  EXPECT_EQ(stage.ShownAt(10, 20), TColor{0x202020});
}

}  // namespace
}  // namespace tidewell
