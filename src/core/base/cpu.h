#pragma once

namespace tidewell {

// What the processor can do, as far as the choice of kernels depends on it.
struct CpuFeatures {
  bool Fxsave = false;
  bool Sse = false;
  bool Sse2 = false;
  bool Avx = false;  // and the system saves its registers
};

// Asks the processor, which is slow in a virtual machine: choose kernels once.
CpuFeatures DetectCpu();

}  // namespace tidewell
