/*
 * Manages where a bitmap's pixels live: in a reference-counted image that several bitmaps may
 * share, or in an outside buffer that takes its place. A new image comes in through SetImage,
 * which drops the buffer and brings size, depth, pixel pointer, renderer, pixel routines, clip and
 * canvas into line with it. Making the pixels unique or changing their storage may therefore move
 * them, so row addresses must be fetched again afterwards. Assigning from other kinds of graphic
 * draws them into a fresh section.
 */
#include "graphics/dib/dib.h"

#include <algorithm>
#include <utility>

#include "core/base/buffers.h"
#include "core/base/scope_guard.h"
#include "graphics/dib/pixel_grid.h"
#include "platform/gui/clipboard.h"

namespace tidewell {

TDIB::TDIB() = default;

TDIB::TDIB(int width, int height, int bitCount, Storage storage) {
  // During this constructor a derived class's CreateSized cannot be reached, and the qualified
  // name says so.
  TDIB::CreateSized(width, height, bitCount, storage);
}

TDIB::TDIB(const TDIB& source, bool copyPixels) { TDIB::CreateCopy(source, copyPixels); }

TDIB::TDIB(void* buffer, int width, int height, int stride, int bitCount) {
  CreateOnBuffer(buffer, width, height, stride, bitCount);
}

void TDIB::CreateSized(int width, int height, int bitCount, Storage storage) {
  SetImage(TDIBSharedImage::NewImage({std::max(width, 1), std::max(height, 1), bitCount}, storage));
  PaletteModified = true;
}

void TDIB::CreateCopy(const TDIB& source, bool copyPixels) {
  // An empty source has no depth, and an image of none would have no memory for its pixel.
  CreateSized(source.width_, source.height_, source.bitCount_ ? source.bitCount_ : kNewImageDepth,
              source.image_->Kind());
  // With a black table and the 16-bit format 5,5,5, copied indices and 16-bit values would lose
  // their colours.
  if (bitCount_ <= 8) image_->SetColorTable(source.ColorTable());
  if (bitCount_ == 16) {
    SetImage(TDIBSharedImage::NewImage({width_, height_, 16, source.image_->Layout().Format},
                                       image_->Kind()));
  }
  // The source's whole image: a rectangle from its origin would reach beyond its last row.
  if (copyPixels) source.CopyRectTo(*this, 0, 0, source.ImageRect());
}

void TDIB::CreateOnBuffer(void* buffer, int width, int height, int stride, int bitCount) {
  // Comes before the fields below, because SetImage clears buffer_ and takes size and depth from
  // the image.
  SetImage(EmptyDIBImage());
  buffer_ = static_cast<std::uint8_t*>(buffer);
  stride_ = stride;
  bitCount_ = bitCount;
  width_ = width;
  height_ = height;
  dpi_ = kBaseDPI;
  Premultiplied = false;
  // From here on the calls depend on the buffer, stride, depth and size set above.
  UpdateBitsPointer();
  BindRendererBuffer();
  SetPixelMode(TDIBPixelMode::Normal);
  ResetClip();
}

// The renderer is a plain pointer and bound to the pixels, so it goes before the members release
// the image.
TDIB::~TDIB() { FreeRenderer(); }

void TDIB::Clear() {
  SetImage(EmptyDIBImage());
  Changed();
}

void TDIB::SetImage(TDIBSharedImage::Ptr image) {
  if (image == image_) return;
  // Another image takes the outside buffer's place: the buffer's size would not be the image's.
  buffer_ = nullptr;
  image_ = std::move(image);
  UpdateFromImage();
  // With the old handle the canvas would go on drawing into the image that was just replaced.
  if (canvas_) canvas_->SetHandle(GetDC());
}

void TDIB::UpdateFromImage() {
  // The depth comes first: RefreshFromImage needs it for the pixel pointer, and SetPixelMode
  // chooses the routines by it.
  bitCount_ = image_->Layout().BitCount;
  PixelFormat = image_->Layout().Format;
  RefreshFromImage();
  SetPixelMode(pixelMode_);
  ResetClip();
}

void TDIB::RefreshFromImage() {
  width_ = image_->Layout().Width;
  height_ = image_->Layout().Height;
  stride_ = image_->Stride();
  UpdateBitsPointer();
  BindRendererBuffer();
}

void TDIB::UpdateBitsPointer() {
  std::uint8_t* first = FirstPixel();
  // With the origin at (10, 5), a stride of 400 and 32 bits, this is 5 × 400 + 10 × 4 = 2040 bytes
  // in. Below 8 bits BytesPerPixel is 0, so the pointer stays at the start of the row.
  bits_ = first ? first + origin_.Y * stride_ + origin_.X * BytesPerPixel() : nullptr;
}

void TDIB::MakeUnique(Storage storage) {
  // A new image would take the place of the outside buffer and leave the bitmap 0 x 0.
  if (buffer_) return;
  // A use count above 1 means that another bitmap shows these pixels; it keeps the old image while
  // this one gets a copy.
  if (image_->Kind() == storage && image_.use_count() == 1 && !image_->Compressed()) return;
  // A section stays a section even if memory-only storage is asked for, so an existing canvas
  // keeps a device context.
  SetImage(image_->Decompress(image_->MemoryOnly() ? storage : Storage::Section));
}

// Not on an outside buffer either, for the same reason.
void TDIB::MakeDIBSection() {
  if (image_->MemoryOnly() && !buffer_) SetImage(image_->Decompress(Storage::Section));
}

void TDIB::MakeMemoryOnly() {
  if (!image_->MemoryOnly()) SetImage(image_->Duplicate(Storage::MemoryOnly));
}

TDIBSharedImage::Ptr TDIB::PlainImage() const {
  // image_ itself is left alone, so drawing a compressed bitmap does not expand it for good.
  return image_->Compressed() ? image_->Decompress(Storage::MemoryOnly) : image_;
}

PixelGrid TDIB::Grid() const {
  // Starts at the image's first pixel, so grid coordinates take no account of the origin.
  return {FirstPixel(), stride_, bitCount_, FormatForDepth(bitCount_, image_->Layout().Format),
          ColorTable()};
}

TCanvas& TDIB::GetCanvas() {
  if (!canvas_) {
    // The canvas needs a device context, so the section has to exist before the handle is fetched.
    MakeDIBSection();
    canvas_ = std::make_unique<TCanvas>();
    canvas_->SetHandle(GetDC());
    // If this makes a new image, SetImage also hands the canvas its device context, and the
    // drawing lands in the private copy.
    canvas_->OnChanging = [this] { MakeUnique(Storage::Section); };
  }
  return *canvas_;
}

std::uint8_t* TDIB::GetScanLine(int y) const {
  // GDI batches its calls, so without the flush a section's memory might lack the latest drawing.
  if (!image_->MemoryOnly()) GdiFlush();
  return GetRow(y);
}

const PixelRoutines& TDIB::SetPixelMode(TDIBPixelMode mode) {
  pixelMode_ = mode;
  // The reference is to the member, so a later change of mode or image changes what the caller
  // holds.
  return routines_ = SelectPixelRoutines(bitCount_, mode);
}

void TDIB::SetColorTable(TColorTable colors) {
  // Making the pixels unique would drop the outside buffer, which has no colour table anyway.
  if (buffer_) return;
  // Without this, bitmaps that share the image would change colour too.
  MakeUnique(Storage::MemoryOnly);
  image_->SetColorTable(colors);
  PaletteModified = true;
}

void TDIB::SetPalette(HPALETTE palette) {
  // Holds the handle until the colours have been read and set, and gives it up on an exception as
  // well.
  const OwnedPalette owned(palette);
  SetColorTable(ColorsOfPalette(palette));
}

void TDIB::Assign(TPersistent* source) {
  // A null source takes the first branch too, and AssignGraphic then clears the bitmap.
  if (auto* graphic = dynamic_cast<TGraphic*>(source); graphic || !source) {
    AssignGraphic(graphic);
  } else if (auto* picture = dynamic_cast<TPicture*>(source)) {
    AssignGraphic(picture->Graphic());
  } else if (auto* clipboard = dynamic_cast<TClipboard*>(source)) {
    AssignClipboard(*clipboard);
  } else {
    TGraphic::Assign(source);
  }
  Changed();
}

void TDIB::AssignGraphic(TGraphic* graphic) {
  if (!graphic) {
    Clear();
  } else if (const auto* dib = dynamic_cast<TDIB*>(graphic)) {
    if (dib != this) SetImage(dib->image_);
    dpi_ = dib->dpi_;
  } else if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) {
    AssignBitmap(*bitmap);
  } else {
    AssignByDrawing(*graphic, LayoutFor(graphic->GetWidth(), graphic->GetHeight(), 24));
  }
}

void TDIB::AssignBitmap(TBitmap& bitmap) {
  const TColorTable colors = ColorsOfPalette(bitmap.GetPalette());
  DIBSECTION description{};  // a device-dependent bitmap fills only its first member
  // On failure there is no shape to draw into, so the present pixels stay and take on just the
  // colours.
  if (!GetObjectW(bitmap.Handle(), sizeof description, &description)) return SetColorTable(colors);
  const BITMAP& shape = description.dsBm;
  const auto& [red, green, blue] = description.dsBitfields;
  AssignByDrawing(bitmap, {shape.bmWidth, shape.bmHeight, shape.bmBitsPixel,
                           PixelFormatFromMasks(red, green, blue), colors});
}

void TDIB::AssignClipboard(TClipboard& clipboard) {
  clipboard.Open();
  // Closes the clipboard also when loading throws; otherwise other programs could not open it.
  const ScopeExit close([&] { clipboard.Close(); });
  if (clipboard.HasFormat(CF_DIB)) {
    LoadFromClipboardFormat(CF_DIB, clipboard.GetAsHandle(CF_DIB), nullptr);
  } else {
    TBitmap bitmap;
    bitmap.Assign(&clipboard);
    AssignBitmap(bitmap);
  }
}

// Always into a new image: zeroing the present one in place would wipe every bitmap that shares it.
void TDIB::AssignByDrawing(TGraphic& graphic, const ImageLayout& layout) {
  if (layout.Width < 1 || layout.Height < 1) return SetImage(EmptyDIBImage());
  SetImage(TDIBSharedImage::NewImage(layout, Storage::Section));
  PaletteModified = true;
  // Places that the graphic leaves undrawn are then 0 and not whatever the memory held.
  FillZero(image_->Bits(), GetImageSize());
  GetCanvas().Draw(0, 0, graphic);
  // GetRow does not wait for GDI, so the drawing has to be finished before the bitmap is used.
  GdiFlush();
}

void TDIB::DefineDIBProperty(TFiler& filer) {
  TGraphic::DefineProperties(filer);
  filer.DefineBinaryProperty(
      L"DIB", [this](TStream& stream) { LoadFromStream(stream); }, nullptr, false);
}

void TDIB::AssignTo(TPersistent& destination) {
  if (!dynamic_cast<TClipboard*>(&destination)) return TGraphic::AssignTo(destination);
  TBitmap bitmap;
  bitmap.Assign(this);
  destination.Assign(&bitmap);
}

void TDIB::Draw(TCanvas& canvas, const TRect& rect) {
  if (GetEmpty()) return;
  const HDC dc = canvas.Handle();
  const HPALETTE palette = GetPalette();
  const HPALETTE oldPalette = palette ? SelectPalette(dc, palette, false) : nullptr;
  if (palette) RealizePalette(dc);
  const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
  // The device context belongs to the caller, so its stretch mode and palette are put back even if
  // drawing throws.
  const ScopeExit restore([&] {
    SetStretchBltMode(dc, oldMode);
    if (oldPalette) SelectPalette(dc, oldPalette, false);
  });
  // Finishes pending drawing on this bitmap's own canvas before its pixels are read.
  GdiFlush();
  // An expanded copy lives until the end of this statement, which is long enough for the drawing.
  PlainImage()->DrawToDC(dc, rect, canvas.CopyMode);
}

}  // namespace tidewell
