#pragma once

// A host may release an instance while it answers a call from us, or while one of our loops
// delivers its messages, and it may unload the library with its last instance. The calls that are
// under way would then return into the void.

namespace tidewell {

// Marks a scope of the GUI thread in which the host's code may run on top of ours.
class [[nodiscard]] HostTurn {
 public:
  HostTurn();
  HostTurn(const HostTurn&) = delete;
  HostTurn& operator=(const HostTurn&) = delete;
  ~HostTurn();
};

// Inside such a scope, keeps this library loaded until the host is back in its own message loop.
void StayLoadedThroughHostTurn();

}  // namespace tidewell
