// Files, streams and the clipboard. The codecs in platform/images check and decode the whole image
// before the bitmap is touched, which is why a load that fails keeps the old one (a TGA file's load
// empties the bitmap first).

#include <algorithm>
#include <cstring>
#include <new>

#include "core/base/paths.h"
#include "core/base/rounding.h"
#include "graphics/dib/dib.h"
#include "platform/images/bmp.h"
#include "platform/images/png.h"
#include "platform/images/tga.h"

namespace tidewell {
namespace {

constexpr double kInchesPerMeter = 39.37007874015748;

// A block of global memory, locked for a scope.
class TGlobalMemoryStream {
 public:
  explicit TGlobalMemoryStream(HGLOBAL memory)
      : memory_(memory), data_(static_cast<std::uint8_t*>(GlobalLock(memory))) {}
  TGlobalMemoryStream(const TGlobalMemoryStream&) = delete;
  TGlobalMemoryStream& operator=(const TGlobalMemoryStream&) = delete;
  ~TGlobalMemoryStream() { GlobalUnlock(memory_); }

  std::span<std::uint8_t> Data() const { return {data_, data_ ? GlobalSize(memory_) : 0}; }

 private:
  HGLOBAL memory_;
  std::uint8_t* data_;
};

// Data of the wrong kind is an invalid graphic. With `readError`, data that ends too soon is a
// failed read instead, as a short file or stream reports it.
template <class Decoded>
Decoded Decode(Decoded (*decoder)(ByteView), ByteView data, const char* error,
               bool readError = true) {
  try {
    return decoder(data);
  } catch (const CutOffImage&) {
    if (readError) throw EInOutError("Read beyond end of file");
    throw EInvalidGraphic(error);
  } catch (const InvalidImage&) {
    throw EInvalidGraphic(error);
  }
}

ImageLayout LayoutOf(const Image& image) {
  const auto [red, green, blue] = image.Masks;
  ImageLayout layout{image.Width, image.Height, image.BitCount,
                     PixelFormatFromMasks(red, green, blue)};
  std::ranges::copy(image.Palette, layout.Colors.begin());
  return layout;
}

TDIBSharedImage::Ptr NewImageOf(const ImageLayout& layout, const Bytes& pixels, Storage storage) {
  auto image = TDIBSharedImage::NewImage(layout, storage);
  std::ranges::copy(pixels, image->Bits());
  return image;
}

// Takes the BMP data at the stream's position and leaves the stream just after it.
TDIBSharedImage::Ptr ReadImage(TStream& stream, DecodedBmp (*decoder)(ByteView), Storage storage) {
  const std::size_t start = stream.Position();
  const DecodedBmp bmp = Decode(decoder, stream.ReadToEnd(), "DIB is invalid");
  stream.SetPosition(start + bmp.BytesRead);
  return bmp.Compressed ? TDIBSharedImage::NewCompressedImage(LayoutOf(bmp), bmp.Pixels)
                        : NewImageOf(LayoutOf(bmp), bmp.Pixels, storage);
}

Image WithoutAlpha(const Image& image) {
  Image opaque = Image::Shaped(image.Width, image.Height, 24);
  opaque.Allocate();
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x)
      std::memcpy(opaque.Row(y) + 3 * x, image.Row(y) + 4 * x, 3);
  }
  return opaque;
}

bool AtEnd(const TStream& stream) { return stream.Position() >= stream.Size(); }

bool HasExtension(const std::wstring& fileName, const wchar_t* extension) {
  return lstrcmpiW(ExtensionOf(fileName).c_str(), extension) == 0;
}

}  // namespace

TDIBSharedImage::Ptr TDIBSharedImage::ReadData(TStream& stream, Storage storage) {
  return ReadImage(stream, DecodeDib, storage);
}

void TDIB::LoadFromFile(const std::wstring& fileName) {
  if (HasExtension(fileName, L".BMP")) return TGraphic::LoadFromFile(fileName);
  if (HasExtension(fileName, L".PNG")) return LoadPNGFromFile(fileName);
  if (HasExtension(fileName, L".TGA")) return LoadTGAFromFile(fileName);
  TPicture picture;
  picture.LoadFromFile(fileName);
  Assign(&picture);
  MakeMemoryOnly();
}

void TDIB::SaveToFile(const std::wstring& fileName) {
  if (HasExtension(fileName, L".PNG")) return SavePNGToFile(fileName);
  TGraphic::SaveToFile(fileName);
}

void TDIB::LoadFromStream(TStream& stream) {
  if (AtEnd(stream)) return;
  const std::size_t start = stream.Position();
  BITMAPFILEHEADER header{};
  if (stream.Read(&header, sizeof header) < sizeof header || header.bfType != kBmpSignature) {
    throw EInvalidGraphic("DIB is invalid");
  }
  stream.SetPosition(start);
  const Bytes file = stream.ReadToEnd();
  // The data goes on without the gap that the header's pixel offset may leave before the pixels:
  // read straight on, the gap's bytes would come out as the first pixels.
  const BmpGap gap = file.size() > sizeof header ? Decode(FindPixelGap, file, "DIB is invalid")
                                                 : BmpGap{file.size(), 0};
  Bytes data(file.begin() + sizeof header, file.begin() + gap.At);
  data.insert(data.end(), file.begin() + gap.At + gap.Size, file.end());
  TMemoryStream dib(data);
  ReadDIBData(dib);
  const std::size_t read = sizeof header + dib.Position();
  stream.SetPosition(start + read + (read > gap.At ? gap.Size : 0));
}

void TDIB::ReadDIBData(TStream& stream) {
  if (AtEnd(stream)) {
    SetImage(std::make_shared<TDIBSharedImage>(image_->Kind()));
  } else {
    SetImage(TDIBSharedImage::ReadData(stream, image_->Kind()));
  }
  Changed();
}

void TDIB::SaveToStream(TStream& stream) {
  if (GetEmpty()) return;
  const DWORD pixelsAt = sizeof(BITMAPFILEHEADER) + image_->BitmapInfoSize();
  const BITMAPFILEHEADER header{
      .bfType = kBmpSignature, .bfSize = pixelsAt + GetImageSize(), .bfOffBits = pixelsAt};
  stream.Write(&header, sizeof header);
  WriteDIBData(stream);
}

void TDIB::WriteDIBData(TStream& stream) {
  if (GetEmpty()) return;
  if (!image_->MemoryOnly()) GdiFlush();
  stream.Write(image_->BitmapInfo(), image_->BitmapInfoSize());
  stream.Write(image_->Bits(), GetImageSize());
}

void TDIB::LoadFromClipboardFormat(UINT /*format*/, HANDLE data, HPALETTE /*palette*/) {
  TMemoryStream stream(TGlobalMemoryStream(data).Data());
  ReadDIBData(stream);
}

TClipboardData TDIB::SaveToClipboardFormat() {
  TMemoryStream stream;
  WriteDIBData(stream);
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, stream.Size());
  if (!memory) throw std::bad_alloc();
  std::ranges::copy(stream.Bytes(), TGlobalMemoryStream(memory).Data().begin());
  return {CF_DIB, memory};
}

void TDIB::LoadPNGFromFile(const std::wstring& fileName) {
  TFileStream file(fileName, TFileStream::Mode::Read);
  LoadPNGFromStream(file);
}

void TDIB::LoadPNGFromStream(TStream& stream) {
  const DecodedPng png = Decode(DecodePng, stream.ReadToEnd(), "PNG is invalid", false);
  // Always a new image: rows written into a kept image would show in every bitmap that shares it.
  const auto take = [this](const tidewell::Image& image) {
    SetImage(NewImageOf(LayoutOf(image), image.Pixels, Storage::MemoryOnly));
  };
  if (png.ColorType == PngColorType::Rgba && png.BitDepth == 8) {
    take(png);
    if (Premultiplied) PremultiplyAlpha(PixelBounds());
  } else {
    take(WithoutAlpha(png));
    Changed();  // as an assignment from the PNG would
  }
  dpi_ = std::max(Round(png.PixelsPerUnit / kInchesPerMeter), kBaseDPI);
}

void TDIB::SavePNGToFile(const std::wstring& fileName, bool compress) {
  TMemoryStream png;  // so that a bitmap which cannot be saved leaves an existing file alone
  SavePNGToStream(png, compress);
  TFileStream(fileName, TFileStream::Mode::Create).Write(png.Bytes().data(), png.Size());
}

void TDIB::SavePNGToStream(TStream& stream, bool compress) {
  if (width_ < 1 || height_ < 1) throw EInvalidGraphic("DIB is invalid");
  TDIB converted;
  if (bitCount_ < 24) {
    converted.Assign(this);
    converted.MakeUnique(Storage::MemoryOnly);
    converted.ConvertBitCount(24);
  }
  const TDIB& source = converted.GetEmpty() ? *this : converted;
  GdiFlush();
  const Bytes file = EncodePng(
      {source.FirstPixel(), source.stride_, width_, height_, source.BytesPerPixel()},
      {static_cast<std::uint32_t>(Round(std::max(dpi_, kBaseDPI) * kInchesPerMeter)), compress});
  stream.Write(file.data(), file.size());
}

void TDIB::LoadTGAFromFile(const std::wstring& fileName) {
  constexpr std::size_t kWidthAt = 12;
  constexpr std::size_t kHeightAt = 14;
  Clear();  // so a load that fails leaves the bitmap empty
  const Bytes file = TFileStream(fileName, TFileStream::Mode::Read).ReadToEnd();
  const auto header = [&](std::size_t at) { return file[at] | file[at + 1] << 8; };
  // A file of no width or height leaves the bitmap empty, as any size below 1 does.
  if (file.size() > kHeightAt + 1 && (header(kWidthAt) == 0 || header(kHeightAt) == 0)) {
    return Clear();
  }
  const tidewell::Image tga = Decode(DecodeTga, file, "TGA is invalid");
  // Memory-only with a black table, as on the empty image: the file has no colours for 8 bits.
  SetImage(NewImageOf(LayoutOf(tga), tga.Pixels, image_->Kind()));
  Changed();  // without it, listeners would hear only of the empty bitmap, not of the loaded one
}

}  // namespace tidewell
