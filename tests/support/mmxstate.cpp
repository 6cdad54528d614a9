// The check for a forgotten emms. It stands apart from the fixture because the fuzzers use it too.
#include <cstdint>

#include "fixture.h"

namespace zem::test {

bool mmxStateIsClear() {
  // The third word of the x87 environment holds the register tags, all "empty" between calls.
  std::uint32_t environment[7];
  asm volatile("fnstenv %0; fldenv %0" : "=m"(environment));
  if ((environment[2] & 0xFFFF) == 0xFFFF) return true;
  // Empties them again, so that a forgotten emms fails where it was forgotten, and not every
  // floating-point calculation after it.
  environment[2] |= 0xFFFF;
  asm volatile("fldenv %0" : : "m"(environment));
  return false;
}

}  // namespace zem::test
