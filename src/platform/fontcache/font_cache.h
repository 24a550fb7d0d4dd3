#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/fontcache/cache_font.h"

namespace tidewell {

// Reads each font file once, and shares font objects. A file that is missing or damaged is replaced
// by the shipped font of the same name, and that by Open Sans.
class FontCache {
 public:
  explicit FontCache(std::filesystem::path shippedFolder);

  // The caller releases the font.
  TCacheFont& Acquire(const std::filesystem::path& file, const TQuickFontParams& params);

  // Drops the fonts that nobody holds and the faces that no font uses.
  void CleanUp();
  TFontCacheStats Stats() const;

 private:
  std::shared_ptr<const FontFace> Face(const std::filesystem::path& file);
  FaceList FacesFor(const std::filesystem::path& file);
  void DropIdleFonts(std::ptrdiff_t kept);

  std::filesystem::path shippedFolder_;
  std::map<std::filesystem::path, std::shared_ptr<const FontFace>> faces_;  // nil: no use trying
  std::vector<std::unique_ptr<CacheFont>> fonts_;  // the one acquired last comes last
};

}  // namespace tidewell
