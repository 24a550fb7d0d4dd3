#include <algorithm>

#include "graphics/dib/dib.h"
#include "graphics/dib/pixel_grid.h"

namespace tidewell {
ImageLayout TDIB::LayoutFor(int width, int height, int bitCount) const {
  return {width, height, bitCount, FormatForDepth(bitCount, PixelFormat), ColorTable()};
}

bool TDIB::HasLayout(const ImageLayout& layout) const {
  const ImageLayout& own = image_->Layout();
  return own.Width == layout.Width && own.Height == layout.Height &&
         own.BitCount == layout.BitCount && own.Format == layout.Format;
}

void TDIB::Recreate(int width, int height, int bitCount) {
  if (width < 1 || height < 1) return Clear();
  const ImageLayout layout = LayoutFor(width, height, bitCount);
  // Run-length data would stay, and callers would write pixels into it, even where the layout fits.
  if (HasLayout(layout) && !image_->Compressed()) return;
  SetImage(TDIBSharedImage::NewImage(layout, image_->Kind()));
  PaletteModified = true;
}

void TDIB::SetWidth(int width) {
  Recreate(width, std::max(height_, 1), GetEmpty() ? kNewImageDepth : bitCount_);
}

void TDIB::SetHeight(int height) {
  Recreate(std::max(width_, 1), height, GetEmpty() ? kNewImageDepth : bitCount_);
}

void TDIB::SetBitCount(int bitCount) {
  if (bitCount <= 0) {
    Clear();
  } else if (GetEmpty()) {
    Recreate(std::max(width_, 1), std::max(height_, 1), bitCount);
  } else {
    ConvertBitCount(bitCount);
  }
}

void TDIB::ConvertBitCount(int bitCount) {
  ImageLayout layout = LayoutFor(width_, height_, bitCount);
  if (GetEmpty() || HasLayout(layout)) return;
  const bool keepsIndices = bitCount_ < bitCount && bitCount <= 8;
  const bool mapsToTable = !keepsIndices && IsBitCount(bitCount) && bitCount <= 8;
  if (mapsToTable) layout.Colors = UniformColorTable(bitCount);

  TDIB old;
  old.SetImage(PlainImage());
  SetImage(TDIBSharedImage::NewImage(layout, image_->Kind()));
  PaletteModified = true;
  if (mapsToTable) {
    // Drawn on the canvas, whose device context maps every pixel to the nearest colour of the
    // table.
    GetCanvas().Draw(0, 0, old);
    GdiFlush();
    return;
  }

  GdiFlush();
  const PixelGrid from = old.Grid();
  const PixelGrid to = Grid();
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t value = from.Value(x, y);
      to.SetValue(x, y, keepsIndices ? value : to.ValueOf(from.ColorOf(value)));
    }
  }
}

}  // namespace tidewell
