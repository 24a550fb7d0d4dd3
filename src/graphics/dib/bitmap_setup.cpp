/*
 * Registers TDIBmp with TPicture at start-up; at the end the class is unregistered before the
 * shared bitmap resources are freed.
 */
#include "graphics/dib/bitmap_setup.h"

#include "graphics/dib/dibmp.h"
#include "graphics/dib/scratch_pool.h"

namespace tidewell {

void InitBitmaps() {
  TPicture::RegisterClipboardFormat(CF_DIB, MakeGraphic<TDIBmp>);
  TPicture::RegisterFileFormat(L"dib", L"Device Independent Bitmap", MakeGraphic<TDIBmp>);
}

void DoneBitmaps() {
  TPicture::UnregisterGraphicClass(MakeGraphic<TDIBmp>);
  ClearScratchDIBs();
  FreeEmptyDIBImage();
  FreePaletteManager();
}

}  // namespace tidewell
