// An allocator that fails on request.
#include "allocator.h"

namespace {
int allocationsUntilFailure = 0;
}

void zem::fuzz::failAllocation(int n) { allocationsUntilFailure = n; }

extern "C" void* __real_zemMalloc(int bytes);

// The real allocator refuses a negative size just as it would a lack of memory.
extern "C" void* __wrap_zemMalloc(int bytes) {
  const bool due = allocationsUntilFailure > 0 && --allocationsUntilFailure == 0;
  return __real_zemMalloc(due || bytes > zem::fuzz::kLargestBlock ? -1 : bytes);
}
