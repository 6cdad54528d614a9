// The cosine transform of small 16-bit matrices. Its intermediate values need more than 16 bits, so
// they are floats, in memory that is never allocated.
#include "../cosinelines.h"
#include "cosine.h"
#include "vector.h"
#include "vectorfloat.h"

using namespace zem;
using namespace zem::simd;

namespace {

// Carries a small matrix of shorts through the cosine transform in floats: widen, transform, then
// round back. The tables for each length live in static storage, are filled on first use and are
// shared by both directions. Two further functions convert between the integer depths and the
// shorts that the transform works on. Width and height must each be 4, 8, 16 or 32, since both the
// table index and the stack buffers depend on it.
constexpr int kLongest = 32;

struct Table {
  bool filled;
  std::array<float, size_t{kCosineTableFloats} * kLongest> values;
};

// For the lengths 4, 8, 16 and 32.
constinit std::array<Table, 4> tables{};

// The count of trailing zeros is the logarithm of a power of two, so 4 gives index 0 and 32 gives
// 3. A length of 2 would give -1.
const float* tableFor(int length) {
  Table& table = tables[std::countr_zero(static_cast<unsigned>(length)) - 2];
  if (!std::exchange(table.filled, true)) fillCosineTable(table.values.data(), length);
  return table.values.data();
}

// Without float vectors the lanes' operations stay calls, and a sample at a time is faster. Either
// way the results are storeRounded's.
void toFloats(const int16_t* src, float* dst, int count) {
#ifdef _ZEM_XR2
  // There is no loop for a remainder. The smallest matrix, 4 by 4, has 16 values, and larger ones
  // have a multiple of that.
  for (int i = 0; i < count; i += Floats::kLanes) Floats::load(src + i).store(dst + i);
#else
  std::copy_n(src, count, dst);
#endif
}

void toShorts(const float* src, int16_t* dst, int count) {
#ifdef _ZEM_XR2
  for (int i = 0; i < count; i += Floats::kLanes) storeRounded(dst + i, Floats::load(src + i));
#else
  // The limit comes before the narrowing, which would wrap 40000 to -25536.
  for (int i = 0; i < count; ++i)
    dst[i] = static_cast<int16_t>(std::lrint(inRangeOfSample<int16_t>(src[i])));
#endif
}

void transform(const int16_t* src, int16_t* dst, Size size, bool forward) {
  alignas(16) float work[kCosineWorkFloats * kLongest];
  float in[kLongest * kLongest];
  float out[kLongest * kLongest];
  // Rows follow each other without gaps. The source is read completely before the destination is
  // written, so both may be the same memory.
  const int count = size.width * size.height;
  toFloats(src, in, count);
  transformCosine(in, out, {size, tableFor(size.width), tableFor(size.height), work}, forward);
  toShorts(out, dst, count);
}

template <class From, class To>
void convert(const From* src, To* dst, int count) {
  runMmx([=] {
    forEachBlock<Vec<int16_t>::kLanes>(count, [=](ptrdiff_t i, auto lanes) {
      if constexpr (sizeof(From) == 1) {
        loadWidened(src + i, lanes).store(dst + i, lanes);
      } else {
        storeSaturated(dst + i, Vec<int16_t>::load(src + i, lanes), lanes);
      }
    });
  });
}

}  // namespace

// The height comes before the width here, while Size takes the width first.
void own_short_dct_2d_frw(const int16_t* src, int16_t* dst, int height, int width) {
  transform(src, dst, {width, height}, true);
}

void own_short_dct_2d_inv(const int16_t* src, int16_t* dst, int height, int width) {
  transform(src, dst, {width, height}, false);
}

// Frees nothing; the next request for a length fills its table again.
void own_short_factors_table_destroy() {
  for (Table& table : tables) table.filled = false;
}

// Any depth other than 8U and 8S is read as int16_t.
void own_convert_integer_to_short_tz(const void* src, int16_t* dst, int count, int depth) {
  if (depth == ZEM_DEPTH_8U) return convert(static_cast<const uint8_t*>(src), dst, count);
  if (depth == ZEM_DEPTH_8S) return convert(static_cast<const int8_t*>(src), dst, count);
  convert(static_cast<const int16_t*>(src), dst, count);
}

void own_convert_short_to_integer_tz(const int16_t* src, void* dst, int count, int depth) {
  if (depth == ZEM_DEPTH_8U) return convert(src, static_cast<uint8_t*>(dst), count);
  if (depth == ZEM_DEPTH_8S) return convert(src, static_cast<int8_t*>(dst), count);
  convert(src, static_cast<int16_t*>(dst), count);
}
