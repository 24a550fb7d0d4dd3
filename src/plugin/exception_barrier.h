#pragma once

namespace tidewell {

// Runs an operation for the host, which could not catch what we throw. One that fails answers 0.
template <class Operation>
auto ExceptionBarrier(Operation operation) noexcept -> decltype(operation()) {
  try {
    return operation();
  } catch (...) {
    return decltype(operation())();
  }
}

}  // namespace tidewell
