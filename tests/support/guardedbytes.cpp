// Memory between two pages that cannot be touched.
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __x86_64__
#include <emmintrin.h>
#else
#include <xmmintrin.h>
#endif

#include "image.h"

namespace zem::test {

// GuardedBytes places a block so that it ends exactly where an inaccessible page begins, and an
// overrun by a single byte faults. The slack in front of the block is poisoned for
// AddressSanitizer instead. Separately, maskedStoresFaultOnLeftOutBytes finds out, in child
// processes, whether this machine faults on bytes that a masked store leaves out.
constexpr size_t kPage = 4096;

namespace {

// A masked store of one byte just before `page`, the store's other bytes lying on the page.
#ifdef __x86_64__
void storeOneByteBefore(uint8_t* page) {
  // Only the lowest mask byte has its top bit set, so only the byte at page - 1 is selected.
  _mm_maskmoveu_si128(_mm_setzero_si128(), _mm_cvtsi32_si128(0x80),
                      reinterpret_cast<char*>(page - 1));
}
#else
__attribute__((target("mmx,sse"))) void storeOneByteBefore(uint8_t* page) {
  _mm_maskmove_si64(_mm_setzero_si64(), _mm_cvtsi32_si64(0x80), reinterpret_cast<char*>(page - 1));
  _mm_empty();
}
#endif

// Whether that store ends a child process, for a page with this protection.
bool faultsBefore(int protection) {
  void* mapping =
      mmap(nullptr, 2 * kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) std::abort();
  auto* bytes = static_cast<uint8_t*>(mapping);
  mprotect(bytes + kPage, kPage, protection);
  // The store runs in a child, so that a fault does not end the tests.
  const pid_t child = fork();
  if (child == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    storeOneByteBefore(bytes + kPage);
    // Unlike exit, this does not flush output buffers inherited from the parent a second time.
    _exit(0);
  }
  int status = 0;
  const bool waited = child > 0 && waitpid(child, &status, 0) == child;
  munmap(mapping, 2 * kPage);
  if (!waited) std::abort();
  return !WIFEXITED(status) || WEXITSTATUS(status) != 0;
}

}  // namespace

bool maskedStoresFaultOnLeftOutBytes() {
  // Being static, the answer is worked out once, on the first call.
  static const bool faults = faultsBefore(PROT_READ) || faultsBefore(PROT_NONE);
  return faults;
}

GuardedBytes::GuardedBytes(size_t size)
    : size_{size}, mappedSize_{(size + kPage - 1) / kPage * kPage + 2 * kPage} {
  void* mapping = mmap(nullptr, mappedSize_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) std::abort();
  mapping_ = static_cast<uint8_t*>(mapping);
  mprotect(mapping_ + kPage, mappedSize_ - 2 * kPage, PROT_READ | PROT_WRITE);
  // For 5000 bytes, 16384 are mapped and the block starts at 7288, so it ends at 12288, where the
  // last page begins.
  data_ = mapping_ + mappedSize_ - kPage - size;
  ASAN_POISON_MEMORY_REGION(mapping_, data_ - mapping_);
}

GuardedBytes::~GuardedBytes() {
  // Poison left behind would hit whatever is mapped at these addresses later.
  ASAN_UNPOISON_MEMORY_REGION(mapping_, data_ - mapping_);
  munmap(mapping_, mappedSize_);
}

}  // namespace zem::test
