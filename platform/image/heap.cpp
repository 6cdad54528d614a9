// The one heap behind all of the library's memory, and the context block.
// Nothing else in this file may allocate: the tests intercept zemMalloc and zemFree at link time,
// which works only between files.
#include <cstddef>
#include <cstdlib>

#include "zem/core.h"

namespace {
constexpr size_t kAlignment = 32;
}

void* zemMalloc(int bytes) {
  void* block = nullptr;
  if (bytes >= 0 && posix_memalign(&block, kAlignment, bytes > 0 ? bytes : 1) == 0) return block;
  zemSetErrStatus(ZEM_ERR_NO_MEMORY);
  return nullptr;
}

void zemFree(void* block) { std::free(block); }

void* zemGetContext() {
  alignas(kAlignment) static std::byte context[ZEM_CONTEXT_SIZE];
  return context;
}
