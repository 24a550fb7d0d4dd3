/*
 * Converts text between UTF-8 and UTF-16 by way of Path, and opens files so that failures throw.
 * An output file is written as a draft and takes its final name in Commit.
 */
#include "host/files.h"

#include <windows.h>

namespace tidewell {

std::string Narrow(std::wstring_view text) {
  const std::u8string narrow = Path(text).u8string();
  return {narrow.begin(), narrow.end()};
}

std::wstring Widen(std::string_view text) { return Path(std::u8string(text.begin(), text.end())); }

std::ifstream OpenInput(const Path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw FileError(path, "cannot be opened");
  return file;
}

// In process 1234, "a.wav" is drafted as "a.wav.1234.tmp" in the same folder.
OutputFile::OutputFile(const Path& path)
    : path_(path),
      draft_(path.native() + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp"),
      stream_(draft_, std::ios::binary) {
  if (!stream_) throw FileError(path, "cannot be created");
}

OutputFile::~OutputFile() {
  stream_.close();
  // After a successful Commit the draft has moved away, and this deletes nothing.
  DeleteFileW(draft_.c_str());
}

void OutputFile::Commit() {
  // Closing writes out what is still buffered, so the stream is tested after it, before the old
  // file is replaced.
  stream_.close();
  if (!stream_ || !MoveFileExW(draft_.c_str(), path_.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    throw FileError(path_, "cannot be written");
  }
}

}  // namespace tidewell
