/*
 * Makes a folder under the system's temporary path, named by process and count, and deletes the
 * whole tree on destruction.
 */
#pragma once

#include <filesystem>
#include <string>

#include "core/base/win32.h"

namespace tidewell {

// A new, empty folder that goes away with all it holds.
class TempFolder {
 public:
  TempFolder()
      : path_(
            std::filesystem::temp_directory_path() /
            ("tidewell-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made_))) {
    // Process ids are reused, so a run that was cut short may have left a folder of this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directory(path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    // With an error code remove_all reports failure without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  static inline int made_ = 0;
  std::filesystem::path path_;
};

}  // namespace tidewell
