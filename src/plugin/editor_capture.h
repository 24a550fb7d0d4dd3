#pragma once

#include "abi/plugin.h"

namespace tidewell {

class TWinControl;

// Draws the top-left part of an editor, as much as fits, into the host's buffer. The editor need
// not be on the screen. Without a control, a buffer or any room, the request stays as it is.
void CaptureEditorImage(TWinControl* control, TEditorImageRequest& request);

}  // namespace tidewell
