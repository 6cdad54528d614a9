// The moment kernels of the SSE build, which sum each row in four single-precision lanes.
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

#include "momentkernels.h"
#include "vectorfloat.h"

namespace zem {
namespace {

using simd::Floats;
constexpr int kLanes = Floats::kLanes;

// Lane i of entry n is `set` if bit 3 - i of n is 1, and 0 otherwise.
template <class T>
constexpr auto nibbleTable(T set) {
  std::array<std::array<T, kLanes>, 16> table{};
  for (int n = 0; n < 16; ++n) {
    for (int i = 0; i < kLanes; ++i) table[n][i] = (n & 8 >> i) != 0 ? set : 0;
  }
  return table;
}

constexpr auto mskTbl = nibbleTable(~uint32_t{0});
constexpr auto cvt1UTbl = nibbleTable(1.0F);

// The first `count` (1 to 4) pixels of a row. A mask without bytes has them all.
int nibbleOf(ConstBitRow row, ptrdiff_t x, int count) {
  return (row.bytes ? readBits(row.at(x), count) : leadingBits(count)) >> 4;
}

// The sums of sample * x^m over a row, by lane.
class LaneSums {
 public:
  LaneSums() { sums_.fill(Floats::zero()); }

  // Adds `count` pixels from column x0 on. samples(i, lanes) gives those from pixel i.
  template <class Samples>
  void add(int x0, int count, Samples samples) {
    Floats columns = Floats::splat(roundedTo<float>(x0)) + Floats::of(0, 1, 2, 3);
    simd::forEachBlock<kLanes>(count, [&](ptrdiff_t i, auto lanes) {
      Floats terms = samples(i, lanes);
      for (Floats& sum : sums_) {
        sum = sum + terms;
        terms = terms * columns;
      }
      columns = columns + Floats::splat(kLanes);
    });
  }

  void addTo(double* moments, int y) const {
    std::array<long double, kMaxMomentOrder + 1> row;
    for (size_t m = 0; m < row.size(); ++m) {
      const Floats pairs = sums_[m] + simd::shuffle<2, 3, 0, 1>(sums_[m], sums_[m]);
      row[m] = (pairs + simd::shuffle<1, 0, 3, 2>(pairs, pairs)).lanes()[0];
    }
    addRowMoments(row, y, moments);
  }

 private:
  std::array<Floats, kMaxMomentOrder + 1> sums_;
};

template <Sample T, class Count>
Floats gather(const T* first, ptrdiff_t stride, Count count) {
  if (stride == 1) return Floats::load(first, count);
  std::array<T, kLanes> samples{};
  for (int k = 0; k < count; ++k) samples[k] = first[k * stride];
  return Floats::load(samples.data());
}

template <Sample T>
void addMoments(View view, Rect rect, MaskView mask, double* sums) {
  const ptrdiff_t stride = view.stride<T>();
  for (int y = 0; y < rect.height; ++y) {
    LaneSums row;
    row.add(rect.x, rect.width, [&, samples = view.row<T>(y)](ptrdiff_t i, auto lanes) {
      const Floats values = gather(samples + i * stride, stride, lanes);
      return mask ? values & std::bit_cast<Floats>(mskTbl[nibbleOf(mask.row(y), i, lanes)])
                  : values;
    });
    row.addTo(sums, rect.y + y);
  }
}

// Up to this many pixels a row costs less in whole numbers than in lanes (below); on longer rows
// the lanes' four pixels a step gain more than their setup costs. On i386, where the sums' 64-bit
// integers take pairs of registers, the lanes cost less at every width.
constexpr int kWholeNumberRow = 48;
constexpr bool kWholeNumbersPay = sizeof(void*) == 8;

// Whether the lanes and the extended sums below hold every value exactly, so that the moments are
// the whole numbers that integers find. A float holds every sum of x^3 along the row while the sum
// over all columns up to the last, (x(x + 1) / 2)^2, is below 2^24; a double holds every moment of
// the rectangle, and each of its products with y, below 2^53, and `sums` must be whole, not
// negative (a negative zero plus zero is zero or not by the rounding mode) and small enough to take
// them.
bool isExactInLanes(Rect rect, const double* sums) {
  constexpr int kLastColumn = 90;
  constexpr double kWholeDoubles = 0x1p52;
  const int lastX = rect.x + rect.width - 1, lastY = rect.y + rect.height - 1;
  if (rect.x < 0 || rect.y < 0 || lastX > kLastColumn) return false;
  const double reach = std::max({lastX, lastY, 1});
  const double bound = static_cast<double>(rect.width) * rect.height * reach * reach * reach;
  if (bound >= kWholeDoubles) return false;
  return std::all_of(sums, sums + std::tuple_size_v<MomentSums>, [&](double sum) {
    return sum >= 0 && !std::signbit(sum) && sum < kWholeDoubles - bound &&
           sum == static_cast<double>(int64_t(sum));
  });
}

// The sums of 1, k, k^2 and k^3 over the places k (0 to 7, from the top bit) set in a byte.
struct ByteSums {
  int16_t count, first, second, third;
};

constexpr std::array<ByteSums, 256> kByteSums = [] {
  std::array<ByteSums, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    int sums[kMaxMomentOrder + 1] = {};
    for (int k = 0; k < CHAR_BIT; ++k) {
      if ((byte & (0x80 >> k)) == 0) continue;
      for (int p = 0, power = 1; p <= kMaxMomentOrder; ++p, power *= k) sums[p] += power;
    }
    table[byte] = {int16_t(sums[0]), int16_t(sums[1]), int16_t(sums[2]), int16_t(sums[3])};
  }
  return table;
}();

// The exact moments of a rectangle that isExactInLanes accepts, in whole numbers, a byte of pixels
// at a time: on rows of a few words that is less work than the lanes' setup and the extended
// combination of each row.
void addExactBitMoments(const View& view, Rect rect, MaskView mask, double* sums) {
  std::array<int64_t, std::tuple_size_v<MomentSums>> totals{};
  for (int y = 0; y < rect.height; ++y) {
    // Kept apart, not in an array: the compiler's vectors over an array stored its members one by
    // one and then loaded them as one, which waited for the stores.
    int64_t count = 0, first = 0, second = 0, third = 0;
    for (int x = 0; x < rect.width; x += CHAR_BIT) {
      const int few = std::min(rect.width - x, CHAR_BIT);
      const ConstBitRow selected = mask.row(y);
      unsigned bits = readBits(view.bits(y).at(x), few);
      if (selected.bytes) bits &= readBits(selected.at(x), few);
      // The binomial expansions of (at + k)^p.
      const ByteSums& k = kByteSums[bits];
      const int64_t at = rect.x + x;
      count += k.count;
      first += k.first + at * k.count;
      second += k.second + at * (2 * k.first + at * k.count);
      third += k.third + at * (3 * k.second + at * (3 * k.first + at * k.count));
    }
    const int64_t line = rect.y + y, square = line * line;
    totals[momentIndex(0, 0)] += count;
    totals[momentIndex(1, 0)] += first;
    totals[momentIndex(2, 0)] += second;
    totals[momentIndex(3, 0)] += third;
    totals[momentIndex(0, 1)] += count * line;
    totals[momentIndex(1, 1)] += first * line;
    totals[momentIndex(2, 1)] += second * line;
    totals[momentIndex(0, 2)] += count * square;
    totals[momentIndex(1, 2)] += first * square;
    totals[momentIndex(0, 3)] += count * square * line;
  }
  for (size_t i = 0; i < totals.size(); ++i) sums[i] += static_cast<double>(totals[i]);
}

// The lanes start again at the first 32-bit boundary of the row.
void addBitMoments(const void* data, int bitX, int rowStep, Rect rect, MaskView mask,
                   double* sums) {
  const View view = viewOfBits(data, bitX, rowStep);
  if (kWholeNumbersPay && rect.width <= kWholeNumberRow && isExactInLanes(rect, sums)) {
    return addExactBitMoments(view, rect, mask, sums);
  }
  const int head = std::min(-bitX & 31, rect.width);
  for (int y = 0; y < rect.height; ++y) {
    LaneSums row;
    const auto addPixels = [&](int first, int count) {
      row.add(rect.x + first, count, [&](ptrdiff_t i, int lanes) {
        const int set = nibbleOf(view.bits(y), first + i, lanes);
        return Floats::load(cvt1UTbl[set & nibbleOf(mask.row(y), first + i, lanes)].data());
      });
    };
    addPixels(0, head);
    addPixels(head, rect.width - head);
    row.addTo(sums, rect.y + y);
  }
}

}  // namespace

OwnMoments* momentKernelFor(const ZemImage& image, bool masked) {
  // By depthSlot, and then by whether the samples are consecutive and whether there is a mask.
  static constexpr OwnMoments* kKernels[][2][2] = {
      {{ownMoments1U, ownMaskMoments1U}, {ownMoments1U, ownMaskMoments1U}},
      {{ownMoments8U, ownMaskMoments8U}, {ownMomentsPlane8U, ownMaskMomentsPlane8U}},
      {{ownMoments8S, ownMaskMoments8S}, {ownMomentsPlane8S, ownMaskMomentsPlane8S}},
      {{ownMoments16U, ownMaskMoments16U}, {ownMomentsPlane16U, ownMaskMomentsPlane16U}},
      {{ownMoments16S, ownMaskMoments16S}, {ownMomentsPlane16S, ownMaskMomentsPlane16S}},
      {{ownMoments32S, ownMaskMoments32S}, {ownMomentsPlane32S, ownMaskMomentsPlane32S}},
      {{ownMoments32F, ownMaskMoments32F}, {ownMomentsPlane32F, ownMaskMomentsPlane32F}},
  };
  return kKernels[depthSlot(image.depth)][isPlanar(image) || image.nChannels == 1][masked];
}

}  // namespace zem

using namespace zem;

void ownMoments1U(int x0, int y0, const void* data, int rowStep, int bitX, const unsigned char*,
                  int, int, int width, int height, double* sums) {
  addBitMoments(data, bitX, rowStep, {x0, y0, width, height}, {}, sums);
}

void ownMaskMoments1U(int x0, int y0, const void* data, int rowStep, int bitX,
                      const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                      int height, double* sums) {
  addBitMoments(data, bitX, rowStep, {x0, y0, width, height},
                viewOfMask(maskRow, maskBitX, maskStep), sums);
}

void ownMoments8U(int x0, int y0, const void* data, int rowStep, int pixelStep,
                  const unsigned char*, int, int, int width, int height, double* sums) {
  addMoments<uint8_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMoments8U(int x0, int y0, const void* data, int rowStep, int pixelStep,
                      const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                      int height, double* sums) {
  addMoments<uint8_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height},
                      viewOfMask(maskRow, maskBitX, maskStep), sums);
}

void ownMomentsPlane8U(int x0, int y0, const void* data, int rowStep, int, const unsigned char*,
                       int, int, int width, int height, double* sums) {
  addMoments<uint8_t>(viewOfPlanes<uint8_t>(data, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMomentsPlane8U(int x0, int y0, const void* data, int rowStep, int,
                           const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                           int height, double* sums) {
  addMoments<uint8_t>(viewOfPlanes<uint8_t>(data, 0, rowStep), {x0, y0, width, height},
                      viewOfMask(maskRow, maskBitX, maskStep), sums);
}

void ownMoments8S(int x0, int y0, const void* data, int rowStep, int pixelStep,
                  const unsigned char*, int, int, int width, int height, double* sums) {
  addMoments<int8_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMoments8S(int x0, int y0, const void* data, int rowStep, int pixelStep,
                      const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                      int height, double* sums) {
  addMoments<int8_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height},
                     viewOfMask(maskRow, maskBitX, maskStep), sums);
}

void ownMomentsPlane8S(int x0, int y0, const void* data, int rowStep, int, const unsigned char*,
                       int, int, int width, int height, double* sums) {
  addMoments<int8_t>(viewOfPlanes<int8_t>(data, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMomentsPlane8S(int x0, int y0, const void* data, int rowStep, int,
                           const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                           int height, double* sums) {
  addMoments<int8_t>(viewOfPlanes<int8_t>(data, 0, rowStep), {x0, y0, width, height},
                     viewOfMask(maskRow, maskBitX, maskStep), sums);
}

void ownMoments16U(int x0, int y0, const void* data, int rowStep, int pixelStep,
                   const unsigned char*, int, int, int width, int height, double* sums) {
  addMoments<uint16_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMoments16U(int x0, int y0, const void* data, int rowStep, int pixelStep,
                       const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                       int height, double* sums) {
  addMoments<uint16_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height},
                       viewOfMask(maskRow, maskBitX, maskStep), sums);
}

void ownMomentsPlane16U(int x0, int y0, const void* data, int rowStep, int, const unsigned char*,
                        int, int, int width, int height, double* sums) {
  addMoments<uint16_t>(viewOfPlanes<uint16_t>(data, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMomentsPlane16U(int x0, int y0, const void* data, int rowStep, int,
                            const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                            int height, double* sums) {
  addMoments<uint16_t>(viewOfPlanes<uint16_t>(data, 0, rowStep), {x0, y0, width, height},
                       viewOfMask(maskRow, maskBitX, maskStep), sums);
}

void ownMoments16S(int x0, int y0, const void* data, int rowStep, int pixelStep,
                   const unsigned char*, int, int, int width, int height, double* sums) {
  addMoments<int16_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMoments16S(int x0, int y0, const void* data, int rowStep, int pixelStep,
                       const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                       int height, double* sums) {
  addMoments<int16_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height},
                      viewOfMask(maskRow, maskBitX, maskStep), sums);
}

void ownMomentsPlane16S(int x0, int y0, const void* data, int rowStep, int, const unsigned char*,
                        int, int, int width, int height, double* sums) {
  addMoments<int16_t>(viewOfPlanes<int16_t>(data, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMomentsPlane16S(int x0, int y0, const void* data, int rowStep, int,
                            const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                            int height, double* sums) {
  addMoments<int16_t>(viewOfPlanes<int16_t>(data, 0, rowStep), {x0, y0, width, height},
                      viewOfMask(maskRow, maskBitX, maskStep), sums);
}

void ownMoments32S(int x0, int y0, const void* data, int rowStep, int pixelStep,
                   const unsigned char*, int, int, int width, int height, double* sums) {
  addMoments<int32_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMoments32S(int x0, int y0, const void* data, int rowStep, int pixelStep,
                       const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                       int height, double* sums) {
  addMoments<int32_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height},
                      viewOfMask(maskRow, maskBitX, maskStep), sums);
}

void ownMomentsPlane32S(int x0, int y0, const void* data, int rowStep, int, const unsigned char*,
                        int, int, int width, int height, double* sums) {
  addMoments<int32_t>(viewOfPlanes<int32_t>(data, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMomentsPlane32S(int x0, int y0, const void* data, int rowStep, int,
                            const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                            int height, double* sums) {
  addMoments<int32_t>(viewOfPlanes<int32_t>(data, 0, rowStep), {x0, y0, width, height},
                      viewOfMask(maskRow, maskBitX, maskStep), sums);
}

void ownMoments32F(int x0, int y0, const void* data, int rowStep, int pixelStep,
                   const unsigned char*, int, int, int width, int height, double* sums) {
  addMoments<float>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMoments32F(int x0, int y0, const void* data, int rowStep, int pixelStep,
                       const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                       int height, double* sums) {
  addMoments<float>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height},
                    viewOfMask(maskRow, maskBitX, maskStep), sums);
}

void ownMomentsPlane32F(int x0, int y0, const void* data, int rowStep, int, const unsigned char*,
                        int, int, int width, int height, double* sums) {
  addMoments<float>(viewOfPlanes<float>(data, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMomentsPlane32F(int x0, int y0, const void* data, int rowStep, int,
                            const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                            int height, double* sums) {
  addMoments<float>(viewOfPlanes<float>(data, 0, rowStep), {x0, y0, width, height},
                    viewOfMask(maskRow, maskBitX, maskStep), sums);
}
