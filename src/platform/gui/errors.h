#pragma once

#include <stdexcept>

namespace tidewell {

// Image data that is damaged, or of a kind that nobody here can read.
struct EInvalidGraphic : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The system refused a handle.
struct EOutOfResources : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A file, a stream or the clipboard could not be opened, read or written.
struct EInOutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An object was assigned something that it cannot take over.
struct EConvertError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace tidewell
