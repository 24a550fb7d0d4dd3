#pragma once

#include "graphics/frames/frame_geometry.h"

namespace tidewell {

// Draws a frame of one of the vector styles, and leaves in Rect the room for its content.
void DrawBtnFrame(TBtnFrameParams& params, TDIB& bitmap);

}  // namespace tidewell
