// AND, OR and XOR of two images.
#include "bitwise.h"
#include "logic.h"
#include "pointwise.h"
#include "x87control.h"

namespace zem {
namespace {

// Combines two images bit by bit, each public function naming its operator for 1-bit images and
// its kernel for deeper samples. combineLogically() passes both, as one block function, to
// combineImages(), which calls it for the blocks and gets a refusal message when the destination
// holds floats.
constexpr Reporter kAnd{"zemAnd", "zemand"};
constexpr Reporter kOr{"zemOr", "zemor"};
constexpr Reporter kXor{"zemXor", "zemxor"};

template <class Op, auto kSampleKernel>
void combineBlock(const Block& block) {
  block.depth == ZEM_DEPTH_1U ? mapBits(block, Op{}) : kSampleKernel(block);
}

template <class Op, auto kSampleKernel>
void combineLogically(const Reporter& report, const ZemImage* srcImageA, const ZemImage* srcImageB,
                      ZemImage* dstImage) {
  // Nothing has checked the pointer yet, so a null one must get past this line to combineImages().
  const bool isFloat = dstImage && dstImage->depth == ZEM_DEPTH_32F;
  combineImages(report, srcImageA, srcImageB, dstImage, combineBlock<Op, kSampleKernel>,
                isFloat ? "This function does not support depth 32F" : nullptr);
}

}  // namespace

// It has no sample kernel, so it is for 1-bit images, as in zemSet's masked fill. Its errors carry
// zemAnd's name.
void andInverted(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage) {
  combineImages(kAnd, srcImageA, srcImageB, dstImage,
                [](const Block& block) { mapBits(block, AndNot{}); });
}

}  // namespace zem

using namespace zem;

void zemAnd(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage) {
  const FullPrecision precision;
  combineLogically<And, andBlock>(kAnd, srcImageA, srcImageB, dstImage);
}

void zemOr(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage) {
  const FullPrecision precision;
  combineLogically<Or, orBlock>(kOr, srcImageA, srcImageB, dstImage);
}

void zemXor(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage) {
  const FullPrecision precision;
  combineLogically<Xor, xorBlock>(kXor, srcImageA, srcImageB, dstImage);
}
