/*
 * Paints an editor's panel into a scratch picture, clipped to the size the host allows, then
 * copies it into the host's 24-bit buffer and reports the size used.
 */
#include "plugin/editor_capture.h"

#include <algorithm>

#include "controls/base/painting.h"
#include "controls/base/quick_win_control.h"
#include "graphics/dib/scratch_pool.h"

namespace tidewell {
namespace {

constexpr int kHostBitCount = 24;

bool IsQuick(TWinControl* control) { return dynamic_cast<TQuickWinControl*>(control) != nullptr; }

// A form is only the frame around the panel that does the painting.
TWinControl& PanelOf(TWinControl& control) {
  if (IsQuick(&control)) return control;
  // Only the control's own list is searched, and the first match wins; without one the control
  // itself is painted.
  const auto child = std::ranges::find_if(control.WinControls(), IsQuick);
  return child == control.WinControls().end() ? control : **child;
}

}  // namespace

void CaptureEditorImage(TWinControl* control, TEditorImageRequest& request) {
  if (!control || !request.Pixels) return;  // a nil buffer would be written through
  TWinControl& panel = PanelOf(*control);
  const int width = std::min(panel.Width(), request.MaxWidth);
  const int height = std::min(panel.Height(), request.MaxHeight);

  const ScratchDIB picture = GetScratchDIB(width, height);
  PaintControlToDIB(panel, *picture, 0, 0);

  const int rowSize = width * kHostBitCount / 8;
  // Starting at the last row with a negative step puts the picture's top row last in memory. Rows
  // are packed without padding: a width of 5 takes 15 bytes.
  TDIB bottomUp(request.Pixels + (height - 1) * rowSize, width, height, -rowSize, kHostBitCount);
  picture->CopyRectTo(bottomUp, 0, 0, picture->GetClipRect());
  request.Width = width;
  request.Height = height;
}

}  // namespace tidewell
