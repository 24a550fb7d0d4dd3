#pragma once

namespace tidewell {

// Teaches pictures to read "dib" files and CF_DIB data.
void InitBitmaps();
// Undoes that, and frees the scratch pool, the empty image and the palettes.
void DoneBitmaps();

}  // namespace tidewell
