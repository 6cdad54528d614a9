// The walk of a row in vectors, which integer and float kernels share.
#pragma once

#include "samples.h"

namespace zem::simd {

// The lane count of a whole vector. It converts to int, and selects the unconditional loads.
template <int kLanes>
using Whole = std::integral_constant<int, kLanes>;

// Calls step(i, lanes) for a row of `count` samples: with Whole<kLanes> for each whole block, and
// once with a smaller int for the tail. Pass `lanes` on to every load and store, and the one body
// serves both without touching a byte beyond the row.
template <int kLanes, class Step>
[[gnu::always_inline]] inline void forEachBlock(ptrdiff_t count, Step step) {
  ptrdiff_t i = 0;
  for (; i <= count - kLanes; i += kLanes) step(i, Whole<kLanes>{});
  if (i < count) step(i, static_cast<int>(count - i));
}

// Calls step(i) for blocks of kLanes samples that cover a row of at least kLanes. The last block
// overlaps the one before it, so as to end with the row: only for a step that may be repeated.
template <int kLanes, class Step>
[[gnu::always_inline]] inline void forEachWholeBlock(ptrdiff_t count, Step step) {
  for (ptrdiff_t i = 0; i < count; i += kLanes) step(std::min(i, count - kLanes));
}

// forEachBlock for a step that may be repeated: only a row shorter than a vector needs partial
// loads.
template <int kLanes, class Step>
[[gnu::always_inline]] inline void forEachOverlappingBlock(ptrdiff_t count, Step step) {
  if (count < kLanes) {
    if (count > 0) step(0, static_cast<int>(count));
    return;
  }
  forEachWholeBlock<kLanes>(count, [&](ptrdiff_t i) { step(i, Whole<kLanes>{}); });
}

}  // namespace zem::simd
