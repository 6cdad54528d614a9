// Combining masks.
#include "masks.h"

#include "bitwise.h"
#include "routines.h"

namespace zem {
namespace {

// Each bit has to start set, because combine ANDs the masks into this one. If only the pixels fail
// to allocate, the header still comes back, with null imageData.
ZemImage* createFullMask(Size size) {
  ZemImage* mask =
      zemCreateImageHeader(1, 0, ZEM_DEPTH_1U, "GRAY", "GRAY", ZEM_ORDER_PLANE, ZEM_ORIGIN_TOP_LEFT,
                           4, size.width, size.height, nullptr, nullptr, nullptr, nullptr);
  if (mask) zemAllocateImage(mask, 1, 1);
  return mask;
}

}  // namespace

bool CombinedMask::combine(std::span<const ZemImage* const> masks, Size size, Lone lone) {
  const ZemImage* first = nullptr;
  bool several = false;
  for (const ZemImage* mask : masks) {
    if (!first) first = mask;
    // The same mask given twice does not count as several, so it can still be shared without a
    // copy.
    several = several || (mask && mask != first);
  }
  if (!first || (!several && lone == kShareLone)) {
    image_ = const_cast<ZemImage*>(first);
    return true;
  }

  temporary_ = createFullMask(size);
  if (!temporary_ || !temporary_->imageData) return false;
  const View combined = viewOfImage(*temporary_);
  for (const ZemImage* mask : masks) {
    const MaskView bits = viewOfMask(mask);
    // Null masks are skipped here and so restrict nothing.
    for (int y = 0; bits && y < size.height; ++y) {
      combineBits(combined.bits(y), size.width, And{}, combined.bits(y), bits.row(y));
    }
  }
  image_ = temporary_;
  return true;
}

}  // namespace zem

using namespace zem;

ZemImage* ownIntrMask(ZemImage* maskA, ZemImage* maskB, ZemImage* maskDst, int* code) {
  const Size size = commonSize({maskA, maskB, maskDst});
  CombinedMask mask;
  if (size.empty()) {
    *code = OWN_MASK_EMPTY;
  } else if (!mask.combine({maskA, maskB, maskDst}, size)) {
    *code = OWN_MASK_NO_MEMORY;
  } else {
    *code = mask.release() ? OWN_MASK_TEMP : OWN_MASK_KEEP;
  }
  return mask.image();
}

ZemImage* ownCjIntersectMask(ZemImage* maskA, ZemImage* maskB, int* flag) {
  int code = OWN_MASK_KEEP;
  ZemImage* mask = ownIntrMask(maskA, maskB, nullptr, &code);
  switch (code) {
    case OWN_MASK_NO_MEMORY: *flag = OWN_CJ_NO_MEMORY; break;
    case OWN_MASK_TEMP: *flag = OWN_CJ_TEMPORARY; break;
    // An empty intersection lands here as well, since it leaves no temporary to free.
    default: *flag = OWN_CJ_BORROWED;
  }
  return mask;
}
