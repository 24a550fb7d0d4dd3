/*
 * Translates between named border styles and flag sets through one table indexed by the style, so
 * that both directions share the same data. The width in lines is read from the flags alone and
 * needs no name.
 */
#include "graphics/frames/frame_styles.h"

#include <algorithm>

namespace tidewell {
namespace {

// The rows must stay in the order of the enumerators, since a row's index is its style.
constexpr std::array<TQuickBorderStyleEx, bsOpaqueDoubleAlt + 1> kBorderFlags{{
    {},                                // bsNone
    {},                                // bsUnknown
    {bsxOldRaised},                    // bsRaised
    {bsxSingle, bsxOldRounded},        // bsRounded
    {bsxSingle, bsxBlackFill},         // bsBlack
    {bsxSingle},                       // bsSingle
    {bsxSingle, bsxOldFlat},           // bsFlatSingle
    {bsxSingle, bsxOpaque},            // bsOpaqueSingle
    {bsxSingle, bsxMiter},             // bsMiterSingle
    {bsxSingle, bsxOpaque, bsxMiter},  // bsOpaqueMiterSingle
    {bsxSingle, bsxColor},             // bsColorSingle
    {bsxSingle, bsxColor, bsxMiter},   // bsColorMiterSingle
    {bsxSingle, bsxRoom},              // bsRoomSingle
    {bsxDouble},                       // bsDouble
    {bsxDouble, bsxOldFlat},           // bsFlatDouble
    {bsxDouble, bsxOpaque},            // bsOpaqueDouble
    {bsxDouble, bsxMiter},             // bsMiterDouble
    {bsxDouble, bsxColor},             // bsColorDouble
    {bsxDoubleOutline, bsxOpaque},     // bsOutlineDouble
    {bsxDoubleAlt, bsxOpaque},         // bsOpaqueDoubleAlt
}};

}  // namespace

TQuickBorderStyleEx BorderStyleToEx(TQuickBorderStyle style) { return kBorderFlags[style]; }

TQuickBorderStyle BorderStyleFromEx(TQuickBorderStyleEx border) {
  // The first match wins: bsNone and bsUnknown are both empty rows, so an empty set comes back as
  // bsNone.
  const auto found = std::ranges::find(kBorderFlags, border);
  if (found == kBorderFlags.end()) return bsUnknown;
  return static_cast<TQuickBorderStyle>(found - kBorderFlags.begin());
}

int BorderWidthFromEx(TQuickBorderStyleEx border) {
  // bsxSingle wins over any double flag; bsRaised has neither, so its width is 0.
  if (border.Has(bsxSingle)) return 1;
  return border.HasAny(kDoubleBorders) ? 2 : 0;
}

}  // namespace tidewell
