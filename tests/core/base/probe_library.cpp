// A library for the loader's tests to find. Only where it was loaded from matters.

extern "C" __declspec(dllexport) void Probe() {}
