#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "abi/color.h"
#include "abi/font_cache.h"

namespace tidewell {

struct TFont;

// As a font's colour: none of its own, so its control's is taken.
inline constexpr TColor kNoFontColor{0xFFFFFFFF};

struct TextExtent {
  double Width = 0;
  double Height = 0;
};

struct TextSize {
  int Width = 0;
  int Height = 0;
};

// The layout flags of a measurement from the origin: a box to return, nothing to draw, and none of
// the placements, which would need a rectangle.
TTextFlags OpenEndedMeasureFlags(TTextFlags flags);

// The description of a font: a file, the parameters to render it with, and a colour. The glyphs
// come from a font object of the font library, fetched on first use after each change. Without the
// library, text measures and draws as nothing. GUI thread only.
class TQuickFont {
 public:
  TQuickFont();
  TQuickFont(const TQuickFont&) = delete;
  TQuickFont& operator=(const TQuickFont&) = delete;

  // A font with an empty name, which SyncWithPlatformFont fills from its control's platform font.
  static std::unique_ptr<TQuickFont> CreateOwned();

  // Everything but YOffset and the font flags: 16-pixel Arial with no colour.
  void SetDefaults();
  // Copies all but the colour and OnChange.
  void AssignStyle(const TQuickFont& source);
  // Copies the colour too.
  void AssignFont(const TQuickFont& source);
  // Imitates a font of the class library, by a preset where it is a usual interface font.
  void AssignPlatformFont(const TFont& font);
  // Takes from `font` what this one lacks: all of it without a name, else a missing colour.
  void SyncWithPlatformFont(const TFont* font);

  // A preset ("P_Normal"), an installed family or a file. A preset brings its parameters with it,
  // so set the name first.
  const std::wstring& Name() const { return name_; }
  void SetName(std::wstring_view name);
  bool IsParamsStored() const;  // false for a preset

  // SetFile looks for the file in the font folders, and leaves the name alone.
  const std::wstring& FilePath() const { return filePath_; }
  void SetFile(std::wstring_view fileName);

  // TQuickFontParams gives the meaning of these.
  float Height() const { return params_.Height; }
  void SetHeight(float height);  // its magnitude, within 1..1000
  float Size() const;            // the height in points
  void SetSize(float points);
  float Aspect() const { return params_.Aspect; }
  void SetAspect(float aspect);
  float Weight() const { return params_.Weight; }
  void SetWeight(float weight);
  float WeightAspect() const { return params_.WeightAspect; }
  void SetWeightAspect(float aspect);
  float Italic() const { return params_.Italic; }
  void SetItalic(float angle);
  float Sharpness() const { return params_.Sharpness; }
  void SetSharpness(float sharpness);
  TQFFilter Filter() const { return params_.Filter; }
  void SetFilter(TQFFilter filter);
  TQFHinting Hinting() const { return params_.Hinting; }
  void SetHinting(TQFHinting hinting);
  Flags<FontFlags> Options() const { return params_.Options; }
  void SetOptions(Flags<FontFlags> options);

  // Read at each use, so setting them notifies nobody.
  double XSpacing() const { return params_.XSpacing; }
  void SetXSpacing(double pixels) { params_.XSpacing = pixels; }
  double YSpacing() const { return params_.YSpacing; }
  void SetYSpacing(double factor) { params_.YSpacing = factor; }
  double MaxXSpacing() const { return params_.MaxXSpacing; }
  void SetMaxXSpacing(double pixels) { params_.MaxXSpacing = pixels; }
  double YOffset() const { return params_.YOffset; }
  void SetYOffset(double pixels) { params_.YOffset = pixels; }

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TPixelColor GetColorARGB() const { return SolidPixel(color_); }

  // The x-height, in pixels.
  float GetBodyHeight() const;
  // The height of a row: about 2.5 × factor bodies, with an odd gap around the body.
  int GetLineHeight(float factor) const;
  // How far to move slanted text so that it looks centred.
  float GetItalicShift() const;

  // The text on unbroken lines from (0, 0), whatever placement `flags` asks for. With `rightEdge`
  // the width counts from 0 instead of from the text's left edge.
  TextExtent MeasureTextExtent(const std::wstring& text, TTextFlags flags = {},
                               bool rightEdge = false) const;
  TextSize MeasureText(const std::wstring& text, TTextFlags flags = {}) const;
  // Where the text lies when laid out in `rect`; `flags` says which box to return.
  TRectD MeasureTextRect(const std::wstring& text, const TRectD& rect, TTextFlags flags) const;

  // Fills in the request's three spacings and has it drawn or measured. YOffset is the caller's.
  void Render(TFontRenderRequest& request) const;

  // Marks the font object stale, to be fetched anew at the next use, then notifies.
  void Changed();

  std::function<void(TQuickFont&)> OnChange;

 private:
  friend void StoreAsPreset(std::wstring_view name, std::unique_ptr<TQuickFont> font);

  struct Releaser {
    void operator()(TCacheFont* font) const;
  };

  template <class Value>
  void SetParam(Value& param, Value value);
  void DoChange();
  // Releases the font object and asks the library for a new one, whatever it answers.
  void AcquireCacheFont() const;
  // The font object, fetched anew first when it is stale.
  TCacheFont* CacheFont() const;
  TFontMetricsRecord Metrics() const;

  mutable std::unique_ptr<TCacheFont, Releaser> cacheFont_;
  // Set by every change that the font object must follow, cleared by fetching one.
  mutable bool stale_ = false;
  std::wstring name_;
  std::wstring filePath_;
  TQuickFontParams params_;
  TColor color_ = kNoFontColor;
};

}  // namespace tidewell
