// The one heap behind all of the library's memory, and the context block.
// Nothing else in this file may allocate: the tests intercept zemMalloc and zemFree at link time,
// which works only between files.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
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

// The C library maps a block above its threshold afresh and unmaps it when it is freed, so that a
// call whose work block is that large faults on every page of it every time. On 64 bits the
// threshold rises to the largest such block freed; on 32 bits never above 512 KiB, and whether a
// larger block still came from the heap, with its pages in place, depended on what the process
// had freed before. The last of these blocks freed waits for the next request that it fits.
constexpr size_t kKeptLeast = size_t{128} << 10;  // the C library's threshold at first
std::atomic<void*> kept{nullptr};

bool isKeptSize([[maybe_unused]] size_t bytes) {
#if defined(__GLIBC__)
  return bytes >= kKeptLeast && bytes < kLargeBlock;
#else
  return false;  // without a way to find a block's size
#endif
}

size_t usableSize([[maybe_unused]] void* block) {
#if defined(__GLIBC__)
  return malloc_usable_size(block);
#else
  return 0;
#endif
}

void keep(void* block) { std::free(kept.exchange(block)); }

// A kept block of at least `bytes` and at most twice as many, or null.
void* keptBlockFor(size_t bytes) {
  if (!isKeptSize(bytes)) return nullptr;
  void* block = kept.exchange(nullptr);
  if (!block) return nullptr;
  const size_t usable = usableSize(block);
  if (usable >= bytes && usable / 2 <= bytes) return block;
  keep(block);
  return nullptr;
}
}  // namespace

void* zemMalloc(int bytes) {
  void* block = nullptr;
  const size_t size = bytes > 0 ? static_cast<size_t>(bytes) : 1;
  if (bytes < 0) {
    zemSetErrStatus(ZEM_ERR_NO_MEMORY);
    return nullptr;
  }
  if (void* reused = keptBlockFor(size)) return reused;
  if (posix_memalign(&block, alignmentFor(size), size) == 0) {
    preferLargePages(block, size);
    return block;
  }
  zemSetErrStatus(ZEM_ERR_NO_MEMORY);
  return nullptr;
}

void zemFree(void* block) {
  if (block && isKeptSize(usableSize(block))) return keep(block);
  std::free(block);
}

void* zemGetContext() {
  alignas(kAlignment) static std::byte context[ZEM_CONTEXT_SIZE];
  return context;
}
