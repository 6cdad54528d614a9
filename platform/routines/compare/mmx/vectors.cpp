// Comparing a rectangle row by row in vectors.
#include "comparelines.h"
#include "vectorcompare.h"

namespace zem {
namespace {

template <Sample T, class Holds>
void compareRows(const Comparison& block, Holds holds) {
  const View a = viewOfRegion(*block.img1);
  const View b = block.img2 ? viewOfRegion(*block.img2) : View{};
  const View res = viewOfResult(block);
  const MaskView mask = viewOfMask(block.mask);
  const auto constant = static_cast<T>(block.value);
  for (int y = 0; y < block.size.height; ++y) {
    const simd::RowSource<T> first{a.row<T>(y), a.channelStep};
    const simd::RowSource<T> second{b.row<T>(y), b.channelStep, constant};
    if (a.stride<T>() == 1) {
      comparePlanes(holds, first, second, processedChannels(*block.img1), block.size.width,
                    res.bits(y));
    } else {
      compareTriples(holds, first, second, block.size.width, res.bits(y), mask.row(y));
    }
  }
}

}  // namespace

void compareInVectors(const Comparison& block) {
  withSampleType(block.img1->depth, [&]<Sample T>() {
    if constexpr (!std::is_same_v<T, float> || simd::Floats::kInVectorRegister) {
      switch (block.relation) {
        case Relation::kLess: return compareRows<T>(block, simd::Less{});
        case Relation::kGreater: return compareRows<T>(block, simd::Greater{});
        default: return compareRows<T>(block, simd::Equal{});
      }
    }
  });
}

}  // namespace zem
