// AND, OR and XOR of an image with a constant.
#include "bitwise.h"
#include "pointwise.h"
#include "x87control.h"

namespace zem {
namespace {

// Op is a stateless functor, made afresh for each call, so one body serves all three operations.
// mapImage hands over blocks, and the depth of each decides between whole words of bits and single
// samples.
template <class Op>
void combineWithConstant(const char* function, const ZemImage* srcImage, ZemImage* dstImage,
                         int value) {
  mapImage({function, "zemlogs"}, srcImage, dstImage, [value](const Block& block) {
    if (block.depth == ZEM_DEPTH_1U) {
      // Only the lowest bit of value counts for 1-bit pixels, spread over the word so that every
      // pixel in it meets the same constant: 2 gives all zeros, 3 all ones.
      const BitWord constant = (value & 1) != 0 ? ~BitWord{0} : 0;
      return mapBits(block, [constant](BitWord bits) { return Op{}(bits, constant); });
    }
    withRawType(block.depth, [&]<Sample T>() {
      // The cast keeps the low bits and does not saturate: 0x1FF acts as 0xFF on 8-bit samples.
      mapSamples<T>(block, [constant = static_cast<T>(value)](T a) { return Op{}(a, constant); });
    });
  });
}

}  // namespace
}  // namespace zem

using namespace zem;

void zemAndS(const ZemImage* srcImage, ZemImage* dstImage, int value) {
  const FullPrecision precision;
  combineWithConstant<And>("zemAndS", srcImage, dstImage, value);
}

void zemOrS(const ZemImage* srcImage, ZemImage* dstImage, int value) {
  const FullPrecision precision;
  combineWithConstant<Or>("zemOrS", srcImage, dstImage, value);
}

void zemXorS(const ZemImage* srcImage, ZemImage* dstImage, int value) {
  const FullPrecision precision;
  combineWithConstant<Xor>("zemXorS", srcImage, dstImage, value);
}
