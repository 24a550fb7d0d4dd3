/*
 * Keeps one table of graphic classes, found by file extension or by clipboard format, and loads
 * pictures through it. Both loaders fill a new graphic completely before it replaces the current
 * one, so a load that throws leaves the old picture in place.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "core/base/paths.h"
#include "core/base/text.h"
#include "platform/gui/graphic.h"

namespace tidewell {
namespace {

// Either a file format or a clipboard format.
struct GraphicFormat {
  std::wstring Extension;  // with its dot
  std::wstring Description;
  // 0 in the entry of a file format, which is why a lookup for format 0 must match nothing.
  UINT ClipboardFormat = 0;
  TGraphicClass Class = nullptr;
};

constinit std::vector<GraphicFormat> formats;

std::unique_ptr<TGraphic> MakeGraphicFor(auto matches) {
  // Searches from the back, so the latest registration for a format wins over earlier ones.
  const auto format = std::find_if(formats.rbegin(), formats.rend(), matches);
  return format == formats.rend() ? nullptr : format->Class();
}

}  // namespace

void TPicture::RegisterFileFormat(const std::wstring& extension, std::wstring description,
                                  TGraphicClass graphicClass) {
  formats.push_back({L"." + extension, std::move(description), 0, graphicClass});
}

void TPicture::RegisterClipboardFormat(UINT format, TGraphicClass graphicClass) {
  formats.push_back({{}, {}, format, graphicClass});
}

void TPicture::UnregisterGraphicClass(TGraphicClass graphicClass) {
  // Takes out the class's entries of both kinds, and those it had overruled come into force again.
  std::erase_if(formats, [=](const GraphicFormat& format) { return format.Class == graphicClass; });
}

void TPicture::LoadFromFile(const std::wstring& fileName) {
  const std::wstring extension = ExtensionOf(fileName);
  auto graphic = MakeGraphicFor([&](const GraphicFormat& format) {
    // Clipboard entries have an empty extension and would otherwise match a file name without one.
    // The comparison ignores case.
    return !extension.empty() && lstrcmpiW(format.Extension.c_str(), extension.c_str()) == 0;
  });
  if (!graphic) throw EInvalidGraphic("Unknown picture file extension: " + ToUtf8(extension));

  // Through a stream, because a graphic may itself turn to a picture for files it does not know.
  TFileStream file(fileName, TFileStream::Mode::Read);
  graphic->LoadFromStream(file);
  graphic_ = std::move(graphic);
}

void TPicture::LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette) {
  auto graphic = MakeGraphicFor(
      [=](const GraphicFormat& known) { return format != 0 && known.ClipboardFormat == format; });
  // A format that nobody has registered is tried as a bitmap.
  if (!graphic) graphic = MakeGraphic<TBitmap>();
  graphic->LoadFromClipboardFormat(format, data, palette);
  graphic_ = std::move(graphic);
}

}  // namespace tidewell
