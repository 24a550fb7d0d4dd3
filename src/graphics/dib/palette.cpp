#include "graphics/dib/palette.h"

#include <algorithm>
#include <bit>
#include <span>

namespace tidewell {
namespace {

constinit TPaletteManager paletteManager;

std::uint32_t KeyOf(std::span<const TPixelColor> colors) {
  auto key = static_cast<std::uint32_t>(colors.size());
  for (const TPixelColor color : colors) key += color.Red() + color.Green() + color.Blue();
  return key;
}

OwnedPalette MakePalette(const TColorTable& colors, int count) {
  // A LOGPALETTE with room for all its entries.
  const struct {
    WORD Version;
    WORD Count;
    TPaletteEntries Entries;
  } logical{0x300, static_cast<WORD>(count), RGBQuadsToPaletteEntries(colors)};
  return OwnedPalette(CreatePalette(reinterpret_cast<const LOGPALETTE*>(&logical)));
}

}  // namespace

TColorTable PaletteEntriesToRGBQuads(const TPaletteEntries& entries) {
  TColorTable colors;
  std::ranges::transform(entries, colors.begin(), [](PALETTEENTRY entry) {
    return TPixelColor::FromChannels(entry.peRed, entry.peGreen, entry.peBlue);
  });
  return colors;
}

TPaletteEntries RGBQuadsToPaletteEntries(const TColorTable& colors) {
  TPaletteEntries entries;
  std::ranges::transform(colors, entries.begin(), [](TPixelColor color) {
    return std::bit_cast<PALETTEENTRY>(ToColor(color).WithAlpha(0));
  });
  return entries;
}

TColorTable ColorsOfPalette(HPALETTE palette) {
  TPaletteEntries entries{};
  if (palette) GetPaletteEntries(palette, 0, entries.size(), entries.data());
  return PaletteEntriesToRGBQuads(entries);
}

TColorTable UniformColorTable(int bitCount) {
  if (bitCount == 1) return {ToPixel(clBlack), ToPixel(clWhite)};
  const int redBits = bitCount == 4 ? 1 : 3;
  const int greenBits = bitCount == 4 ? 2 : 3;
  const int blueBits = bitCount - redBits - greenBits;
  TColorTable colors;
  for (unsigned index = 0; index < colors.size(); ++index) {
    const auto level = [index](int lowest, int bits) {
      const unsigned highest = (1u << bits) - 1;
      return (index >> lowest & highest) * 255 / highest;
    };
    colors[index] = TPixelColor::FromChannels(level(greenBits + blueBits, redBits),
                                              level(blueBits, greenBits), level(0, blueBits));
  }
  return colors;
}

HPALETTE TPaletteManager::AllocPalette(const TColorTable& entries, int count) {
  const auto used = std::span(entries).first(count);
  const std::uint32_t key = KeyOf(used);
  for (TPaletteItem& item : items_) {
    if (item.Key == key && std::ranges::equal(used, std::span(item.Entries).first(item.Count))) {
      ++item.RefCount;
      return item.Handle.get();
    }
  }
  OwnedPalette handle = MakePalette(entries, count);
  if (!handle) return nullptr;
  items_.push_back({key, std::move(handle), 1, entries, count});
  return items_.back().Handle.get();
}

void TPaletteManager::ReleasePalette(HPALETTE& handle) {
  const auto item = std::ranges::find(items_, handle, [](auto& each) { return each.Handle.get(); });
  if (item == items_.end()) return;
  if (--item->RefCount == 0) items_.erase(item);
  handle = nullptr;
}

TPaletteManager& PaletteManager() { return paletteManager; }

void FreePaletteManager() { paletteManager = {}; }

}  // namespace tidewell
