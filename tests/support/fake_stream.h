/*
 * Serves reads from a string in memory and appends writes to its end, so a test can hand over a
 * state or collect one. Public fields cap the bytes per read and set the result that reads return.
 * Reference counting does nothing: the object's lifetime is its owner's affair.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/win32.h"
#include <objidl.h>

namespace tidewell {

// A host's state stream over a string, which can be made to misbehave.
class FakeStream final : public IStream {
 public:
  explicit FakeStream(std::string bytes = {}) : Bytes(std::move(bytes)) {}

  HRESULT Read(void* buffer, ULONG size, ULONG* count) override {
    // The copy also stops at the end of Bytes: with 10 bytes, Position 8 and a request for 4, it
    // yields 2, and the next read yields 0.
    const auto copied =
        Bytes.copy(static_cast<char*>(buffer), std::min(size, LargestRead), Position);
    Position += copied;
    if (count) *count = static_cast<ULONG>(copied);
    // Returned whatever was copied, so even a read that reports failure has filled the buffer and
    // moved Position.
    return ReadResult;
  }
  HRESULT Write(const void* buffer, ULONG size, ULONG* count) override {
    // Position stays put, so what was written can be read back from the start.
    Bytes.append(static_cast<const char*>(buffer), size);
    WriteSizes.push_back(size);
    if (count) *count = size;
    return S_OK;
  }

  std::string Bytes;
  std::vector<ULONG> WriteSizes;  // one for each call
  std::size_t Position = 0;
  ULONG LargestRead = MAXDWORD;
  HRESULT ReadResult = S_OK;

 private:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT Revert() override { return E_NOTIMPL; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT Clone(IStream**) override { return E_NOTIMPL; }
};

}  // namespace tidewell
