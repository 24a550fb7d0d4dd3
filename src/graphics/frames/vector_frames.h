#pragma once

#include "graphics/frames/frame_geometry.h"

namespace tidewell {

// Draws a frame of one of the vector styles, and leaves in Rect the room for its content. Any other
// style is drawn as FS_Sober, so callers leave out the ones that are meant to show nothing.
void DrawBtnFrame(TBtnFrameParams& params, TDIB& bitmap);

}  // namespace tidewell
