// The operations of the convolution chain on float rows, the saturation rows and the mask rows.
#include <bit>
#include <cmath>
#include <cstring>

#include "chain.h"
#include "floatrows.h"
#include "x87control.h"

namespace zem {
namespace {

// acc = op(src) or op(acc, src), whichever `op` takes.
template <class Op>
void foldRow(void* accRow, const void* srcRow, int len, Op op) {
  auto* acc = static_cast<float*>(accRow);
  const auto* src = static_cast<const float*>(srcRow);
  for (int i = 0; i < len; ++i) {
    if constexpr (std::is_invocable_v<Op, float>) {
      acc[i] = static_cast<float>(op(src[i]));
    } else {
      acc[i] = static_cast<float>(op(acc[i], src[i]));
    }
  }
}

// The nearest whole number, ties to even. From 2^23 on every float is whole, and below that adding
// 2^23 pushes the fraction out. On the x87 the compilers branch on a ternary of floats and on the
// sign in std::copysign, and rows of random sums send those branches the wrong way: there the
// choices index tables and the sign goes back by its bit. In SSE registers both are selections
// without a branch, and the row's loop vectorises, which tables would prevent.
float nearestWhole(float value) {
  constexpr float kFirstWithoutFraction = 0x1p23f;
  const float size = std::fabs(value);
  if constexpr (kOnX87<float>) {
    static constexpr float kShifters[] = {0, kFirstWithoutFraction};
    const float shifter = kShifters[size < kFirstWithoutFraction];
    constexpr uint32_t kSign = 0x80000000U;
    const uint32_t roundedSize =
        std::bit_cast<uint32_t>(roundedTo<float>(size + shifter) - shifter);
    return std::bit_cast<float>((roundedSize & ~kSign) | (std::bit_cast<uint32_t>(value) & kSign));
  } else {
    const float shifter = size < kFirstWithoutFraction ? kFirstWithoutFraction : 0;
    return std::copysign(roundedTo<float>(size + shifter) - shifter, value);
  }
}

// An arithmetic right shift of the rounded value. Done in floats it is exact and cannot wrap.
class Shift {
 public:
  explicit Shift(const OwnConvSlot& slot) : scale_{1.0f / float(1u << shiftOf(slot))} {}

  float operator()(float value) const {
    const float quotient = nearestWhole(value) * scale_;
    const float nearest = nearestWhole(quotient);
    if constexpr (kOnX87<float>) {
      static constexpr float kSteps[] = {0.0f, -1.0f};
      return nearest + kSteps[nearest > quotient];
    }
    return nearest + (nearest > quotient ? -1.0f : 0.0f);
  }

 private:
  float scale_;
};

void saturateFloats(const void* acc, void* dst, int len, int depth) {
  ownbFloatToInt(static_cast<const float*>(acc), dst, 1, len, bitsPerSample(depth),
                 conversionFlags(depth));
}

template <Sample T>
void saturateInts(const int* src, T* dst, int len) {
  for (int i = 0; i < len; ++i) dst[i] = saturate<T>(src[i]);
}

}  // namespace

void expandMask(uint8_t* bytes, ConstBitRow mask, int width, int samplesPerPixel) {
  // A mask drawn at random has runs of a pixel or two, whose search cost a row of one channel more
  // than the float kernels that it spares: there the row goes eight pixels at a time.
  if (samplesPerPixel == 1 && mask.bytes) {
    int x = 0;
    for (; x + 8 <= width; x += 8)
      std::memcpy(bytes + x, kMaskBytes[readBits(mask.at(x), 8)].data(), 8);
    for (; x < width; ++x) bytes[x] = mask[x] ? 0xFF : 0;
    return;
  }
  std::fill_n(bytes, ptrdiff_t{width} * samplesPerPixel, 0);
  forEachRun(mask, width, [&](ptrdiff_t first, ptrdiff_t length) {
    std::fill_n(bytes + first * samplesPerPixel, length * samplesPerPixel, 0xFF);
  });
}

}  // namespace zem

using namespace zem;

void owndZero(void* row, int len) { owniSet(0, static_cast<int*>(row), len); }

void owndSqRoot(void* row, int len) {
  foldRow(row, row, len, [](float value) { return std::sqrt(value); });
}

void ownddSet(void* acc, const void* src, int len) { std::memmove(acc, src, len * sizeof(float)); }

void ownddAdd(void* acc, const void* src, int len) {
  foldRow(acc, src, len, [](float sum, float value) { return sum + value; });
}

void ownddSqSet(void* acc, const void* src, int len) {
  foldRow(acc, src, len, [](float value) { return value * value; });
}

void ownddSqAdd(void* acc, const void* src, int len) {
  foldRow(acc, src, len, [](double sum, double value) { return value * value + sum; });
}

void ownddMod(void* acc, const void* src, int len) {
  foldRow(acc, src, len, [](float value) { return std::fabs(value); });
}

void ownddMax(void* acc, const void* src, int len) {
  foldRow(acc, src, len, [](float best, float value) { return value >= best ? value : best; });
}

void ownddMin(void* acc, const void* src, int len) {
  foldRow(acc, src, len, [](float best, float value) { return value <= best ? value : best; });
}

void ownddShiftSet(void* acc, const void* src, int len, const OwnConvSlot* slot) {
  foldRow(acc, src, len, Shift{*slot});
}

void ownddShiftAdd(void* acc, const void* src, int len, const OwnConvSlot* slot) {
  const Shift shift{*slot};
  foldRow(acc, src, len, [shift](float sum, float value) { return shift(value) + sum; });
}

void owndSatRow1U(const void* acc, void* dst, int len) {
  const auto* sums = static_cast<const float*>(acc);
  for (int i = 0; i < len; ++i) static_cast<uint8_t*>(dst)[i] = sums[i] > 0.5f;
}

void owndSatRow8U(const void* acc, void* dst, int len) {
  saturateFloats(acc, dst, len, ZEM_DEPTH_8U);
}

void owndSatRow8S(const void* acc, void* dst, int len) {
  saturateFloats(acc, dst, len, ZEM_DEPTH_8S);
}

void owndSatRow16U(const void* acc, void* dst, int len) {
  saturateFloats(acc, dst, len, ZEM_DEPTH_16U);
}

void owndSatRow16S(const void* acc, void* dst, int len) {
  saturateFloats(acc, dst, len, ZEM_DEPTH_16S);
}

void owndSatRow32S(const void* acc, void* dst, int len) {
  saturateFloats(acc, dst, len, ZEM_DEPTH_32S);
}

void owniSatRow1U(const int* src, unsigned char* dst, int len) {
  const FullPrecision precision;
  for (int i = 0; i < len; ++i) dst[i] = src[i] > 0;
}

void owniSatRow8U(const int* src, unsigned char* dst, int len) { saturateInts(src, dst, len); }
void owniSatRow8S(const int* src, signed char* dst, int len) { saturateInts(src, dst, len); }
void owniSatRow16U(const int* src, unsigned short* dst, int len) { saturateInts(src, dst, len); }
void owniSatRow16S(const int* src, short* dst, int len) { saturateInts(src, dst, len); }
void owniSatRow32F(const int* src, float* dst, int len) { saturateInts(src, dst, len); }

void ownGetMask1UCx(const ZemImage* mask, int x, int y, int n, unsigned char* out,
                    int samplesPerPixel) {
  const int count = std::min(n, mask->width - x);
  if (count <= 0 || samplesPerPixel <= 0) return;
  const auto* row =
      reinterpret_cast<const uint8_t*>(mask->imageData) + ptrdiff_t{y} * mask->widthStep;
  expandMask(out, bitRowAt(row, x), count, samplesPerPixel);
}

void ownGetMask1U(const ZemImage* mask, int x, int y, int n, unsigned char* out) {
  ownGetMask1UCx(mask, x, y, n, out, 1);
}

void ownGetMask1UC3(const ZemImage* mask, int x, int y, int n, unsigned char* out) {
  ownGetMask1UCx(mask, x, y, n, out, 3);
}
