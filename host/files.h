#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tidewell {

using Path = std::filesystem::path;

// The host keeps its texts in UTF-8, as the plug-in does.
std::string Narrow(std::wstring_view text);
std::wstring Widen(std::string_view text);

struct FileError : std::runtime_error {
  FileError(const Path& path, const std::string& complaint)
      : std::runtime_error(Narrow(path.native()) + ": " + complaint) {}
};

std::ifstream OpenInput(const Path& path);

// A file that appears whole or not at all. It grows under another name, and whatever was at `path`
// stays until Commit().
class OutputFile {
 public:
  explicit OutputFile(const Path& path);
  ~OutputFile();

  std::ostream& Stream() { return stream_; }
  void Commit();

 private:
  Path path_;
  Path draft_;
  std::ofstream stream_;
};

}  // namespace tidewell
