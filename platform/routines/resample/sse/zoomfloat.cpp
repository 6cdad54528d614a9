// The zoom's single-precision line functions. Each formula adds weighted differences to one of its
// samples, so that a flat area stays flat.
#include "vectorfloat.h"
#include "vectorgather.h"
#include "zoomroutines.h"

namespace zem {
namespace {

using namespace simd;
constexpr int kLanes = Floats::kLanes;

// It starts from the nearer end, and so is exact at both.
Floats blend(Floats a, Floats b, Floats t) {
  const Floats late = greater(t, Floats::splat(0.5F));
  return select(late, b, a) + (b - a) * (t - (late & Floats::splat(1)));
}

// Lagrange's cubic through four values at -1, 0, 1 and 2.
class Cubic {
 public:
  explicit Cubic(Floats t) {
    const Floats one = Floats::splat(1), sixth = Floats::splat(1.0F / 6);
    const Floats rest = Floats::splat(2) - t;
    before_ = t * (t - one) * rest * sixth;
    next_ = t * (t + one) * rest * Floats::splat(0.5F);
    last_ = t * (t + one) * (t - one) * sixth;
  }

  // One weight for all lanes, with the same roundings. On the x87 the compiler would form equal
  // lanes in one register of extended precision.
  explicit Cubic(float t) {
    const auto single = [](auto value) { return roundedTo<float>(value); };
    const float rest = single(2 - t), low = single(t - 1), high = single(t + 1);
    before_ = Floats::splat(single(single(single(t * low) * rest) * (1.0F / 6)));
    next_ = Floats::splat(single(single(single(t * high) * rest) * 0.5F));
    last_ = Floats::splat(single(single(single(t * high) * low) * (1.0F / 6)));
  }

  Floats operator()(Floats a, Floats b, Floats c, Floats d) const {
    return b + (before_ * (a - b) + next_ * (c - b) + last_ * (d - b));
  }

 private:
  Floats before_, next_, last_;
};

template <Sample T, class Count>
[[gnu::always_inline]] inline Floats gather(const T* src, const int* table, Count lanes) {
  if constexpr (std::is_same_v<T, float>) {
    // Met in registers: one load of lanes just stored one by one would wait for the stores.
    const auto at = [=](int i) { return i < lanes ? src[table[i]] : 0.0F; };
    return Floats::of(at(0), at(1), at(2), at(3));
  } else {
    return Floats::load(
        gatherLanes<int32_t, kLanes>(lanes, [=](int i) { return src[table[i]]; }).data());
  }
}

template <Sample T>
void cubicAcrossPlane(const T* src, int width, const int* table, const float* weights, float* out) {
  forEachBlock<kLanes>(width, [=](ptrdiff_t x, auto lanes) {
    const auto taps = [=](int i) { return Floats::load(src + table[x + (i < lanes ? i : 0)] - 1); };
    Floats a = taps(0), b = taps(1), c = taps(2), d = taps(3);
    transpose(a, b, c, d);
    Cubic{Floats::load(weights + x, lanes)}(a, b, c, d).store(out + x, lanes);
  });
}

template <Sample T>
void cubicAcrossPixels(const T* src, int width, int channels, ptrdiff_t stride, const int* table,
                       const float* weights, float* out) {
  forEachBlock<kLanes>(width, [=](ptrdiff_t x, auto lanes) {
    const Cubic cubic{Floats::load(weights + x, lanes)};
    for (int c = 0; c < channels; ++c) {
      const auto tap = [=](int i) { return gather(src + c + i * stride, table + x, lanes); };
      const Floats::Lanes values = cubic(tap(-1), tap(0), tap(1), tap(2)).lanes();
      for (int i = 0; i < lanes; ++i) out[(x + i) * channels + c] = values[i];
    }
  });
}

// Inline in each line function: called, it took its rows on the stack, where the caller's two
// halves of each pair of pointers, stored apart and loaded as one, waited for both stores.
template <Sample T>
[[gnu::always_inline]] inline void cubicDown(T* dst, int count, int channels, int stride,
                                             float weight, std::array<const float*, 4> rows) {
  // A value this close below a whole number counts as that number.
  constexpr float kSlack = 1e-5F;
  const Cubic cubic{weight};
  storeBlocks<kLanes>(dst, count, channels, stride, [=](T* to, ptrdiff_t i, auto lanes) {
    const auto row = [=](int r) { return Floats::load(rows[r] + i, lanes); };
    const Floats values = cubic(row(0), row(1), row(2), row(3));
    storeTruncated(to, std::is_integral_v<T> ? values + Floats::splat(kSlack) : values, lanes);
  });
}

}  // namespace
}  // namespace zem

using namespace zem;

void CalcP_Lpl32_VAJ(const float* src, int width, const int* table, const float* weights,
                     float* out) {
  forEachBlock<kLanes>(width, [=](ptrdiff_t x, auto lanes) {
    blend(gather(src, table + x, lanes), gather(src + 1, table + x, lanes),
          Floats::load(weights + x, lanes))
        .store(out + x, lanes);
  });
}

void Calc_Lpl32_VAJ(float* dst, int count, float weight, const float* upper, const float* lower) {
  const Floats t = Floats::splat(weight);
  forEachBlock<kLanes>(count, [=](ptrdiff_t i, auto lanes) {
    blend(Floats::load(upper + i, lanes), Floats::load(lower + i, lanes), t).store(dst + i, lanes);
  });
}

void CalcP_Cpl8_VAJ(const uint8_t* src, int width, const int* table, const float* weights,
                    float* out) {
  cubicAcrossPlane(src, width, table, weights, out);
}

void CalcP_Cpix8_VAJ(const uint8_t* src, int width, int channels, int srcChannels, const int* table,
                     const float* weights, float* out) {
  cubicAcrossPixels(src, width, channels, srcChannels, table, weights, out);
}

void Calc_Cpl8_VAJ(uint8_t* dst, int count, float weight, const float* r0, const float* r1,
                   const float* r2, const float* r3) {
  cubicDown(dst, count, 1, 1, weight, {r0, r1, r2, r3});
}

void CalcP_Cpl16_VAJ(const uint16_t* src, int width, const int* table, const float* weights,
                     float* out) {
  cubicAcrossPlane(src, width, table, weights, out);
}

void CalcP_Cpix16_VAJ(const uint16_t* src, int width, int channels, int srcChannels,
                      const int* table, const float* weights, float* out) {
  cubicAcrossPixels(src, width, channels, srcChannels, table, weights, out);
}

void Calc_Cpl16_VAJ(uint16_t* dst, int count, float weight, const float* r0, const float* r1,
                    const float* r2, const float* r3) {
  cubicDown(dst, count, 1, 1, weight, {r0, r1, r2, r3});
}

void CalcP_Cpl32_VAJ(const float* src, int width, const int* table, const float* weights,
                     float* out) {
  cubicAcrossPlane(src, width, table, weights, out);
}

void CalcP_Cpix32_VAJ(const float* src, int width, int channels, int srcChannels, const int* table,
                      const float* weights, float* out) {
  cubicAcrossPixels(src, width, channels, srcChannels, table, weights, out);
}

void Calc_Cpl32_VAJ(float* dst, int count, float weight, const float* r0, const float* r1,
                    const float* r2, const float* r3) {
  cubicDown(dst, count, 1, 1, weight, {r0, r1, r2, r3});
}

void Calc_Cpix8_VAJ(uint8_t* dst, int count, int channels, int dstChannels, float weight,
                    const float* r0, const float* r1, const float* r2, const float* r3) {
  cubicDown(dst, count, channels, dstChannels, weight, {r0, r1, r2, r3});
}
