// The one heap behind all of the library's memory, and the context block.
// Nothing else in this file may allocate: the tests intercept zemMalloc and zemFree at link time,
// which works only between files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "zem/core.h"

namespace {
constexpr size_t kAlignment = 32;

// The C runtime gives a large block back to the system when it is freed, so that the next one
// comes fresh, and the first touch of each of its small pages costs a fault that can outweigh the
// work done on the page: a whole-image work buffer pays it on every call. The large pages of the
// system, where it has them, take one fault for 512 small ones.
constexpr size_t kLargeBlock = size_t{4} << 20;
constexpr size_t kLargePage = size_t{2} << 20;

// Such a block starts on a large page, so that it holds as many of them as its size allows wherever
// the system maps it. From a start on 32 bytes it held one fewer whenever its part beyond the last
// whole large page was shorter than the way to the first: the same call then took a fault more for
// each small page of that part in one process than in another, as the process's addresses fell.
size_t alignmentFor(size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (bytes >= kLargeBlock) return kLargePage;
#endif
  return kAlignment;
}

void preferLargePages([[maybe_unused]] void* block, [[maybe_unused]] size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (bytes < kLargeBlock) return;
  const auto address = reinterpret_cast<uintptr_t>(block);
  const size_t skipped = (kLargePage - address % kLargePage) % kLargePage;
  const size_t pages = (bytes - skipped) / kLargePage;
  // Only advice: a system that refuses it gives small pages as before.
  if (pages > 0) madvise(static_cast<char*>(block) + skipped, pages * kLargePage, MADV_HUGEPAGE);
#endif
}
}  // namespace

void* zemMalloc(int bytes) {
  void* block = nullptr;
  const size_t size = bytes > 0 ? static_cast<size_t>(bytes) : 1;
  if (bytes >= 0 && posix_memalign(&block, alignmentFor(size), size) == 0) {
    preferLargePages(block, static_cast<size_t>(bytes));
    return block;
  }
  zemSetErrStatus(ZEM_ERR_NO_MEMORY);
  return nullptr;
}

void zemFree(void* block) { std::free(block); }

void* zemGetContext() {
  alignas(kAlignment) static std::byte context[ZEM_CONTEXT_SIZE];
  return context;
}
