#pragma once

// NP_PathManager: all that an instance keeps of the host's path manager.

namespace tidewell {

struct TPathManagerWrapper {
  void* Manager = nullptr;  // the host's answer to HOSTMSG_GetPathManager, opaque
};

}  // namespace tidewell
