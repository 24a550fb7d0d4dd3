/*
 * Describes a font by file, parameters and colour, and fetches the matching object from the font
 * library only when text is measured or drawn. Setters that affect the glyphs go through SetParam,
 * which marks the object stale and notifies OnChange; the next CacheFont call then replaces it.
 * Colour only notifies, and spacings are passed along with each request. Names are resolved as a
 * preset first, then as an installed family, then as a file.
 */
#include "graphics/fonts/quick_font.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/rounding.h"
#include "graphics/fonts/font_files.h"
#include "graphics/fonts/font_library.h"
#include "graphics/fonts/font_presets.h"
#include "platform/gui/font.h"

namespace tidewell {
namespace {

constexpr float kMinHeight = 1;
constexpr float kMaxHeight = 1000;
// At 96 pixels and 72 points to the inch, 12 points are 16 pixels.
constexpr double kPixelsPerPoint = 4.0 / 3;

// The flags that only make sense within a rectangle, and 0x400, which no caller sets.
constexpr TTextFlags kPlacement =
    TTextFlags{TextFlags::HorizontalMask, TextFlags::VerticalMask, TextFlags::EllipsisMask,
               TextFlags::WordWrap, TextFlags::FillWidth}
        .With(TTextFlags::FromBits(0x400));
// Stops the build if a change to a flag's value shifts the mask.
static_assert(kPlacement.Bits() == 0x2DFB);

// The preset that stands for one of the usual interface fonts, or nil.
const wchar_t* PresetFor(std::wstring_view family, float height, bool bold) {
  // The order of the tests counts: Tahoma 9 in bold has to be caught before the wider test for
  // heights up to 10. MS Sans Serif matches at every height.
  const bool tahoma = family == L"Tahoma";
  if (tahoma && height == 9 && bold) return L"P_SmallBold";
  if (tahoma && height <= 10) return L"P_Small";
  if ((tahoma && height <= 12) || family == L"MS Sans Serif") return L"P_Normal";
  if (family == L"Arial" && height <= 12 && bold) return L"P_NormalBold";
  return nullptr;
}

TRectD MeasureOpenEnded(const TQuickFont& font, const std::wstring& text, TTextFlags flags) {
  // The rectangle is both input and output: it goes in wide open, so that no edge affects the
  // text, and comes back as the measured box.
  TFontRenderRequest request{.Rect = {0, 0, kOpenTextEdge, kOpenTextEdge},
                             .Text = text.c_str(),
                             .Layout = OpenEndedMeasureFlags(flags)};
  font.Render(request);
  return request.Rect;
}

}  // namespace

TTextFlags OpenEndedMeasureFlags(TTextFlags flags) {
  // Without a flag that asks for a box, the rectangle would come back as it went in, and the text
  // would seem as large as the open area. A box that the caller chose is kept.
  if (!flags.HasAny(kTextWriteBack)) flags.Set(TextFlags::ReturnLayout);
  return flags.Without(kPlacement).With(TextFlags::MeasureOnly);
}

void TQuickFont::Releaser::operator()(TCacheFont* font) const { ReleaseCacheFont(font); }

TQuickFont::TQuickFont() { SetDefaults(); }

std::unique_ptr<TQuickFont> TQuickFont::CreateOwned() {
  auto font = std::make_unique<TQuickFont>();
  // The empty name is the mark by which SyncWithPlatformFont knows that the font has yet to be
  // filled.
  font->name_.clear();
  return font;
}

template <class Value>
void TQuickFont::SetParam(Value& param, Value value) {
  // An equal value neither costs a new font object nor wakes the listener.
  if (param == value) return;
  param = std::move(value);
  Changed();
}

void TQuickFont::SetDefaults() {
  constexpr TQuickFontParams kDefaults;
  name_ = L"arial";
  // In a new font the path is still empty, so this always counts as a change and marks the font
  // stale for its first use.
  SetParam(filePath_, InFirstFontFolder(L"arial.ttf"));
  SetHeight(kDefaults.Height);
  SetAspect(kDefaults.Aspect);
  SetWeight(kDefaults.Weight);
  SetWeightAspect(kDefaults.WeightAspect);
  SetItalic(kDefaults.Italic);
  SetSharpness(kDefaults.Sharpness);
  SetFilter(kDefaults.Filter);
  SetHinting(kDefaults.Hinting);
  SetXSpacing(kDefaults.XSpacing);
  SetYSpacing(kDefaults.YSpacing);
  SetMaxXSpacing(kDefaults.MaxXSpacing);
  SetColor(kNoFontColor);
}

void TQuickFont::AssignStyle(const TQuickFont& source) {
  name_ = source.name_;
  filePath_ = source.filePath_;
  params_ = source.params_;
  Changed();
}

void TQuickFont::AssignFont(const TQuickFont& source) {
  // Set without a notice of its own; AssignStyle sends a single one when everything is in place.
  color_ = source.color_;
  AssignStyle(source);
}

void TQuickFont::AssignPlatformFont(const TFont& font) {
  SetDefaults();
  // The name comes before the parameters, since a preset of that name would overwrite them.
  SetName(font.Name);
  // Windows gives character heights as negative numbers; SetHeight takes the magnitude, so -11 is
  // compared as 11 below.
  SetHeight(static_cast<float>(font.Height));

  const bool bold = font.Style.Has(fsBold);
  if (bold) {
    SetWeight(1.f / 3);
  } else {
    SetAspect(0.96f);
  }
  if (font.Style.Has(fsItalic)) SetItalic(0.5f);

  if (const wchar_t* preset = PresetFor(font.Name, Height(), bold)) {
    // The preset's parameters replace those set above, and only the colour is still taken from the
    // platform font.
    SetName(preset);
  } else {
    if (font.Name == L"Segoe UI") SetName(L"segoeui");
    // Onto the heights that the presets use.
    if (Height() == 10) SetHeight(9);
    if (Height() == 12) SetHeight(13);
  }
  SetColor(font.Color);
}

void TQuickFont::SyncWithPlatformFont(const TFont* font) {
  if (!font) return;
  if (name_.empty()) {
    AssignPlatformFont(*font);
  } else if (color_ == kNoFontColor) {
    // Fills a gap only: a font that has a colour keeps it at later calls.
    SetColor(font->Color);
  }
}

void TQuickFont::SetName(std::wstring_view name) {
  // The preset's own spelling of the name is copied too, so "p_normal" becomes "P_Normal". The
  // colour stays.
  if (const TQuickFont* preset = FindFontPreset(name)) return AssignStyle(*preset);
  // Asks for the plain style, since weight and slant are set by parameters. Those are left as they
  // are for a name that is not a preset.
  const TFontRecord* installed = FindInstalledFont(name, {});
  // The file comes first: a listener of the change still reads the name that was before.
  SetFile(installed ? std::wstring_view(installed->FileName) : name);
  name_ = name;
}

bool TQuickFont::IsParamsStored() const { return !FindFontPreset(name_); }

void TQuickFont::SetFile(std::wstring_view fileName) {
  SetParam(filePath_, ResolveFontFile(fileName));
}

void TQuickFont::SetHeight(float height) {
  // -11 gives 11, 0 gives 1 and 5000 gives 1000.
  SetParam(params_.Height, std::clamp(std::abs(height), kMinHeight, kMaxHeight));
}

float TQuickFont::Size() const { return static_cast<float>(Height() / kPixelsPerPoint); }
void TQuickFont::SetSize(float points) { SetHeight(static_cast<float>(points * kPixelsPerPoint)); }
void TQuickFont::SetAspect(float aspect) { SetParam(params_.Aspect, aspect); }
void TQuickFont::SetWeight(float weight) { SetParam(params_.Weight, weight); }
void TQuickFont::SetWeightAspect(float aspect) {
  SetParam(params_.WeightAspect, std::max(0.f, aspect));
}
void TQuickFont::SetItalic(float angle) { SetParam(params_.Italic, angle); }
void TQuickFont::SetSharpness(float sharpness) { SetParam(params_.Sharpness, sharpness); }
void TQuickFont::SetFilter(TQFFilter filter) { SetParam(params_.Filter, filter); }
void TQuickFont::SetHinting(TQFHinting hinting) { SetParam(params_.Hinting, hinting); }
void TQuickFont::SetOptions(Flags<FontFlags> options) { SetParam(params_.Options, options); }

void TQuickFont::SetColor(TColor color) {
  // The colour is not among the parameters that the library gets, so the font object stays valid
  // and only the listener is told.
  if (color_ == color) return;
  color_ = color;
  DoChange();
}

void TQuickFont::Changed() {
  // Marked before the notice, so that a listener which measures text at once gets the new font.
  stale_ = true;
  DoChange();
}

void TQuickFont::DoChange() {
  if (OnChange) OnChange(*this);
}

void TQuickFont::AcquireCacheFont() const {
  // Lets go of the old object before asking for the new one.
  cacheFont_.reset();
  cacheFont_.reset(FontCache_AcquireFont(filePath_, params_));
  // Cleared even when the answer was null, so a failed fetch is not repeated at every use but only
  // after the next change.
  stale_ = false;
}

TCacheFont* TQuickFont::CacheFont() const {
  if (stale_) AcquireCacheFont();
  return cacheFont_.get();
}

TFontMetricsRecord TQuickFont::Metrics() const {
  TFontMetricsRecord metrics;
  if (TCacheFont* font = CacheFont()) font->GetMetrics(&metrics);
  return metrics;
}

float TQuickFont::GetBodyHeight() const { return Metrics().BodyHeight; }

int TQuickFont::GetLineHeight(float factor) const {
  constexpr double kBodiesPerLine = 2.5;
  const float body = GetBodyHeight();
  const int gap = Round(body * kBodiesPerLine * factor) - Round(body);
  // Setting the lowest bit makes the gap odd. A body of 8 with factor 1 gives 20 - 8 = 12, raised
  // to 13, and a row of 21; a body of 6 gives 15 - 6 = 9, which stays, and a row of 15.
  return Round(body) + (gap | 1);
}

float TQuickFont::GetItalicShift() const {
  if (Italic() == 0) return 0;
  // The slant is in radians. With capitals 10 high and a slant of 0.5 this is 10 × 0.546 / 2π,
  // negated: about -0.87, a move to the left.
  return static_cast<float>(Metrics().CapHeight * std::tan(Italic()) * -std::numbers::inv_pi / 2);
}

void TQuickFont::Render(TFontRenderRequest& request) const {
  // Copied at every call, which is why the spacing setters need not mark the font stale.
  request.XSpacing = XSpacing();
  request.YSpacing = YSpacing();
  request.MaxXSpacing = MaxXSpacing();
  if (TCacheFont* font = CacheFont()) {
    font->Render(&request);
  } else if (request.Layout.HasAny(kTextWriteBack)) {
    // Without a font object the box shrinks to its top left corner, so that text measures as empty
    // instead of as the whole rectangle.
    request.Rect.Right = request.Rect.Left;
    request.Rect.Bottom = request.Rect.Top;
  }
}

TRectD TQuickFont::MeasureTextRect(const std::wstring& text, const TRectD& rect,
                                   TTextFlags flags) const {
  // Placement flags stay, unlike in the open-ended measurements, because here there is a real
  // rectangle to place the text in.
  if (!flags.HasAny(kTextWriteBack)) flags.Set(TextFlags::ReturnLayout);
  TFontRenderRequest request{
      .Rect = rect, .Text = text.c_str(), .Layout = flags | TextFlags::MeasureOnly};
  Render(request);
  return request.Rect;
}

TextExtent TQuickFont::MeasureTextExtent(const std::wstring& text, TTextFlags flags,
                                         bool rightEdge) const {
  const TRectD box = MeasureOpenEnded(*this, text, flags);
  // For a box from 2 to 50 the width is 48, or 50 with rightEdge.
  return {rightEdge ? box.Right : box.Width(), box.Height()};
}

TextSize TQuickFont::MeasureText(const std::wstring& text, TTextFlags flags) const {
  const TRectD box = MeasureOpenEnded(*this, text, flags);
  // The width is rounded up so that the last pixel column is not cut off, 50.2 to 51; the height
  // goes to the nearest whole number.
  return {Round(box.Right + kAlmostHalfDouble), Round(box.Bottom)};
}

}  // namespace tidewell
