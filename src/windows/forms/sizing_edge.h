#pragma once

#include "core/base/win32.h"

namespace tidewell {

// The side or corner by which a window is sized, numbered as in WM_SIZING.
enum class SizingEdge {
  None,
  Left,
  Right,
  Top,
  TopLeft,
  TopRight,
  Bottom,
  BottomLeft,
  BottomRight
};

// Where something lies along one axis: at its low end, at its high end, or at neither.
enum class AxisEnd { None, Low, High };

constexpr AxisEnd EndAt(bool low, bool high) {
  return low ? AxisEnd::Low : high ? AxisEnd::High : AxisEnd::None;
}

// The edges are numbered like a table of three rows and three columns.
constexpr SizingEdge EdgeOf(AxisEnd across, AxisEnd down) {
  return static_cast<SizingEdge>(3 * static_cast<int>(down) + static_cast<int>(across));
}
constexpr AxisEnd Across(SizingEdge edge) {
  return static_cast<AxisEnd>(static_cast<int>(edge) % 3);
}
constexpr AxisEnd Down(SizingEdge edge) { return static_cast<AxisEnd>(static_cast<int>(edge) / 3); }

constexpr LRESULT HitTestCodeOf(SizingEdge edge) {
  return edge == SizingEdge::None ? HTCLIENT : HTSIZEFIRST - 1 + static_cast<int>(edge);
}

// `rect` with the sides that `edge` drags taken from `dragged`.
constexpr TRect WithDraggedSides(TRect rect, SizingEdge edge, const TRect& dragged) {
  if (Across(edge) == AxisEnd::Low) rect.Left = dragged.Left;
  if (Across(edge) == AxisEnd::High) rect.Right = dragged.Right;
  if (Down(edge) == AxisEnd::Low) rect.Top = dragged.Top;
  if (Down(edge) == AxisEnd::High) rect.Bottom = dragged.Bottom;
  return rect;
}

// `rect` at another size. It keeps its top left corner, except where `edge` drags that.
constexpr TRect ResizedAt(const TRect& rect, SizingEdge edge, int width, int height) {
  return TRect::Sized(Across(edge) == AxisEnd::Low ? rect.Right - width : rect.Left,
                      Down(edge) == AxisEnd::Low ? rect.Bottom - height : rect.Top, width, height);
}

}  // namespace tidewell
