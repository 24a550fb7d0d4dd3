#pragma once

#include "core/base/cpu.h"

namespace tidewell {

// Points the filter and oversampler kernels at their SSE2 code. A processor without SSE2 gets
// stubs instead, which throw "Not implemented in 64 bit" when a filter or the oversampler is used;
// everything else still runs.
void SelectSignalKernels(const CpuFeatures& cpu);

}  // namespace tidewell
