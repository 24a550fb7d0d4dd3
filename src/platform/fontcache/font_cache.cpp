/*
 * Turns a file name and parameters into a shared font object. Each path maps to one loaded face,
 * or to nil after a failed load, and a list of such faces goes into every font. Fonts are found
 * again by comparing these lists and the parameters, then moved to the end of their list, so its
 * front holds the best candidates for dropping. Cleaning up drops idle fonts first and then the
 * faces that this sets free.
 */
#include "platform/fontcache/font_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace tidewell {
namespace {

constexpr wchar_t kSubstituteFile[] = L"OpenSans-Regular.ttf";
constexpr wchar_t kSpareGlyphsFile[] = L"SpareGlyphs.qvfont";

constexpr std::uintmax_t kLargestFile = 128 << 20;

// Enough for the fonts of the menus and cursors, which come and go.
constexpr std::ptrdiff_t kIdleFontsKept = 32;

// Not a stream: see core/base/library_unload.cpp.
std::unique_ptr<std::FILE, int (*)(std::FILE*)> OpenForReading(const std::filesystem::path& path) {
#ifdef _WIN32
  return {_wfopen(path.c_str(), L"rb"), std::fclose};
#else
  return {std::fopen(path.c_str(), "rb"), std::fclose};
#endif
}

std::unique_ptr<FontFace> LoadFace(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // The limit of 128 MiB is checked before the buffer is allocated, so an absurd size costs no
  // memory.
  if (error || size == 0 || size > kLargestFile) return nullptr;
  std::vector<std::uint8_t> bytes(size);
  const auto file = OpenForReading(path);
  if (!file || std::fread(bytes.data(), 1, size, file.get()) != size) return nullptr;
  // This parser merely views the bytes, so they are still there for the OpenType parser, which
  // takes them over.
  if (auto face = ParseQvFont({reinterpret_cast<const char*>(bytes.data()), size})) return face;
  return ParseOpenType(std::move(bytes));
}

}  // namespace

FontCache::FontCache(std::filesystem::path shippedFolder)
    : shippedFolder_(std::move(shippedFolder)) {}

TCacheFont& FontCache::Acquire(const std::filesystem::path& file, const TQuickFontParams& params) {
  FaceList faces = FacesFor(file);
  const auto known = std::find_if(fonts_.begin(), fonts_.end(),
                                  [&](const auto& font) { return font->Matches(faces, params); });
  if (known == fonts_.end()) {
    // Runs before the new font is added, so up to 32 idle ones remain beside it. Held fonts do not
    // count towards the limit.
    DropIdleFonts(kIdleFontsKept);
    fonts_.push_back(std::make_unique<CacheFont>(std::move(faces), params));
  } else {
    // Moves the found font to the end and keeps the order of the others, so that in both branches
    // the wanted font is the last one.
    std::rotate(known, known + 1, fonts_.end());
  }
  fonts_.back()->Hold();
  return *fonts_.back();
}

void FontCache::CleanUp() {
  DropIdleFonts(0);
  // A count of 1 means that the map alone holds the face. Nil entries count 0 and go too, so a
  // file that failed to load is tried again on the next request.
  std::erase_if(faces_, [](const auto& entry) { return entry.second.use_count() <= 1; });
}

TFontCacheStats FontCache::Stats() const {
  const auto loaded = [](const auto& entry) { return entry.second != nullptr; };
  return {static_cast<std::int32_t>(std::count_if(faces_.begin(), faces_.end(), loaded)),
          static_cast<std::int32_t>(fonts_.size())};
}

std::shared_ptr<const FontFace> FontCache::Face(const std::filesystem::path& file) {
  const auto [entry, isNew] = faces_.try_emplace(file);
  if (isNew) entry->second = LoadFace(file);
  return entry->second;
}

FaceList FontCache::FacesFor(const std::filesystem::path& file) {
  const auto substitute = Face(shippedFolder_ / kSubstituteFile);
  auto face = Face(file);
  if (!face) face = Face(shippedFolder_ / file.filename());
  // The first face also supplies the metrics and the kerning, so the substitute moves to the front
  // if the file has no usable face. It then appears twice, which merely repeats a lookup.
  FaceList faces{face ? face : substitute, Face(shippedFolder_ / kSpareGlyphsFile), substitute};
  std::erase(faces, nullptr);
  return faces;
}

// The ones that were acquired longest ago go first.
void FontCache::DropIdleFonts(std::ptrdiff_t kept) {
  const auto idle = [](const auto& font) { return !font->IsHeld(); };
  // With 35 idle fonts and 32 to keep, the three nearest the front are erased, and held fonts
  // among them are passed over.
  for (auto count = std::count_if(fonts_.begin(), fonts_.end(), idle); count > kept; --count) {
    fonts_.erase(std::find_if(fonts_.begin(), fonts_.end(), idle));
  }
}

}  // namespace tidewell
