/*
 * Keeps two lists for the whole process: the outline faces that Windows lists in its registry, and
 * the folders searched for font files. BuildInstalledFontList reads each registry entry, and
 * ParseFontListEntry splits it into faces with family, file and style for FindInstalledFont to
 * match. ResolveFontFile works on the folders alone and turns a loose name into a path, so
 * InitFontFolders or AddFontFolder has to run first for a bare name to get a folder. Neither list
 * has a lock.
 */
#include "graphics/fonts/font_files.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "core/base/win32.h"
#include <shlobj.h>

#include "core/base/handles.h"
#include "core/base/paths.h"
#include "core/base/registry.h"
#include "core/base/shared_library.h"

namespace tidewell {
namespace {

constexpr wchar_t kFontListKey[] = LR"(Software\Microsoft\Windows NT\CurrentVersion\Fonts)";

constexpr std::pair<std::wstring_view, TFontStyle> kStyleWords[] = {{L" Bold", fsBold},
                                                                    {L" Italic", fsItalic},
                                                                    {L" Underline", fsUnderline},
                                                                    {L" Strikeout", fsStrikeOut}};

// FindInstalledFont returns pointers into this array by default, so they are good only until the
// list is rebuilt or cleared.
constinit TFontArray installedFonts;
constinit std::vector<std::wstring> fontFolders;

// Removes the first occurrence of `part`.
bool CutSubstring(std::wstring& text, std::wstring_view part) {
  const std::size_t at = text.find(part);
  if (at != text.npos) text.erase(at, part.size());
  return at != text.npos;
}

std::wstring Trimmed(std::wstring_view text) {
  while (!text.empty() && text.front() <= L' ') text.remove_prefix(1);
  while (!text.empty() && text.back() <= L' ') text.remove_suffix(1);
  return std::wstring(text);
}

// An entry marked as TrueType still has to name a file of a known outline type; letter case is
// ignored, so "ARIAL.TTF" passes.
bool IsOutlineFontFile(const std::wstring& fileName) {
  const std::wstring extension = ExtensionOf(fileName);
  constexpr const wchar_t* kKnown[] = {L".ttf", L".ttc", L".otf"};
  return std::ranges::any_of(kKnown,
                             [&](auto known) { return _wcsicmp(extension.c_str(), known) == 0; });
}

// The style words are cut out of the name and what is left is the family: "Arial Bold Italic "
// becomes "Arial" with fsBold and fsItalic. Each word carries its leading space, so a name that
// starts with "Bold" keeps it.
TFontRecord ParseFace(std::wstring name, const std::wstring& fileName) {
  TFontStyles style;
  for (const auto& [word, flag] : kStyleWords) style.Set(flag, CutSubstring(name, word));
  return {Trimmed(name), fileName, style};
}

// Counts from 0 to 2. Bold alone and italic alone both give 1, and underline and strikeout do not
// count.
int Emphasis(TFontStyles style) { return style.Has(fsBold) + style.Has(fsItalic); }

}  // namespace

TFontArray ParseFontListEntry(std::wstring entry, const std::wstring& fileName) {
  const bool outlines = CutSubstring(entry, L"(TrueType)") || CutSubstring(entry, L"(OpenType)");
  if (!outlines || !IsOutlineFontFile(fileName)) return {};
  TFontArray faces;
  // "Cambria & Cambria Math " is split at index 8: "Cambria" becomes the first face and the loop
  // goes on with "Cambria Math", which has no ampersand and is added after the loop. All faces of
  // an entry share its file.
  for (std::size_t at; (at = entry.find(L'&')) != entry.npos;) {
    // An ampersand at the very start has no name before it, so no face is added for it.
    if (at > 0) faces.push_back(ParseFace(Trimmed(entry.substr(0, at)), fileName));
    entry = Trimmed(entry.substr(at + 1));
  }
  faces.push_back(ParseFace(entry, fileName));
  return faces;
}

void BuildInstalledFontList() {
  installedFonts.clear();
  const OwnedRegistryKey key = OpenRegistryKey(HKEY_LOCAL_MACHINE, kFontListKey);
  if (!key) return;
  constexpr DWORD kLongestValueName = 16384;
  std::wstring name(kLongestValueName, L'\0');
  const TQuickRegIniFile registry(HKEY_LOCAL_MACHINE);
  for (DWORD index = 0;; ++index) {
    // The call takes the buffer's size here and puts the name's length in its place, so it must be
    // set again on each turn or a short name would limit the next one.
    DWORD length = kLongestValueName;
    if (RegEnumValueW(key.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      // The normal way out, when the index passes the last value. Any other failure ends the list
      // here too, with the faces read so far kept.
      return;
    }
    const std::wstring fileName = registry.ReadString(kFontListKey, name.c_str());
    for (TFontRecord& face : ParseFontListEntry(name.substr(0, length), fileName)) {
      installedFonts.push_back(std::move(face));
    }
  }
}

// Assigning a new array gives the memory back, which clear() would not do.
void ClearInstalledFontList() { installedFonts = TFontArray(); }

const TFontArray& InstalledFonts() { return installedFonts; }

const TFontRecord* FindInstalledFont(std::wstring_view family, TFontStyles style,
                                     std::span<const TFontRecord> fonts) {
  const auto distance = [&](const TFontRecord& font) {
    return std::abs(Emphasis(font.Style) - Emphasis(style));
  };
  const TFontRecord* nearest = nullptr;
  const TFontRecord* plain = nullptr;
  for (const TFontRecord& font : fonts) {
    if (font.Family != family) continue;
    // An exact match ends the search, so the two candidates below matter only when no face has
    // this very style.
    if (font.Style == style) return &font;
    if (!nearest || distance(font) < distance(*nearest)) nearest = &font;
    if (Emphasis(font.Style) == 0) plain = &font;
  }
  // A nearest face whose emphasis count still differs gives way to a plain one. Asked for bold
  // italic (2) with a bold face (1) and a regular one (0), this returns the regular face. A plain
  // face was itself a candidate for nearest, so nearest is not null when plain is set.
  return plain && distance(*nearest) != 0 ? plain : nearest;
}

void InitFontFolders() {
  AddFontFolder(GetSpecialFolder(CSIDL_FONTS));
  // With no shared folder the path would be relative, and fonts would come from whatever the
  // current directory happens to be.
  const std::wstring shared = GetSharedDllsFolder();
  if (!shared.empty()) AddFontFolder(shared + LR"(Artwork\Fonts)");
}

void AddFontFolder(std::wstring path) {
  // The searches join folder and file name by plain concatenation, so every stored folder must end
  // in a backslash.
  AddTrailingBackslash(path);
  fontFolders.push_back(std::move(path));
}

void ClearFontFolders() { fontFolders = std::vector<std::wstring>(); }

std::wstring InFirstFontFolder(std::wstring_view fileName) {
  return (fontFolders.empty() ? L"" : fontFolders.front()) + std::wstring(fileName);
}

std::wstring ResolveFontFile(std::wstring_view name) {
  if (name.empty()) return {};
  std::wstring path(name);
  if (ExtensionOf(path).empty()) path += L".ttf";
  // A bare name is tried in the first folder before the search below: "arial" becomes "arial.ttf"
  // and then that file in the first folder.
  if (FolderOf(path).empty()) path = InFirstFontFolder(path);
  if (FileExistsQuiet(path)) return path;

  const std::wstring fileName = FileNameOf(path);
  // Runs from the folder added last to the first, so later folders win here. Only the file name is
  // kept, so a full path whose folder is wrong can still be found by name.
  for (auto folder = fontFolders.rbegin(); folder != fontFolders.rend(); ++folder) {
    if (FileExistsQuiet(*folder + fileName)) return *folder + fileName;
  }
  return InFirstFontFolder(fileName);
}

bool IsGlyphFontFile(const std::wstring& path) {
  constexpr std::string_view kFirstWord = "qvfont";
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const OwnedHandle closing(file);
  char start[kFirstWord.size()];
  DWORD read = 0;
  // A file shorter than the word gives a smaller count and is refused. The buffer has no
  // terminating null, hence the view with an explicit length.
  return ReadFile(file, start, sizeof start, &read, nullptr) && read == sizeof start &&
         std::string_view(start, read) == kFirstWord;
}

}  // namespace tidewell
