/*
 * Replaces the global operator new and delete so that heapWatch counts requests and live bytes,
 * and can make large requests fail.
 */
#include "support/heap_watch.h"

#include <cstdlib>
#include <new>

#include <malloc.h>

namespace tidewell {

// Constant initialization makes the counters valid even for allocations made by other static
// initializers.
constinit HeapWatch heapWatch;

namespace {

std::size_t BlockSize(void* block) {
#ifdef _WIN32
  return _msize(block);
#else
  return malloc_usable_size(block);
#endif
}

void* Allocate(std::size_t size) {
  ++heapWatch.Allocations;
  // Zero becomes one byte because malloc(0) may return null, which would pass for failure.
  void* block = size <= heapWatch.LargestGranted ? std::malloc(size > 0 ? size : 1) : nullptr;
  // Counts the block's usable size, which Release can ask for again without knowing the requested
  // size.
  if (block) heapWatch.LiveBytes += BlockSize(block);
  return block;
}

void Release(void* block) {
  if (block) heapWatch.LiveBytes -= BlockSize(block);
  std::free(block);
}

}  // namespace
}  // namespace tidewell

void* operator new(std::size_t size) {
  if (void* block = tidewell::Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return tidewell::Allocate(size);
}
void operator delete(void* block) noexcept { tidewell::Release(block); }
void operator delete(void* block, std::size_t) noexcept { tidewell::Release(block); }
