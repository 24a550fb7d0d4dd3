#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "core/base/handles.h"
#include "graphics/dib/palette.h"
#include "graphics/dib/pixel_format.h"
#include "platform/gui/stream.h"

namespace tidewell {

// Where an image keeps its pixels. Only a section has a device context for GDI to draw on.
enum class Storage : bool { Section, MemoryOnly };

// What an image is, apart from its pixels.
struct ImageLayout {
  int Width = 0;
  int Height = 0;
  int BitCount = 0;
  TDIBPixelFormat Format = kFormat888;
  TColorTable Colors{};
};

// The pixels behind one or more bitmaps, top row first, with the header that describes them to
// Windows. An image read from a file may instead hold its run-length data, until it is needed.
class TDIBSharedImage {
 public:
  using Ptr = std::shared_ptr<TDIBSharedImage>;

  // Empty. The kind of storage is remembered for the image that takes its place.
  explicit TDIBSharedImage(Storage storage = Storage::MemoryOnly) : storage_(storage) {}
  TDIBSharedImage(const TDIBSharedImage&) = delete;
  TDIBSharedImage& operator=(const TDIBSharedImage&) = delete;
  ~TDIBSharedImage();

  // A section starts out black; memory starts out undefined. Throws EOutOfResources when there
  // can be no such image.
  static Ptr NewImage(const ImageLayout& layout, Storage storage);
  // The same with every pixel 0, whatever the storage.
  static Ptr NewBlankImage(const ImageLayout& layout, Storage storage);
  // Keeps a copy of the RLE8 or RLE4 data of an 8- or 4-bit image.
  static Ptr NewCompressedImage(const ImageLayout& layout, std::span<const std::uint8_t> data);
  // BMP data without the file header, from the stream's position on; the stream is left just after
  // it. Run-length data stays compressed. Throws EInvalidGraphic for bad data. (dib_files.cpp)
  static Ptr ReadData(TStream& stream, Storage storage);

  Ptr Duplicate(Storage storage) const;   // run-length data stays as it is
  Ptr Decompress(Storage storage) const;  // run-length data is expanded

  // New storage of the same depth and kind, and giving it up, which leaves the image empty.
  void AllocBits(int width, int height);
  void FreeBits();

  const ImageLayout& Layout() const { return layout_; }
  int ColorCount() const;
  std::uint8_t* Bits() const { return bits_; }
  std::ptrdiff_t Stride() const { return StrideOf(layout_.Width, layout_.BitCount); }
  int ImageSize() const { return static_cast<int>(info_.Header.biSizeImage); }  // 0 when empty
  Storage Kind() const { return storage_; }
  bool MemoryOnly() const { return Kind() == Storage::MemoryOnly; }
  bool Compressed() const;
  HDC DC() const { return dc_.get(); }

  // The header, the masks of a 16-bit image, then the colours in use.
  const BITMAPINFO* BitmapInfo() const { return reinterpret_cast<const BITMAPINFO*>(&info_); }
  int HeaderSize() const;
  int BitmapInfoSize() const { return HeaderSize() + ColorCount() * sizeof(RGBQUAD); }

  // Unscaled, from an image that is not compressed: `source` to (x, y).
  void CopyToDC(HDC dc, int x, int y, const TRect& source) const;
  // Unscaled, from an image that is not compressed: its top-left part of `rect`'s size into `rect`.
  void DrawToDC(HDC dc, const TRect& rect, DWORD rasterOperation) const;

  HPALETTE GetPaletteHandle();  // lent; none above 8 bits per pixel
  void SetColorTable(const TColorTable& colors);

 private:
  void BlitToDC(HDC dc, int x, int y, const TRect& source, DWORD rasterOperation) const;
  struct Info {
    BITMAPINFOHEADER Header;
    TColorTable MasksOrColors;
  };

  void Describe(const ImageLayout& layout);
  void AllocMemory(std::size_t size);
  void AllocSection();

  Storage storage_;
  ImageLayout layout_;
  Info info_{};
  OwnedMemoryDC dc_;
  OwnedBitmap section_;
  HGDIOBJ oldBitmap_ = nullptr;  // what the section replaced in the device context
  std::unique_ptr<std::uint8_t[]> memory_;
  std::uint8_t* bits_ = nullptr;
  HPALETTE palette_ = nullptr;  // from the palette manager, once asked for
  bool paletteChanged_ = true;
};

// What to call the pixel at `device` when drawing on `dc`, whose own origin may have been moved.
TPoint LogicalPoint(HDC dc, TPoint device);

// The one image of all empty bitmaps. Nothing writes to it.
const TDIBSharedImage::Ptr& EmptyDIBImage();
void FreeEmptyDIBImage();

}  // namespace tidewell
