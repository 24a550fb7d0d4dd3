#pragma once

// Plain fills and edges on a device context.

#include "abi/color.h"
#include "core/base/handles.h"

namespace tidewell {

class TCanvas;

void ReplaceSolidBrush(OwnedBrush& brush, TColor color);

// In the device context's background colour, which takes no brush.
void FillRectFast(HDC dc, const TRect& rect);
// Leaves `color` as the background colour.
void FillRectColor(HDC dc, const TRect& rect, TColor color);
void FrameFillRect(TCanvas& canvas, const TRect& rect, TColor outline, TColor fill);

// One pixel wide. The second colour gets the two corners where they meet.
void Draw3DEdges(HDC dc, const TRect& rect, TColor topLeft, TColor bottomRight);
void DrawCanvas3DEdges(TCanvas& canvas, const TRect& rect, TColor topLeft, TColor bottomRight);

}  // namespace tidewell
