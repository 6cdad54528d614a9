// The test images' memory for the fuzzers. Mapping guard pages would take most of their time, so it
// comes from the heap, which AddressSanitizer guards. It is as unaligned as in the tests.
#include <sanitizer/asan_interface.h>

#include <cstdlib>

#include "support/image.h"

namespace zem::test {

constexpr size_t kAlignment = 32;

GuardedBytes::GuardedBytes(size_t size)
    : size_{size},
      mappedSize_{(size / kAlignment + 1) * kAlignment},
      mapping_{static_cast<uint8_t*>(std::aligned_alloc(kAlignment, mappedSize_))},
      data_{mapping_ + mappedSize_ - size} {
  ASAN_POISON_MEMORY_REGION(mapping_, data_ - mapping_);
}

GuardedBytes::~GuardedBytes() { std::free(mapping_); }

}  // namespace zem::test
