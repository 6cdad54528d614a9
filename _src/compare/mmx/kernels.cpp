// The comparison kernel of the MMX build: on i386, whole samples in vectors, in planes without a
// mask or in pixels of three bytes, and everything else in plain code.
#include "../compare.h"
#include "comparelines.h"

namespace zem {
namespace {

// On x86-64 the compiler vectorises the plain code itself, in registers twice as wide, and beats
// these vectors. On i386 the plain code has no vectors.
constexpr bool kVectorsWin = sizeof(void*) == 4;

bool suitsVectors(const Comparison& c) {
  if (!kVectorsWin) return false;
  const int depth = c.img1->depth;
  if (c.relation == Relation::kWithinEps || depth == ZEM_DEPTH_1U || depth == ZEM_DEPTH_32F)
    return false;
  // The plain code fills the result for a constant that no sample can equal.
  if (!c.img2 && !isInRange(c.value, depth)) return false;
  if (!c.mask && isPlanes(c.img1) && isPlanes(c.img2)) return true;
  return bytesPerSample(depth) == 1 && isTriples(c.img1) && isTriples(c.img2);
}

}  // namespace

void compareBlock(const Comparison& block) {
  suitsVectors(block) ? compareInVectors(block) : compareInPlainCode(block);
}

}  // namespace zem
