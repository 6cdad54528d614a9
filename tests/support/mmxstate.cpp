// The check for a forgotten emms. It stands apart from the fixture because the fuzzers use it too.
#include <cstdint>

#include "fixture.h"

namespace zem::test {

bool mmxStateIsClear() {
  // The third word of the x87 environment holds the register tags, all "empty" between calls.
  std::uint32_t environment[7];
  asm volatile("fnstenv %0; fldenv %0" : "=m"(environment));
  return (environment[2] & 0xFFFF) == 0xFFFF;
}

}  // namespace zem::test
