/*
 * Creates, copies, expands and draws the pixel storage that bitmaps share. An image is first
 * described, which fills its header and colour table from a layout, and then given storage: plain
 * memory, or a section selected into the image's own device context. AllocBits can replace that
 * storage later; the old pixels are lost and earlier pointers to them go stale. Drawing uses
 * BitBlt when there is a section, and otherwise hands the header and the memory to GDI.
 */
#include "graphics/dib/shared_image.h"

#include <algorithm>
#include <climits>

#include "core/base/buffers.h"
#include "platform/gui/errors.h"
#include "platform/images/rle.h"

namespace tidewell {
namespace {

constexpr int kMaskCount = 3;

constinit TDIBSharedImage::Ptr emptyImage;

[[noreturn]] void RefuseImage() { throw EOutOfResources("DIB cannot be made"); }

}  // namespace

TDIBSharedImage::~TDIBSharedImage() {
  FreeBits();
  if (palette_) PaletteManager().ReleasePalette(palette_);
}

TDIBSharedImage::Ptr TDIBSharedImage::NewImage(const ImageLayout& layout, Storage storage) {
  auto image = std::make_shared<TDIBSharedImage>(storage);
  image->Describe(layout);
  // Must come before AllocBits, which selects the section into this context and refuses the image
  // if there is none.
  if (storage == Storage::Section) image->dc_.reset(CreateCompatibleDC(nullptr));
  image->AllocBits(layout.Width, layout.Height);
  return image;
}

TDIBSharedImage::Ptr TDIBSharedImage::NewBlankImage(const ImageLayout& layout, Storage storage) {
  Ptr image = NewImage(layout, storage);
  if (image->MemoryOnly()) FillZero(image->bits_, image->ImageSize());
  return image;
}

TDIBSharedImage::Ptr TDIBSharedImage::NewCompressedImage(const ImageLayout& layout,
                                                         std::span<const std::uint8_t> data) {
  if (layout.BitCount != 4 && layout.BitCount != 8) RefuseImage();
  auto image = std::make_shared<TDIBSharedImage>();
  image->Describe(layout);
  BITMAPINFOHEADER& header = image->info_.Header;
  header.biCompression = layout.BitCount == 4 ? BI_RLE4 : BI_RLE8;
  header.biWidth = layout.Width;
  header.biHeight = layout.Height;  // run-length data always starts with the bottom row
  header.biSizeImage = static_cast<DWORD>(data.size());
  // Not AllocBits, which would size the memory by the dimensions instead of the data and turn the
  // height negative.
  image->AllocMemory(data.size());
  std::ranges::copy(data, image->bits_);
  return image;
}

TDIBSharedImage::Ptr TDIBSharedImage::Duplicate(Storage storage) const {
  // NewImage would refuse a size of 0, so an empty image is copied as another empty one.
  if (ImageSize() == 0) return std::make_shared<TDIBSharedImage>(storage);
  const std::span<const std::uint8_t> data(bits_, ImageSize());
  if (Compressed()) return NewCompressedImage(layout_, data);
  Ptr copy = NewImage(layout_, storage);
  // GDI may still be holding back drawing on the section; this finishes it before the pixels are
  // read.
  if (!MemoryOnly()) GdiFlush();
  std::ranges::copy(data, copy->bits_);
  return copy;
}

TDIBSharedImage::Ptr TDIBSharedImage::Decompress(Storage storage) const {
  if (!Compressed()) return Duplicate(storage);
  Ptr copy = NewImage(layout_, storage);
  ExpandRle(std::span(bits_, ImageSize()), {layout_.Width, layout_.Height, layout_.BitCount},
            std::span(copy->bits_, copy->ImageSize()));
  return copy;
}

void TDIBSharedImage::Describe(const ImageLayout& layout) {
  // Memory of another depth would be drawn into with a pixel size that it does not have.
  if (!IsBitCount(layout.BitCount)) RefuseImage();
  layout_ = layout;
  layout_.Format = FormatForDepth(layout.BitCount, layout.Format);
  info_.Header = {.biSize = sizeof info_.Header,
                  .biPlanes = 1,
                  .biBitCount = static_cast<WORD>(layout.BitCount),
                  .biCompression = BI_RGB};
  // With BI_RGB, Windows takes 16-bit pixels for 5-5-5, so the masks state the real format. They
  // use the first three slots of the colour table, which SetColorTable leaves alone because
  // ColorCount is 0 at this depth.
  if (layout.BitCount == 16) {
    const TDIBPixelFormat& format = layout_.Format;
    info_.Header.biCompression = BI_BITFIELDS;
    info_.MasksOrColors = {TPixelColor{format.RedMask}, TPixelColor{format.GreenMask},
                           TPixelColor{format.BlueMask}};
  }
  SetColorTable(layout.Colors);
}

void TDIBSharedImage::AllocBits(int width, int height) {
  FreeBits();
  // The check below divides so that it cannot overflow itself: at a stride of 4000 bytes, 536870
  // rows pass and 536871 do not.
  const std::ptrdiff_t stride = StrideOf(width, layout_.BitCount);
  // A size beyond 32 bits would wrap and allocate too little.
  if (stride < 1 || height < 1 || stride > INT_MAX / height) RefuseImage();
  info_.Header.biWidth = width;
  // Negative means that the top row comes first. AllocSection builds the section from this header,
  // so both dimensions are set before it runs.
  info_.Header.biHeight = -height;
  if (MemoryOnly()) {
    AllocMemory(stride * height);
  } else {
    AllocSection();
  }
  info_.Header.biSizeImage = static_cast<DWORD>(stride * height);
  layout_.Width = width;
  layout_.Height = height;
}

void TDIBSharedImage::AllocMemory(std::size_t size) {
  memory_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  bits_ = memory_.get();
}

void TDIBSharedImage::AllocSection() {
  void* bits = nullptr;
  if (dc_) section_.reset(CreateDIBSection(DC(), BitmapInfo(), DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!section_) RefuseImage();
  oldBitmap_ = SelectObject(DC(), section_.get());
  bits_ = static_cast<std::uint8_t*>(bits);
}

void TDIBSharedImage::FreeBits() {
  // GDI does not delete a bitmap that is still selected, so the old one goes back first. The
  // device context is kept for the next AllocBits.
  if (section_) SelectObject(DC(), oldBitmap_);
  section_.reset();
  memory_.reset();
  bits_ = nullptr;
}

// A 4-bit image has 1 << 4 = 16 colours and an 8-bit one 256; an empty or deeper image has none.
int TDIBSharedImage::ColorCount() const {
  return layout_.BitCount > 0 && layout_.BitCount <= 8 ? 1 << layout_.BitCount : 0;
}

bool TDIBSharedImage::Compressed() const {
  return info_.Header.biCompression == BI_RLE4 || info_.Header.biCompression == BI_RLE8;
}

int TDIBSharedImage::HeaderSize() const {
  return sizeof info_.Header + (layout_.BitCount == 16 ? kMaskCount * sizeof(DWORD) : 0);
}

void TDIBSharedImage::BlitToDC(HDC dc, int x, int y, const TRect& source,
                               DWORD rasterOperation) const {
  // BitBlt expects logical coordinates: with the viewport origin moved to (10, 5), pixel (0, 0) is
  // the logical point (-10, -5).
  const TPoint from = LogicalPoint(DC(), source.TopLeft());
  BitBlt(dc, x, y, source.Width(), source.Height(), DC(), from.X, from.Y, rasterOperation);
}

// The system counts the source's rows from the bottom of the whole image, whichever way it runs.
void TDIBSharedImage::CopyToDC(HDC dc, int x, int y, const TRect& source) const {
  if (!MemoryOnly()) return BlitToDC(dc, x, y, source, SRCCOPY);
  // In an image of 100 rows, source rows 10 up to 30 start at 100 - 30 = 70.
  SetDIBitsToDevice(dc, x, y, source.Width(), source.Height(), source.Left,
                    layout_.Height - source.Bottom, 0, layout_.Height, bits_, BitmapInfo(),
                    DIB_RGB_COLORS);
}

void TDIBSharedImage::DrawToDC(HDC dc, const TRect& rect, DWORD rasterOperation) const {
  const int width = rect.Width();
  const int height = rect.Height();
  if (!MemoryOnly())
    return BlitToDC(dc, rect.Left, rect.Top, {0, 0, width, height}, rasterOperation);
  // Source and target have the same size, so nothing is stretched. For 20 rows out of 100 the
  // source starts at 80, which picks the top ones.
  StretchDIBits(dc, rect.Left, rect.Top, width, height, 0, layout_.Height - height, width, height,
                bits_, BitmapInfo(), DIB_RGB_COLORS, rasterOperation);
}

// The palette is made on the first request and again after a colour change, which releases the
// former handle; callers must not hold on to it across that.
HPALETTE TDIBSharedImage::GetPaletteHandle() {
  if (ColorCount() == 0) return nullptr;
  if (paletteChanged_) {
    PaletteManager().ReleasePalette(palette_);
    palette_ = PaletteManager().AllocPalette(layout_.Colors, ColorCount());
    paletteChanged_ = false;
  }
  return palette_;
}

void TDIBSharedImage::SetColorTable(const TColorTable& colors) {
  layout_.Colors = colors;
  paletteChanged_ = true;
  if (ColorCount() == 0) return;
  info_.MasksOrColors = colors;
  if (section_) {
    // A section has its own copy of the colours, and GDI would go on using the old ones without
    // this. For an image in memory, info_ is passed with each draw.
    SetDIBColorTable(DC(), 0, ColorCount(), reinterpret_cast<const RGBQUAD*>(colors.data()));
  }
}

TPoint LogicalPoint(HDC dc, TPoint device) {
  POINT point = ToWin32(device);
  DPtoLP(dc, &point, 1);
  return FromWin32(point);
}

// The reference is to the static pointer itself, which FreeEmptyDIBImage sets to null; copy it to
// keep the image alive.
const TDIBSharedImage::Ptr& EmptyDIBImage() {
  if (!emptyImage) emptyImage = std::make_shared<TDIBSharedImage>();
  return emptyImage;
}

void FreeEmptyDIBImage() { emptyImage.reset(); }

}  // namespace tidewell
