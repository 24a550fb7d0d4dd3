#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/base/handles.h"
#include "platform/gui/canvas.h"
#include "platform/gui/errors.h"
#include "platform/gui/filer.h"
#include "platform/gui/stream.h"

namespace tidewell {

// Something that can take over the contents of an object of another class. A destination that does
// not know the source asks the source to do the work; if neither knows the other, EConvertError is
// raised.
class TPersistent {
 public:
  TPersistent() = default;
  TPersistent(const TPersistent&) = delete;
  TPersistent& operator=(const TPersistent&) = delete;
  virtual ~TPersistent() = default;

  virtual void Assign(TPersistent* source);
  virtual void AssignTo(TPersistent& destination);

  // Names to the filer the properties that this class stores in a form of its own. A class that
  // adds some defines those of its base first.
  virtual void DefineProperties(TFiler& filer);
};

// A block of memory or a GDI object on its way to the clipboard; the receiver owns the handles.
struct TClipboardData {
  UINT Format = 0;
  HANDLE Data = nullptr;
  HPALETTE Palette = nullptr;
};

// An image that can draw itself on a canvas. One that has no stream or clipboard form raises
// EInvalidGraphic when asked for it.
class TGraphic : public TPersistent {
 public:
  virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;

  virtual bool GetEmpty() const = 0;
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  virtual void SetWidth(int width) = 0;
  virtual void SetHeight(int height) = 0;
  virtual void SetSize(int width, int height);

  virtual HPALETTE GetPalette() = 0;
  // Takes ownership of the palette.
  virtual void SetPalette(HPALETTE palette) = 0;

  virtual void LoadFromFile(const std::wstring& fileName);
  virtual void SaveToFile(const std::wstring& fileName);
  virtual void LoadFromStream(TStream& stream);
  virtual void SaveToStream(TStream& stream);
  virtual void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette);
  virtual TClipboardData SaveToClipboardFormat();

  // Sets Modified and fires OnChange.
  virtual void Changed();

  bool Modified = false;
  bool PaletteModified = false;
  std::function<void()> OnChange;
};

// A GDI bitmap, which is how images pass to and from the system. Changing its size clears it.
class TBitmap : public TGraphic {
 public:
  static constexpr int kScreenDepth = 0;

  TBitmap() : TBitmap(nullptr) {}
  // A DIB section of 16, 24 or 32 bits per pixel, or a bitmap like the screen's.
  TBitmap(int width, int height, int bitCount = kScreenDepth);
  explicit TBitmap(OwnedBitmap bitmap);

  // Null when empty. The bitmap is selected into no device context until the canvas is next used.
  HBITMAP Handle();
  TCanvas& Canvas() { return canvas_; }

  // Takes a copy of any graphic; null empties the bitmap.
  void Assign(TPersistent* source) override;
  void Draw(TCanvas& canvas, const TRect& rect) override;

  bool GetEmpty() const override { return !bitmap_; }
  int GetWidth() const override { return Describe().bmWidth; }
  int GetHeight() const override { return Describe().bmHeight; }
  void SetWidth(int width) override { SetSize(width, GetHeight()); }
  void SetHeight(int height) override { SetSize(GetWidth(), height); }
  void SetSize(int width, int height) override;

  // The palette that was set, else one made from the colour table, else null.
  HPALETTE GetPalette() override;
  void SetPalette(HPALETTE palette) override;

  void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette) override;
  TClipboardData SaveToClipboardFormat() override;

 private:
  BITMAP Describe() const;
  void Select();
  void Replace(OwnedBitmap bitmap);

  int bitCount_ = kScreenDepth;
  OwnedBitmap bitmap_;
  OwnedPalette palette_;
  OwnedMemoryDC dc_;  // after the bitmap, which cannot be deleted while it is selected
  TCanvas canvas_;
};

// Makes an empty graphic of one class: TPicture::RegisterFileFormat(L"dib", ..., MakeGraphic<T>).
using TGraphicClass = std::unique_ptr<TGraphic> (*)();

template <class Graphic>
std::unique_ptr<TGraphic> MakeGraphic() {
  return std::make_unique<Graphic>();
}

// Holds a graphic of whichever registered class can read a file or a clipboard format. A load that
// fails keeps the graphic it had.
class TPicture : public TPersistent {
 public:
  // The extension has no dot, and its case does not matter. A later registration wins.
  static void RegisterFileFormat(const std::wstring& extension, std::wstring description,
                                 TGraphicClass graphicClass);
  static void RegisterClipboardFormat(UINT format, TGraphicClass graphicClass);
  static void UnregisterGraphicClass(TGraphicClass graphicClass);

  TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> graphic) { graphic_ = std::move(graphic); }

  void LoadFromFile(const std::wstring& fileName);
  void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette);

 private:
  std::unique_ptr<TGraphic> graphic_;
};

}  // namespace tidewell
