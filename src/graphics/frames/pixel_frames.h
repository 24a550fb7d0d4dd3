#pragma once

// The frames and borders that are drawn pixel by pixel.

#include "core/base/color.h"
#include "core/base/rect.h"
#include "graphics/frames/frame_styles.h"

namespace tidewell {

// How far the shades of a bevel usually lie from its colour.
inline constexpr int kBevelShade = 86;

class TCanvas;
class TDIB;

// FS_Brel3D to FS_BrelFlatOld; other styles draw nothing. The pixels are opaque, and keep to the
// bitmap's origin and clip.
void DrawCanvasBtnFrame(TBtnFrameStyle style, TDIB& bitmap, const TRect& rect,
                        const TShadedColor& colors, bool down);

// bsRaised, bsBlack, and the plain and flat single and double borders; other styles draw nothing.
void DrawQuickBorder(TQuickBorderStyle style, TCanvas& canvas, const TRect& rect,
                     const TShadedColor& colors);
void DrawQuickBorderDIB(TQuickBorderStyle style, TDIB& bitmap, const TRect& rect,
                        const TShadedColor& colors);

}  // namespace tidewell
