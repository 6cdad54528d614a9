// Comparing a rectangle row by row in vectors.
#include "comparelines.h"
#include "vectorcompare.h"

namespace zem {
namespace {

// The whole rectangle in one piece of MMX work: on small images, entering and leaving it for each
// row cost more than the comparisons.
template <Sample T, class Holds>
void compareRows(const Comparison& block, Holds holds) {
  const View a = viewOfRegion(*block.img1);
  const View b = block.img2 ? viewOfRegion(*block.img2) : View{};
  const View res = viewOfResult(block);
  const MaskView mask = viewOfMask(block.mask);
  const auto constant = block.value.as<T>();
  const int planes = processedChannels(*block.img1);
  const Size size = block.size;
  simd::runMmx([=] {
    for (int y = 0; y < size.height; ++y) {
      const simd::RowSource<T> first{a.row<T>(y), a.channelStep};
      const simd::RowSource<T> second{b.row<T>(y), b.channelStep, constant};
      if (a.stride<T>() == 1) {
        judgePlanes(holds, first, second, planes, size.width, res.bits(y));
      } else {
        judgeTriples(holds, first, second, size.width, res.bits(y), mask.row(y));
      }
    }
  });
}

// Rows of integer planes narrower than this are judged in one group of partial vectors, whose
// loads of a few samples each cost more than the plain code's comparisons. Float comparisons in
// vectors see tiny values as SSE is set to, so they stay.
constexpr int kNarrowestPlanes = 8;

bool suitsPlainCode(const Comparison& block) {
  const int depth = block.img1->depth;
  return depth != ZEM_DEPTH_32F && block.size.width < kNarrowestPlanes &&
         viewOfRegion(*block.img1).pixelStep == bytesPerSample(depth);
}

}  // namespace

void compareInVectors(const Comparison& block) {
  if (suitsPlainCode(block)) return compareInPlainCode(block);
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
