#include <algorithm>
#include <array>
#include <utility>

#include "platform/gui/graphic.h"

namespace tidewell {
namespace {

constexpr int kMaxColors = 256;

OwnedBitmap Own(HANDLE bitmap) {
  if (!bitmap) throw EOutOfResources("Bitmap cannot be made");
  return OwnedBitmap(static_cast<HBITMAP>(bitmap));
}

OwnedBitmap MakeBitmap(int width, int height, int bitCount) {
  if (width < 1 || height < 1) return nullptr;
  if (bitCount == TBitmap::kScreenDepth) {
    return Own(CreateCompatibleBitmap(BorrowedDC().get(), width, height));
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
  void* bits = nullptr;
  return Own(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

OwnedBitmap CopyBitmap(HANDLE bitmap) { return Own(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0)); }

// A LOGPALETTE with room for its entries.
struct LogicalPalette {
  WORD Version = 0x300;
  WORD Count = 0;
  std::array<PALETTEENTRY, kMaxColors> Entries{};

  OwnedPalette Create() const {
    if (Count == 0) return nullptr;
    return OwnedPalette(CreatePalette(reinterpret_cast<const LOGPALETTE*>(this)));
  }
};

OwnedPalette PaletteOfColorTable(HDC dc) {
  std::array<RGBQUAD, kMaxColors> colors{};
  LogicalPalette palette;
  palette.Count = static_cast<WORD>(GetDIBColorTable(dc, 0, kMaxColors, colors.data()));
  std::ranges::transform(colors, palette.Entries.begin(), [](RGBQUAD color) {
    return PALETTEENTRY{color.rgbRed, color.rgbGreen, color.rgbBlue, 0};
  });
  return palette.Create();
}

OwnedPalette CopyPalette(HPALETTE source) {
  LogicalPalette palette;
  if (source) {
    palette.Count =
        static_cast<WORD>(GetPaletteEntries(source, 0, kMaxColors, palette.Entries.data()));
  }
  return palette.Create();
}

}  // namespace

TBitmap::TBitmap(int width, int height, int bitCount)
    : TBitmap(MakeBitmap(width, height, bitCount)) {
  bitCount_ = bitCount;
}

TBitmap::TBitmap(OwnedBitmap bitmap) : bitmap_(std::move(bitmap)) {
  canvas_.OnChanging = [this] { Select(); };
}

HBITMAP TBitmap::Handle() {
  canvas_.SetHandle(nullptr);
  dc_.reset();
  return bitmap_.get();
}

void TBitmap::Assign(TPersistent* source) {
  if (source == this) return;
  if (!source) return SetSize(0, 0);
  auto* graphic = dynamic_cast<TGraphic*>(source);
  if (!graphic) return TGraphic::Assign(source);
  Replace(MakeBitmap(graphic->GetWidth(), graphic->GetHeight(), bitCount_));
  canvas_.Draw(0, 0, *graphic);
  Changed();
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
  StretchBlt(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), canvas_.Handle(), 0,
             0, GetWidth(), GetHeight(), canvas.CopyMode);
}

void TBitmap::SetSize(int width, int height) {
  if (width == GetWidth() && height == GetHeight()) return;
  Replace(MakeBitmap(width, height, bitCount_));
  Changed();
}

HPALETTE TBitmap::GetPalette() {
  if (!palette_ && bitmap_) palette_ = PaletteOfColorTable(canvas_.Handle());
  return palette_.get();
}

void TBitmap::SetPalette(HPALETTE palette) {
  palette_.reset(palette);
  PaletteModified = true;
  Changed();
}

void TBitmap::LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette) {
  if (format != CF_BITMAP || !data) return TGraphic::LoadFromClipboardFormat(format, data, palette);
  Replace(CopyBitmap(data));
  palette_ = CopyPalette(palette);
  Changed();
}

TClipboardData TBitmap::SaveToClipboardFormat() {
  OwnedPalette palette = CopyPalette(GetPalette());
  return {CF_BITMAP, CopyBitmap(Handle()).release(), palette.release()};
}

BITMAP TBitmap::Describe() const {
  BITMAP description{};
  if (bitmap_) GetObjectW(bitmap_.get(), sizeof description, &description);
  return description;
}

void TBitmap::Select() {
  if (dc_ || !bitmap_) return;
  dc_.reset(CreateCompatibleDC(nullptr));
  SelectObject(dc_.get(), bitmap_.get());
  canvas_.SetHandle(dc_.get());
}

void TBitmap::Replace(OwnedBitmap bitmap) {
  canvas_.SetHandle(nullptr);
  dc_.reset();
  palette_.reset();
  bitmap_ = std::move(bitmap);
}

}  // namespace tidewell
