#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "abi/color.h"
#include "core/base/handles.h"

namespace tidewell {

// A bitmap colour is laid out as an RGBQUAD, so a table of them is what Windows expects.
using TColorTable = std::array<TPixelColor, 256>;
using TPaletteEntries = std::array<PALETTEENTRY, 256>;

TColorTable PaletteEntriesToRGBQuads(const TPaletteEntries& entries);
TPaletteEntries RGBQuadsToPaletteEntries(const TColorTable& colors);

// Black beyond the palette's last entry, and all black for no palette.
TColorTable ColorsOfPalette(HPALETTE palette);

// Colours spread evenly over what 1, 4 or 8 bits can tell apart.
TColorTable UniformColorTable(int bitCount);

struct TPaletteItem {
  std::uint32_t Key = 0;  // a checksum that spares most comparisons
  OwnedPalette Handle;
  int RefCount = 0;
  TColorTable Entries;
  int Count = 0;
};

// Lets images with the same colours share one logical palette.
class TPaletteManager {
 public:
  HPALETTE AllocPalette(const TColorTable& entries, int count);

  // Clears `handle`, unless it did not come from here.
  void ReleasePalette(HPALETTE& handle);

 private:
  std::vector<TPaletteItem> items_;
};

TPaletteManager& PaletteManager();
void FreePaletteManager();

}  // namespace tidewell
