#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "abi/color.h"
#include "abi/font_cache.h"
#include "abi/vector_renderer.h"
#include "core/base/rect.h"
#include "graphics/dib/drawing_options.h"
#include "graphics/dib/gradient_table.h"
#include "graphics/dib/pixel_routines.h"
#include "graphics/dib/shared_image.h"
#include "platform/gui/graphic.h"

namespace tidewell {

class TClipboard;
class TQuickFont;
class PixelGrid;
struct TRoundRectPathShape;

// The bitmap that everything is painted into: 1 to 32 bits per pixel, top row first.
//
// Coordinates are relative to a movable origin and drawing stays inside a clip rectangle, which is
// how a control paints at its own coordinates into its window's bitmap. No drawing operation fails:
// what lies outside the clip or the image, or needs another depth, is left undrawn.
//
// Assigning shares the pixels. The canvas and SetColorTable take a private copy before they write;
// the bitmap's own drawing operations do not, so call MakeUnique first where that matters.
//
// The implementation is split by topic; each heading below names its file.
class TDIB : public TGraphic {
 public:
  static constexpr int kBaseDPI = 96;
  static constexpr int kNewImageDepth = 8;  // of the image that an empty bitmap grows into

  // Life and sharing (dib.cpp)

  // Each constructor runs the operation of the same arguments below.
  TDIB();
  TDIB(int width, int height, int bitCount, Storage storage);
  TDIB(const TDIB& source, bool copyPixels);
  TDIB(void* buffer, int width, int height, int stride, int bitCount);
  ~TDIB() override;

  // The ways to make a bitmap, which also make this one anew. A derived class may replace the first
  // two; its constructors then run its own. Sizes below 1 become 1; the format is 8,8,8 and the
  // colour table black.
  virtual void CreateSized(int width, int height, int bitCount, Storage storage);
  // Of the source's size, depth and kind of storage, and with its colours and 16-bit format. An
  // empty source gives 1 x 1 pixel of 8 bits.
  virtual void CreateCopy(const TDIB& source, bool copyPixels);
  // Wraps pixels that the caller keeps alive. For bottom-up rows, pass the address of the last row
  // and a negative stride. Such a bitmap has no device context.
  void CreateOnBuffer(void* buffer, int width, int height, int stride, int bitCount);

  void Clear();
  void Assign(TPersistent* source) override;
  void AssignTo(TPersistent& destination) override;
  // Copies the image's top-left corner, unscaled and regardless of the origin.
  void Draw(TCanvas& canvas, const TRect& rect) override;

  const TDIBSharedImage::Ptr& Image() const { return image_; }
  // These and whatever else brings a new image reset the clip.
  void SetImage(TDIBSharedImage::Ptr image);
  // Leaves private, uncompressed pixels: a section if asked for, else of the kind they were.
  void MakeUnique(Storage storage);
  void MakeDIBSection();
  void MakeMemoryOnly();
  // Follows the image after its pixels were reallocated.
  void RefreshFromImage();

  // Makes the image a section. The device context knows nothing of the origin or the clip.
  TCanvas& GetCanvas();
  HDC GetDC() const { return image_->DC(); }

  bool GetEmpty() const override { return GetImageSize() == 0; }
  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  TRect GetBounds() const { return {0, 0, width_, height_}; }
  int BitCount() const { return bitCount_; }
  int BytesPerPixel() const { return bitCount_ / 8; }
  std::ptrdiff_t Stride() const { return stride_; }
  int GetImageSize() const { return image_->ImageSize(); }
  int DPI() const { return dpi_; }

  int GetColorCount() const { return image_->ColorCount(); }
  const TColorTable& ColorTable() const { return image_->Layout().Colors; }
  void SetColorTable(TColorTable colors);
  HPALETTE GetPalette() override { return image_->GetPaletteHandle(); }
  void SetPalette(HPALETTE palette) override;  // takes the handle over

  // These two wait for GDI to finish drawing; the two after them are for inner loops.
  std::uint8_t* GetBits() const { return GetScanLine(0); }
  std::uint8_t* GetScanLine(int y) const;
  std::uint8_t* GetRow(int y) const { return bits_ + y * stride_; }
  std::uint8_t* GetPixelAddr(int x, int y) const { return GetRow(y) + x * BytesPerPixel(); }

  // Size and depth (dib_depth.cpp)

  // Keeps the colour table and the kind of storage, but not the contents. A size below 1 clears.
  void Recreate(int width, int height, int bitCount);
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  void SetBitCount(int bitCount);
  void ConvertBitCount(int bitCount);  // a 32-bit result is opaque

  // Clip and origin (dib_clip.cpp; see also dib_scopes.h)

  const TRect& GetClipRect() const { return clip_; }
  void SetClip(const TRect& rect, RendererSync sync = RendererSync::Yes);
  // Moves the left edge alone and leaves the renderer as it is. The scratch pool marks a free
  // bitmap so at every lending, where building a whole new clip doubled what a lending costs.
  void SetClipLeft(int left) { clip_.Left = left; }
  // Both answer whether anything is left.
  bool SetClipIntersection(const TRect& a, const TRect& b, RendererSync sync = RendererSync::Yes);
  bool IntersectClip(const TRect& rect, RendererSync sync = RendererSync::Yes);
  void ResetClip();
  bool IsClipEmpty() const { return RectIsEmpty(clip_); }
  bool ClipOverlaps(const TRect& rect) const { return RectsIntersect(rect, clip_); }
  bool RectCoversClip(const TRect& rect) const;

  // The whole image, as seen from the origin.
  TRect ImageRect() const { return GetBounds().Offset(-origin_.X, -origin_.Y); }
  // Where there are pixels to address: the whole image, or nothing while it is compressed.
  TRect PixelBounds() const { return image_->Compressed() ? TRect{} : ImageRect(); }
  // Where drawing may go: the clip within the image. A caller's clip beyond the image would
  // otherwise have drawing read or write outside the pixels.
  TRect DrawableRect() const { return Intersection(clip_, PixelBounds()); }
  // Cuts `rect` down to the drawable rectangle; false when nothing is left.
  bool IntersectWithClip(TRect& rect) const;

  TPoint Origin() const { return origin_; }
  // The clip keeps covering the same pixels.
  void OffsetOrigin(int dx, int dy, RendererSync sync = RendererSync::Yes);

  // Anchors the 4 × 4 cells of dithers and patterns.
  void SetDitherOrigin(int x, int y) { dither_ = {x & 0xFF, y & 0xFF}; }
  void ResetDitherOrigin() { dither_ = {}; }

  // Single pixels of 24- and 32-bit bitmaps. Only the last of these clips.

  TDIBPixelMode PixelMode() const { return pixelMode_; }
  const PixelRoutines& SetPixelMode(TDIBPixelMode mode);
  TPixelColor GetPixel(int x, int y) const { return routines_.Get(GetPixelAddr(x, y)); }
  void SetPixel(int x, int y, TPixelColor color) { routines_.Set(GetPixelAddr(x, y), color); }
  void BlendPixel(int x, int y, TPixelColor color, int alpha) {
    routines_.Blend(GetPixelAddr(x, y), color, alpha);
  }
  void PlotPixelClipped(int x, int y, TPixelColor color);

  // Blits (dib_blits.cpp): `source` of this bitmap goes to (x, y) of the destination

  // Cuts a blit down to what this bitmap has and `dest` may take; false when nothing is left.
  bool ClipBlit(const TDIB& dest, int& x, int& y, TRect& source) const;
  // Converts between depths: from 24 to 32 bits the copied pixels become opaque, and a palette or
  // 16-bit source goes through the system, past the clip of a section, with the system's alpha.
  void CopyRectTo(TDIB& dest, int x, int y, TRect source) const;
  void CopyBoundsTo(TDIB& dest, int x, int y, const TBounds& source) const;
  void CopyBytesTo(TDIB& dest, int x, int y, TRect source, int copyFlags) const;
  // Ignores the clip. (x, y) is the corner of the border, which is zeros or repeats the edge.
  void CopyWithBorderTo(TDIB& dest, int x, int y, const TRect& source, const Margins& border,
                        bool replicate) const;
  // Mixes with one alpha of 0..255 for all pixels.
  void BlendRectTo(TDIB& dest, int x, int y, TRect source, int alpha);
  // Premultiplied source-over between 32-bit bitmaps. A negative opacity instead mixes the two by
  // that many 256ths, whatever the source's alpha.
  void DrawAlphaTo(TDIB& dest, int x, int y, TRect source, int opacity) const;
  // Composes this bitmap at `alpha` with `second` at `secondAlpha`, both 0..255.
  void AlphaComposeTo(const TDIB& second, int secondX, int secondY, TDIB& dest, int x, int y,
                      TRect source, Composition operation, int alpha, int secondAlpha) const;

  void CopyRectToDC(HDC dc, int x, int y, TRect source) const;
  // A negative alpha leaves the pixels' own alpha out of it.
  void AlphaBlendToDC(HDC dc, int x, int y, TRect source, int alpha);

  // Margins (dib_margins.cpp)

  // A negative margin crops.
  void AddMargins(Margins margins, MarginFill fill, TPixelColor color = {});
  void FillMargins(const Margins& margins, MarginFill fill, TPixelColor color = {});

  // Trimming (dib_trim.cpp)

  bool IsRowEmpty(int y) const;
  bool IsColumnEmpty(int x) const;
  // Crops a 32-bit image to its pixels that are not 0.
  void TrimEmptyBorders();

  // Resampling (dib_resample.cpp)

  // Ignores the clip. Both bitmaps have the same depth: 8, 24 or 32.
  void ResizeTo(TDIB& dest, const TRect& source, const TRect& target, ResizeMapping mapping,
                Flags<ResizeFlag> flags) const;
  void Rescale(double xFactor, double yFactor, Flags<RescaleFlag> flags = {});
  void RescaleUniform(double factor, Flags<RescaleFlag> flags = {});
  void SetDPI(int dpi, Flags<RescaleFlag> flags = {});

  // Fills in the pixel mode (dib_fills.cpp), for 24 and 32 bits

  void FillRectAlpha(TRect rect, TPixelColor color, int alpha = kFullAlpha);
  // Edges that cut through pixels cover them in part.
  void FillRectF(const TRectF& rect, TPixelColor color, int alpha, CoverageCurve curve);
  void FrameRect(const TRect& rect, TPixelColor color, int alpha, int thickness);
  void FrameRect3D(const TRect& rect, TPixelColor light, TPixelColor dark, int alpha);
  void FillFramedRect(const TRect& rect, TPixelColor frame, TPixelColor fill, int alpha,
                      int thickness);

  // The same for 32 bits only (dib_patterns.cpp)

  // Vertical, and dithered against banding.
  void FillGradientRect(TRect rect, TPixelColor top, TPixelColor bottom, int alpha,
                        Flags<GradientFlag> flags = {});
  void FillPatternRect(TRect rect, TPixelColor first, TPixelColor second, TPixelColor third,
                       FillPattern pattern);

  // Whole areas (dib_filters.cpp). The last three ignore the clip.

  void SetAlphaOpaque(TRect rect);
  void MultiplyOpacity(TRect rect, float factor);
  void PremultiplyAlpha(TRect rect);
  void UnpremultiplyAlpha(TRect rect);
  // Changes only the pixels around which the whole mask fits into `rect`.
  void BoxBlur(TRect rect, TPoint maskSize, TPoint anchor);

  // Text on 32-bit bitmaps (dib_text.cpp)

  // With a write-back flag these answer the laid-out rectangle, otherwise `rect`.
  TRectD DrawTextF(const TQuickFont& font, const std::wstring& text, const TRectD& rect,
                   TTextFlags flags, TPixelColor color, int opacity = kFullAlpha);
  TRect DrawText(const TQuickFont& font, const std::wstring& text, const TRect& rect,
                 TTextFlags flags, TPixelColor color, int opacity = kFullAlpha);

  // Anti-aliased shapes in the pixel mode (dib_shapes.cpp). A pixel is sampled at its whole
  // coordinates, and an opacity of 1 is full strength. An edge fades over the pixel inside its
  // radius or half width, so a shape looks half a pixel smaller than these say.

  // Has round caps. A sharpness below 1 also limits the opacity.
  void DrawLineAA(float x1, float y1, float x2, float y2, float halfWidth, TPixelColor color,
                  LineTrims trims = {}, float sharpness = 1);
  // An inner radius of 1 or less gives a disc.
  void DrawRingAA(float centerX, float centerY, float innerRadius, float outerRadius,
                  TPixelColor color, float opacity = 1);
  // The same shape, computed only along its edges.
  void DrawLargeRingAA(float centerX, float centerY, float innerRadius, float outerRadius,
                       TPixelColor color, float opacity = 1);
  void DrawSegmentedRingAA(float centerX, float centerY, float innerRadius, float outerRadius,
                           TPixelColor color, float opacity, const RingSegments& segments);
  // These two fade outward: evenly with a falloff of 0, and ever sooner as it grows. An aspect is
  // the vertical radius over the horizontal one.
  void DrawSoftDiscAA(float centerX, float centerY, float innerRadius, float outerRadius,
                      TPixelColor color, float opacity, float falloff);
  void DrawSoftSpot(float centerX, float centerY, float radius, float aspect, TPixelColor color,
                    float opacity, float falloff);
  // Grows from nothing at the inner radius, evenly or (`steep`) with the fourth power.
  void DrawRadialShade(float centerX, float centerY, float innerRadius, float outerRadius,
                       TPixelColor color, float opacity, bool steep);
  // Multiplies 32-bit pixels by the colour's alpha / 256 on the ellipse, and by `opacity` more at
  // its centre. Ignores the clip. Several threads may run it at once on separate strips.
  void FillEllipseHighlight(TRect rect, float centerX, float centerY, float radius, float aspect,
                            TPixelColor color, float opacity);

  // Round rectangles (dib_round_rects.cpp). The radius is at most half the shorter side.

  void FillRoundRect(const TRect& rect, int radius, TPixelColor color, int alpha,
                     Flags<RoundCorner> corners = kAllCorners);
  // Each round corner is of one colour, which suits small radii and gentle gradients. The centre,
  // where the full-height column and the full-width band cross, is filled twice.
  void FillRoundRectGradient(const TRect& rect, int radius, TPixelColor top, TPixelColor bottom,
                             int alpha, Flags<RoundCorner> corners = kAllCorners);
  void FrameRoundRect(const TRect& rect, int radius, int thickness, TPixelColor color, int alpha,
                      Flags<RoundCorner> corners = kAllCorners);

  // The vector renderer (dib_renderer.cpp)

  // Made on first use; from then on it follows the pixels, the clip and the origin. Painters need
  // test nothing: without the library they get a stand-in that draws nothing, and on a bitmap of
  // less than 32 bits the real one draws nothing either.
  TVectorRenderer& GetRenderer();
  void AttachRenderer();
  void FreeRenderer();

  // The first two add to the transform, about (x, y) and then moving by (dx, dy); the third leaves
  // nothing of it but the origin.
  void ScaleRendererAround(float x, float y, float xFactor, float yFactor, float dx = 0,
                           float dy = 0);
  void RotateRendererAround(float x, float y, float angle, float dx = 0, float dy = 0);
  void SyncRendererOrigin();

  // These fill a paint's gradient table; the renderer's own operations lay the gradient out.
  void SetRendererGradient(PaintSlot slot, TRendererColor from, TRendererColor to, float curve = 0,
                           Flags<RampFlags> flags = {});
  // Reaches `middle` at the entry `split`.
  void SetRendererGradient3(PaintSlot slot, TRendererColor from, TRendererColor middle,
                            TRendererColor to, int split, float firstCurve = 0,
                            float secondCurve = 0, Flags<RampFlags> flags = {});
  // One colour, lightened by `from` levels at the start and by `to` at the end.
  void SetRendererGradientAlpha(PaintSlot slot, TRendererColor color, float from, float to,
                                float curve = 0, Flags<RampFlags> flags = {});
  // The same with an exponential curve, flat up to the entry `start`.
  void SetRendererGradientShifted(PaintSlot slot, TRendererColor color, float from, float to,
                                  int start, float curve);

  // A disc in the fill paint, inside a rim in the line paint that reaches `width` further out.
  void DrawRendererRing(double centerX, double centerY, double radius, double width);
  // Replaces the renderer's path.
  void AddRoundRectPath(const TRoundRectPathShape& shape);

  // Files, streams and the clipboard (dib_files.cpp). A load that fails keeps the old image.

  void LoadFromFile(const std::wstring& fileName) override;
  void SaveToFile(const std::wstring& fileName) override;
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) override;
  void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette) override;
  TClipboardData SaveToClipboardFormat() override;

  // BMP data without the file header.
  virtual void ReadDIBData(TStream& stream);
  virtual void WriteDIBData(TStream& stream);

  // Stored in a form: the base's properties, then "DIB", the pixels as a BMP file, which is read
  // with LoadFromStream and never written.
  void DefineProperties(TFiler& filer) override { DefineDIBProperty(filer); }
  void DefineDIBProperty(TFiler& filer);

  void LoadPNGFromFile(const std::wstring& fileName);
  void LoadPNGFromStream(TStream& stream);
  void SavePNGToFile(const std::wstring& fileName, bool compress = true);
  void SavePNGToStream(TStream& stream, bool compress = true);
  void LoadTGAFromFile(const std::wstring& fileName);

  TDIBPixelFormat PixelFormat = kFormat888;  // of the next 16-bit image that Recreate makes
  bool Premultiplied = true;
  int TrimLeft = 0;  // the columns and rows that TrimEmptyBorders has removed so far
  int TrimTop = 0;

 protected:
  struct FrameLayout {
    int Count;
    int Width;
  };

  // The frames that Rescale resamples one by one, and their new width. A plain bitmap is one frame.
  virtual FrameLayout RescaleFrames(double xFactor);

 private:
  // AlphaBlendToDC onto the device context of `dest`, which has one, at an already clipped place.
  void BlendOnDC(TDIB& dest, int x, int y, const TRect& source, int alpha);

  void AssignGraphic(TGraphic* graphic);
  void AssignBitmap(TBitmap& bitmap);
  void AssignClipboard(TClipboard& clipboard);
  void AssignByDrawing(TGraphic& graphic, const ImageLayout& layout);
  // What Recreate would make.
  ImageLayout LayoutFor(int width, int height, int bitCount) const;
  bool HasLayout(const ImageLayout& layout) const;
  // The image itself, or an expanded copy when it is compressed.
  TDIBSharedImage::Ptr PlainImage() const;
  PixelGrid Grid() const;
  void CopyConvertedTo(TDIB& dest, int x, int y, const TRect& source) const;
  void UpdateFromImage();
  void UpdateBitsPointer();
  // These two do nothing without a renderer.
  void BindRendererBuffer();
  void SyncRendererClip();
  // The pixel at (0, 0) of the image or the outside buffer, whatever the origin.
  std::uint8_t* FirstPixel() const { return buffer_ ? buffer_ : image_->Bits(); }

  TDIBSharedImage::Ptr image_ = EmptyDIBImage();
  std::uint8_t* buffer_ = nullptr;  // outside pixels, in place of the image's
  std::uint8_t* bits_ = nullptr;    // the pixel at the origin
  std::ptrdiff_t stride_ = 0;
  int width_ = 0;
  int height_ = 0;
  int bitCount_ = 0;
  int dpi_ = kBaseDPI;
  TPoint origin_;
  TPoint dither_;
  TRect clip_;
  TDIBPixelMode pixelMode_ = TDIBPixelMode::Normal;
  PixelRoutines routines_ = SelectPixelRoutines(0, pixelMode_);
  std::unique_ptr<TCanvas> canvas_;
  TVectorRenderer* renderer_ = nullptr;
};

}  // namespace tidewell
