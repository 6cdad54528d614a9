// Memory between two pages that cannot be touched.
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include "image.h"

namespace zem::test {

constexpr size_t kPage = 4096;

GuardedBytes::GuardedBytes(size_t size)
    : size_{size}, mappedSize_{(size + kPage - 1) / kPage * kPage + 2 * kPage} {
  void* mapping = mmap(nullptr, mappedSize_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) std::abort();
  mapping_ = static_cast<uint8_t*>(mapping);
  mprotect(mapping_ + kPage, mappedSize_ - 2 * kPage, PROT_READ | PROT_WRITE);
  data_ = mapping_ + mappedSize_ - kPage - size;
  ASAN_POISON_MEMORY_REGION(mapping_, data_ - mapping_);
}

GuardedBytes::~GuardedBytes() {
  ASAN_UNPOISON_MEMORY_REGION(mapping_, data_ - mapping_);
  munmap(mapping_, mappedSize_);
}

}  // namespace zem::test
