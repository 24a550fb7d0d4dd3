/*
 * Shapes characters into glyphs at their final size and style, and draws them from cached images.
 * A lookup takes the outline from the first face that has the character, scales it to pixels, fits
 * it to the grid, adds weight and slants it. The result is kept for the life of the set. A glyph
 * makes its images when it is first drawn at each fraction of a pixel, so a place must go through
 * Place before it goes to Draw.
 */
#include "platform/fontcache/glyph_set.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>

#include "core/base/rounding.h"
#include "platform/fontcache/grid_fit.h"
#include "platform/primitives/renderer/rasterizer.h"

namespace tidewell {
namespace {

// Up to this height a weight is in pixels. Beyond it the weight grows with the text, so that bold
// captions stay bold when the interface is scaled.
constexpr double kPlainWeightHeight = 12;
constexpr double kLightestWeight = -0.04;  // ems; any less and thin strokes would turn inside out
constexpr double kSteepestShear = 2;

constexpr FaceMetrics kFacelessMetrics{1, 0.25, 0.5, 0.7};

std::vector<Vec2> Box(double left, double top, double right, double bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// Stands for a character that no face has.
GlyphShape EmptyBox() {
  std::vector<Vec2> hole = Box(0.17, -0.63, 0.43, -0.07);
  // The hole runs the opposite way to the outer box, since the grid fitting tells from the
  // direction of a contour on which side its ink lies.
  std::reverse(hole.begin(), hole.end());
  return {{{Box(0.1, -0.7, 0.5, 0), hole}}, 0.6};
}

// Small letters read better a little too tall than a little too short.
double FitHeight(double height) { return std::max(1.0, std::floor(height + 0.7)); }

std::unique_ptr<Coverage> Rasterize(const FlatPath& path, const TRectD& ink, Vec2 offset) {
  auto image = std::make_unique<Coverage>();
  // The area is taken after the shift, because a fraction of a pixel can push ink into one more
  // column or row.
  image->Reset(EnclosingPixels(ink.Offset(offset.X, offset.Y)));
  Rasterizer rasterizer;
  rasterizer.Reset(image->Area());
  rasterizer.Add(path, Affine::Translation(offset));
  rasterizer.Sweep([&](int x, int y, std::span<const float> shares) {
    std::uint8_t* level = image->At(x, y);
    for (const float share : shares) *level++ = static_cast<std::uint8_t>(Round(share * 255));
  });
  return image;
}

}  // namespace

TRect EnclosingPixels(const TRectD& rect) {
  // Rounds outwards, also below zero: -0.5 to 3.2 becomes -1 to 4. Truncation alone would cut off
  // the part left of zero.
  return {Trunc(std::floor(rect.Left)), Trunc(std::floor(rect.Top)), Trunc(std::ceil(rect.Right)),
          Trunc(std::ceil(rect.Bottom))};
}

Glyph::Glyph(const Outline& outline, double advance, bool onWholePixels)
    : path_(outline.ToPath()),
      ink_(outline.Bounds()),
      advance_(advance),
      onWholePixels_(onWholePixels) {}

Vec2 Glyph::Place(Vec2 wanted) const {
  // With four steps to the pixel, 3.3 becomes 13.2, then 13, and ends at 3.25.
  const double steps = onWholePixels_ ? 1 : kPhases;
  return Vec2{NearestPixel(wanted.X * steps), NearestPixel(wanted.Y * steps)} * (1 / steps);
}

void Glyph::Draw(Coverage& coverage, Vec2 origin) const {
  // Flooring keeps the phase from 0 up to but not including 1 for negative places too: -0.25 is
  // pixel -1 with phase 0.75.
  const Vec2 pixel{std::floor(origin.X), std::floor(origin.Y)};
  const Vec2 phase = origin - pixel;
  // Rows of the array are vertical phases: a phase of 0.25 across and 0.5 down is image 2 * 4 + 1
  // = 9. Quarters are exact in binary, so truncation loses nothing.
  auto& image = images_[Trunc(phase.Y * kPhases) * kPhases + Trunc(phase.X * kPhases)];
  if (!image) image = Rasterize(path_, ink_, phase);
  coverage.Add(*image, {Trunc(pixel.X), Trunc(pixel.Y)});
}

// The weight needs scale_, which is declared before it. At height 24 a weight of 1 becomes 2
// pixels, and with an aspect of 1 no weight goes below -0.96 pixels.
GlyphSet::GlyphSet(FaceList faces, const TQuickFontParams& params)
    : faces_(std::move(faces)),
      params_(params),
      scale_{params.Height * params.Aspect, params.Height},
      weight_(std::max(params.Weight * std::max(1.0, scale_.Y / kPlainWeightHeight),
                       kLightestWeight * scale_.X)) {
  const FaceMetrics em = faces_.empty() ? kFacelessMetrics : faces_.front()->Metrics();
  scaled_ = {em.Ascent * scale_.Y, em.Descent * scale_.Y, em.XHeight * scale_.Y,
             em.CapHeight * scale_.Y};
  fitted_ = scaled_;
  if (IsHinted() && !faces_.empty() && !faces_.front()->HoldsPictures()) {
    // Pictures and unhinted text keep their fractional metrics. For letters an x-height of 6.3
    // becomes 7, while 6.2 becomes 6.
    fitted_ = {NearestPixel(scaled_.Ascent), NearestPixel(scaled_.Descent),
               FitHeight(scaled_.XHeight), FitHeight(scaled_.CapHeight)};
  }
}

const Glyph& GlyphSet::operator[](char32_t character) {
  const auto known = glyphs_.find(character);
  if (known != glyphs_.end()) return known->second;
  // Elements of an unordered_map stay where they are when it grows. The references handed out
  // depend on this, and so do the underlines, which are keyed by the address of their glyph.
  return glyphs_.emplace(character, Shape(character)).first->second;
}

double GlyphSet::Kerning(char32_t left, char32_t right) {
  if (faces_.empty() || params_.Options.Has(FontFlags::Unkerned)) return 0;
  // Both characters share one key, the left one in the upper half, so AV and VA stay apart. Pairs
  // without kerning are stored as well, which saves asking the face again.
  const auto [entry, isNew] = kerning_.try_emplace(std::uint64_t{left} << 32 | right);
  if (isNew) entry->second = faces_.front()->Kerning(left, right) * scale_.X;
  return entry->second;
}

const Glyph& GlyphSet::Underline(const Glyph& glyph) {
  // At height 48 the line is 3 pixels thick and lies from 3 to 6 pixels below the baseline; small
  // text gets at least one pixel.
  const double thickness = std::max(1.0, NearestPixel(scale_.Y / 16));
  const Outline line{{Box(0, thickness, glyph.Advance(), 2 * thickness)}};
  return underlines_.try_emplace(&glyph, line, 0, false).first->second;
}

Glyph GlyphSet::Shape(char32_t character) const {
  for (const auto& face : faces_) {
    if (auto glyph = face->Glyph(character)) return Style(std::move(*glyph), face->HoldsPictures());
  }
  // A space that no face has stays blank and a quarter of an em wide; other characters get the
  // box. Both count as pictures, so hinting sets the box on whole pixels in both directions.
  return Style(character == ' ' ? GlyphShape{.Advance = 0.25} : EmptyBox(), true);
}

// The weight comes after the hinting, so that a heavy glyph is an even rim around a light one.
Glyph GlyphSet::Style(GlyphShape glyph, bool picture) const {
  Outline& outline = glyph.Shape;
  // Scaling comes first because the fitting works in pixels, and the slant comes last because the
  // fitting finds edges that run nearly straight along the grid.
  outline.Transform(Affine::Scaling(scale_.X, scale_.Y));
  if (IsHinted()) Hint(outline, picture);
  outline.Embolden(Vec2{1, params_.WeightAspect} * (weight_ / 2));
  // An Italic of 0.5 gives a shear of about 0.17. At 1.5 it would be about 4.5, so the clamp takes
  // effect within the permitted range.
  const double shear = std::tan(params_.Italic) * std::numbers::inv_pi;
  // Y grows downwards, so the minus sign moves what is above the baseline to the right when Italic
  // is positive.
  outline.Transform({.YAxis = {-std::clamp(shear, -kSteepestShear, kSteepestShear), 1}});
  // These are the glyphs whose columns are fitted too; starting them at a quarter of a pixel would
  // blur the edges again.
  const bool onWholePixels = params_.Hinting == QFH_Internal || (picture && IsHinted());
  return {outline, glyph.Advance * scale_.X, onWholePixels};
}

void GlyphSet::Hint(Outline& outline, bool picture) const {
  // Heights are negative because they lie above the baseline. The order matters: a later zone is
  // dropped if it would fold or overstretch the curve through the earlier ones, so the baseline
  // comes first.
  const GridAnchor zones[] = {
      {0, 0}, {-scaled_.CapHeight, -fitted_.CapHeight}, {-scaled_.XHeight, -fitted_.XHeight}};
  GridFit rows{.Axis = &Vec2::Y, .Em = scale_.Y, .FitStrokes = params_.Hinting != QFH_Light};
  if (!picture) {
    rows.Zones = zones;
    rows.StrokeGain = weight_ / 2;  // bold letters need bars that can stand beside their stems
    rows.StrokeSlack = 0.25;  // or bars that are almost alike would come out one and two thick
  }
  rows.Apply(outline);
  // Other letters are fitted in height alone and keep their widths, which is why they may start
  // between pixels.
  if (picture || params_.Hinting == QFH_Internal) {
    GridFit{.Axis = &Vec2::X, .Em = scale_.X, .FitStrokes = rows.FitStrokes}.Apply(outline);
  }
}

}  // namespace tidewell
