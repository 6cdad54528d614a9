// A group of pixels with each channel in vectors of its own, from and to either data order.
#pragma once

#include "vector.h"

namespace zem::simd {

template <Lane T, int kChannels>
requires(sizeof(T) < 4) class PixelGroup {
 public:
  using V = Vec<T>;
  static constexpr int kPixels = 2 * V::kLanes;

  // The first, or the second, half of the pixels.
  V& at(int channel, int half) { return vectors_[2 * channel + half]; }

  // `count` is as for Vec::load: Whole<kPixels> or fewer pixels.
  template <class Count>
  static PixelGroup fromPixels(const T* from, Count count) {
    PixelGroup group;
    group.load(0, kChannels, from, count);
#pragma GCC unroll 5
    for (int step = 1; step < kPixels; step *= 2) group.riffle();
    return group;
  }

  // Planes are planeStep samples apart.
  template <class Count>
  static PixelGroup fromPlanes(const T* from, ptrdiff_t planeStep, Count count) {
    PixelGroup group;
    for (int c = 0; c < kChannels; ++c) group.load(c, 1, from + c * planeStep, count);
    return group;
  }

  template <class Count>
  void toPixels(T* to, Count count) const {
    PixelGroup group = *this;
#pragma GCC unroll 5
    for (int step = 1; step < kPixels; step *= 2) group.unriffle();
    group.store(0, kChannels, to, count);
  }

  template <class Count>
  void toPlanes(T* to, ptrdiff_t planeStep, Count count) const {
    for (int c = 0; c < kChannels; ++c) store(c, 1, to + c * planeStep, count);
  }

 private:
  using Vectors = std::array<V, 2 * kChannels>;

  void load(int first, int channels, const T* from, Whole<kPixels>) {
    for (int i = 0; i < 2 * channels; ++i) at(first, i) = V::load(from + i * V::kLanes);
  }
  void load(int first, int channels, const T* from, int count) {
    std::array<T, kChannels * kPixels> samples{};
    std::copy_n(from, channels * count, samples.data());
    load(first, channels, samples.data(), Whole<kPixels>{});
  }

  void store(int first, int channels, T* to, Whole<kPixels>) const {
    for (int i = 0; i < 2 * channels; ++i) vectors_[2 * first + i].store(to + i * V::kLanes);
  }
  void store(int first, int channels, T* to, int count) const {
    std::array<T, kChannels * kPixels> samples;
    store(first, channels, samples.data(), Whole<kPixels>{});
    std::copy_n(samples.data(), channels * count, to);
  }

  // Interleaves the two halves of all n samples, which takes sample i to place 2i mod (n - 1).
  // Multiplying the places by kPixels in this way turns pixel order into plane order.
  void riffle() {
    const Vectors old = vectors_;
    for (int i = 0; i < kChannels; ++i) {
      vectors_[2 * i] = interleaveLow(old[i], old[i + kChannels]);
      vectors_[2 * i + 1] = interleaveHigh(old[i], old[i + kChannels]);
    }
  }

  void unriffle() {
    constexpr int kBits = 8 * sizeof(T);
    const auto upperHalves = [](Vec<Doubled<T>> a, Vec<Doubled<T>> b) {
      return V{narrowSaturated<std::make_signed_t<T>>(a >> kBits, b >> kBits).bits};
    };
    const Vectors old = vectors_;
    for (int i = 0; i < kChannels; ++i) {
      const Vec<Doubled<T>> a{old[2 * i].bits}, b{old[2 * i + 1].bits};
      vectors_[i] = upperHalves(a << kBits, b << kBits);
      vectors_[i + kChannels] = upperHalves(a, b);
    }
  }

  Vectors vectors_;
};

}  // namespace zem::simd
