// The functors of arithmetic.h with their vector forms.
#pragma once

#include "arithmetic.h"
#include "vectormap.h"

namespace zem::simd {

// Adds vector overloads to the functors of arithmetic.h, whose own call operators stay visible
// through the using declarations, so one object takes single samples and whole vectors. Integer
// sums, differences and products stop at the limits of T, while float lanes are left unclamped.
// squareRegion runs VectorSquare over a region through VectorMap, and the last two helpers turn
// skips into the byte steps of a view.
struct VectorAdd : Add {
  using Add::operator();
  template <Lane T>
  Vec<T> operator()(Vec<T> a, Vec<T> b) const {
    return addSaturated(a, b);
  }
  Floats operator()(Floats a, Floats b) const { return a + b; }
};

struct VectorSubtract : Subtract {
  using Subtract::operator();
  template <Lane T>
  Vec<T> operator()(Vec<T> a, Vec<T> b) const {
    return subtractSaturated(a, b);
  }
  Floats operator()(Floats a, Floats b) const { return a - b; }
};

// There is no instruction for 32-bit products.
struct VectorMultiply : Multiply {
  using Multiply::operator();

  Vec<uint8_t> operator()(Vec<uint8_t> a, Vec<uint8_t> b) const {
    // A product above 32767 would pack as a negative one.
    const auto limit = [](Vec<int16_t> product) {
      // Read as unsigned, 255 * 255 = 65025 has an excess of 64770, and taking that off leaves
      // 255. Products up to 255 have no excess.
      const auto excess = subtractSaturated(product.as<uint16_t>(), Vec<uint16_t>::splat(255));
      return product - excess.as<int16_t>();
    };
    return narrowSaturated<uint8_t>(limit(widenLow(a) * widenLow(b)),
                                    limit(widenHigh(a) * widenHigh(b)));
  }
  Vec<int8_t> operator()(Vec<int8_t> a, Vec<int8_t> b) const {
    // No limit is needed here: the largest product, -128 * -128 = 16384, fits a signed word and
    // packs to 127.
    return narrowSaturated<int8_t>(widenLow(a) * widenLow(b), widenHigh(a) * widenHigh(b));
  }
  Vec<uint16_t> operator()(Vec<uint16_t> a, Vec<uint16_t> b) const {
    // A nonzero high half means overflow, and the OR then sets all bits: 300 * 300 has high half 1
    // and gives 65535.
    return (a * b) | ~equal(multiplyHigh(a, b), Vec<uint16_t>::zero());
  }
  Vec<int16_t> operator()(Vec<int16_t> a, Vec<int16_t> b) const {
    const Vec<int16_t> low = a * b;
    const Vec<int16_t> high = multiplyHigh(a, b);
    // Interleaving the halves rebuilds the full 32-bit products, so 300 * 300 = 90000 packs to
    // 32767.
    return narrowSaturated<int16_t>(interleaveLow(low, high).as<int32_t>(),
                                    interleaveHigh(low, high).as<int32_t>());
  }
  Floats operator()(Floats a, Floats b) const { return a * b; }
};

struct VectorSquare {
  static constexpr bool kInPairs = true;
  template <class V>
  requires std::is_invocable_v<VectorMultiply, V, V> V operator()(V a) const {
    return VectorMultiply{}(a, a);
  }
};

struct VectorShiftRight : ShiftRight {
  using ShiftRight::operator();
  template <Lane T>
  Vec<T> operator()(Vec<T> a) const {
    return a >> count;
  }
};

// The square kernels take whole regions. Their skips lead from the end of one row, or plane, to the
// start of the next.
template <Sample T>
void squareRegion(View src, View dst, Size size, int channels, MaskView mask = {}) {
  VectorMap<T, VectorSquare>{{}}({0, size, channels, src, src, dst, mask});
}

template <Sample T>
View viewOfPlanesBySkips(const void* data, Size size, ptrdiff_t rowSkip, ptrdiff_t planeSkip) {
  // Skips count samples, not bytes. The plane skip starts after the last row's own skip: width 10,
  // height 4 and skips 2 and 6 give steps of 12 and 54 samples.
  const ptrdiff_t rowStep = size.width + rowSkip;
  return viewOfPlanes<T>(data, (size.height * rowStep + planeSkip) * sizeof(T),
                         rowStep * sizeof(T));
}

template <Sample T>
View viewOfPixelsBySkip(const void* data, int width, ptrdiff_t channels, ptrdiff_t rowSkip) {
  return viewOfPixels<T>(data, channels, (width * channels + rowSkip) * sizeof(T));
}

}  // namespace zem::simd
