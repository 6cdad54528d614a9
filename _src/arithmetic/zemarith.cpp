// The sum, difference and product of two images, and the square of one.
#include "bitwise.h"
#include "kernels.h"
#include "x87control.h"
#include "zem/arithmetic.h"

using namespace zem;

// The null test comes first because the next step reads the depth through srcImageA; srcImageB and
// dstImage are passed on untested.
void zemAdd(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage) {
  const FullPrecision precision;
  const Reporter report{"zemAdd", "zemadd"};
  if (!srcImageA) return report(ZEM_ERR_BAD_ARG, "srcImageA==0");
  // On bits, a saturating sum is an OR.
  if (srcImageA->depth == ZEM_DEPTH_1U) return zemOr(srcImageA, srcImageB, dstImage);
  combineImages(report, srcImageA, srcImageB, dstImage, addBlock);
}

void zemSubtract(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage) {
  const FullPrecision precision;
  // The depth is looked at inside the block function, so nothing here reads srcImageA before
  // combineImages has been given it. For bits, 1 - 0 is 1, 1 - 1 is 0 and 0 - 1 saturates to 0,
  // which is A and not B.
  combineImages({"zemSubtract", "zemsub"}, srcImageA, srcImageB, dstImage, [](const Block& block) {
    block.depth == ZEM_DEPTH_1U ? mapBits(block, AndNot{}) : subtractBlock(block);
  });
}

void zemMultiply(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage) {
  const FullPrecision precision;
  const Reporter report{"zemMultiply", "zemmul"};
  if (!srcImageA) return report(ZEM_ERR_BAD_ARG, "srcImageA==0");
  // The product of two bits is 1 only for 1 * 1, which is an AND.
  if (srcImageA->depth == ZEM_DEPTH_1U) return zemAnd(srcImageA, srcImageB, dstImage);
  combineImages(report, srcImageA, srcImageB, dstImage, multiplyBlock);
}

void zemSquare(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  mapImage({"zemSquare", "zemsqr"}, srcImage, dstImage, [](const Block& block) {
    if (block.depth != ZEM_DEPTH_1U) return squareBlock(block);
    // 0 * 0 is 0 and 1 * 1 is 1, so a bit is its own square and whole words are copied.
    mapBits(block, [](BitWord bits) { return bits; });
  });
}
