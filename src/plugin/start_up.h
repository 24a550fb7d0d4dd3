#pragma once

namespace tidewell {

// Builds the process-wide state, once. It loads libraries and creates windows, so it must not run
// under the loader lock: the first CreatePlugInstance calls it.
void StartUp();

// Takes down whatever StartUp built, in reverse order. Waits for no thread.
void ShutDown() noexcept;

}  // namespace tidewell
