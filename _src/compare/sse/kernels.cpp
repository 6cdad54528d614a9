// How the SSE build chooses its comparison kernel.
#include "../compare.h"
#include "comparelines.h"

namespace zem {
namespace {

// Tries to find a vector kernel for a comparison and runs the plain code when none fits.
// compareBlock sends comparisons with a tolerance to compareWithinEps and the rest to
// compareExactly, which in most cases looks up a table entry by sample type and relation and lets
// run pick the member that suits the layout. A false result means that no kernel has been called
// yet, so the plain code can do the whole job.
template <class Plain, class Masked>
struct Kernels {
  Plain* planes;
  Plain* triples;
  // Null in the same entries as `triples`, so run tests only that one.
  Masked* maskedTriples;
};

// By sample type (8U, 8S, 16 bits, 32F) and Relation.
constexpr Kernels<OwnCompare, OwnCompareMask> kImageKernels[][3] = {
    {{ownLtPlchar, vajLess8u3, vajLess8u3M},
     {ownGtPlchar, vajGreater8u3, vajGreater8u3M},
     {ownEqPlchar, vajEqual8_3, vajEqual8M3}},
    {{ownLtPlchar, vajLess8s3, vajLess8s3M},
     {ownGtPlchar, vajGreater8s3, vajGreater8s3M},
     {ownEqPlchar, vajEqual8_3, vajEqual8M3}},
    {{ownLtPlshort, nullptr, nullptr},
     {ownGtPlshort, nullptr, nullptr},
     {ownEqPlshort, nullptr, nullptr}},
    {{ownLtPlfloat, vajLess3float, vajLess3floatM},
     {ownGtPlfloat, vajGreater3float, vajGreater3floatM},
     {ownEqPlfloat, vajEqual3float, vajEqual3floatM}}};
// There is no row for 32F: compareExactly must branch off to kFloatKernels before it indexes this
// table, as type 3 would lie past its end.
constexpr Kernels<OwnCompareInt, OwnCompareIntMask> kIntKernels[][3] = {
    {{ownLtSPlchar, vajLessS8u3, vajLessS8u3M},
     {ownGtSPlchar, vajGreaterS8u3, vajGreaterS8u3M},
     {ownEqSPlchar, vajEqualS8_3, vajEqualS8M3}},
    {{ownLtSPlchar, vajLessS8s3, vajLessS8s3M},
     {ownGtSPlchar, vajGreaterS8s3, vajGreaterS8s3M},
     {ownEqSPlchar, vajEqualS8_3, vajEqualS8M3}},
    {{ownLtSPlshort, nullptr, nullptr},
     {ownGtSPlshort, nullptr, nullptr},
     {ownEqSPlshort, nullptr, nullptr}}};
constexpr Kernels<OwnCompareFloat, OwnCompareFloatMask> kFloatKernels[] = {
    {ownLtSPlfloat, vajLessS3float, vajLessS3floatM},
    {ownGtSPlfloat, vajGreaterS3float, vajGreaterS3floatM},
    {ownEqSPlfloat, vajEqualS3float, vajEqualS3floatM}};

template <class Plain, class Masked, class Second>
bool run(const Kernels<Plain, Masked>& kernels, const Comparison& c, Second second) {
  const auto [width, height] = c.size;
  // The plane kernels take no mask. Planes with a mask therefore go on to the next test, fail
  // isTriples and end in the plain code.
  if (!c.mask && isPlanes(c.img1) && isPlanes(c.img2)) {
    kernels.planes(c.img1, second, c.res, width, height);
  } else if (!kernels.triples || !isTriples(c.img1) || !isTriples(c.img2)) {
    return false;
  } else if (c.mask) {
    kernels.maskedTriples(c.img1, second, c.res, c.mask, width, height);
  } else {
    kernels.triples(c.img1, second, c.res, width, height);
  }
  return true;
}

bool compareExactly(const Comparison& c) {
  const int depth = c.img1->depth;
  if (depth == ZEM_DEPTH_1U) return false;
  if (depth == ZEM_DEPTH_32S) {
    // No kernel of its own, but planes without a mask go as fast in vectors as the others.
    if (c.mask || !isPlanes(c.img1) || !isPlanes(c.img2) || (!c.img2 && !isInRange(c.value, depth)))
      return false;
    compareInVectors(c);
    return true;
  }
  // 8U gives row 0 and 8S row 1. The wider types follow, so sizeSlot has to yield 1 for 16 bits
  // and 2 for 32F.
  const int type = bytesPerSample(depth) == 1 ? isSigned(depth) : sizeSlot(depth) + 1;
  // The columns rely on less, greater and equal being 0, 1 and 2 in Relation.
  const int relation = static_cast<int>(c.relation);
  if (c.img2) return run(kImageKernels[type][relation], c, c.img2);
  if (depth == ZEM_DEPTH_32F) return run(kFloatKernels[relation], c, c.value.real);
  // A constant outside the sample type, such as 300 for 8U, is left to the plain code.
  return isInRange(c.value, depth) && run(kIntKernels[type][relation], c, c.value.integer);
}

bool compareWithinEps(const Comparison& c) {
  if (!isTriples(c.img1) || !isTriples(c.img2)) return false;
  const auto [width, height] = c.size;
  const float value = c.value.real;
  if (c.img2) {
    c.mask ? vajEqual3FPEpsM(c.img1, c.img2, c.res, c.mask, width, height, c.eps)
           : vajEqual3FPEps(c.img1, c.img2, c.res, width, height, c.eps);
  } else {
    c.mask ? vajEqualS3FPEpsM(c.img1, value, c.res, c.mask, width, height, c.eps)
           : vajEqualS3FPEps(c.img1, value, c.res, width, height, c.eps);
  }
  return true;
}

}  // namespace

void compareBlock(const Comparison& block) {
  const bool done =
      block.relation == Relation::kWithinEps ? compareWithinEps(block) : compareExactly(block);
  if (!done) compareInPlainCode(block);
}

}  // namespace zem
