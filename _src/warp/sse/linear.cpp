// Bilinear sampling of a run of single-precision positions.
#include "form.h"

namespace zem::warp {
namespace {

using simd::Floats;

// Weights of 14 bits. The rows are blended to 1/64, and the result is truncated.
struct TruncatingBlend {
  // With 14 bits a weight of one is 16384, which fits a signed 16-bit lane; 15 bits would make it
  // 32768 and overflow. The rows bring 6 more fraction bits, hence the shift by 20 in each of the
  // three finishing functions.
  static constexpr int kFractionBits = 14;
  using Ints = simd::Vec<int32_t>;

  // The weights of the lower row and of the upper one, pair by pair.
  struct Weights {
    // `low` serves the first kLanes positions and `high` the next kLanes, matching the low and
    // high interleaving in `finish`. Construction therefore reads 2 * kLanes fractions.
    Ints low, high;

    explicit Weights(const int32_t* fractions)
        : low{of(Ints::load(fractions))}, high{of(Ints::load(fractions + Ints::kLanes))} {}

    // Packs two 16-bit weights into each 32-bit lane: the upper row's in the low half and the
    // lower row's in the high half. A fraction of 4096, a quarter, gives 12288 and 4096. Fractions
    // must stay within 0 to 16384, or the difference would go negative and spill its sign into the
    // high half.
    static Ints of(Ints lower) { return lower << 16 | (Ints::splat(1 << kFractionBits) - lower); }
  };

  // Interleaving puts each top word directly below its bottom word, the order in which `of` packs
  // the weights. Narrowing the two halves together then restores the original order of the lanes.
  static Words finish(Words top, Words bottom, const Weights& fy) {
    const auto half = [&](Words rows, Ints weights) {
      // For 100 above 200 the rows hold 6400 and 12800. With a fraction of 4096 the sum is 6400 *
      // 12288 + 12800 * 4096 = 131072000, and the shift gives 125. The 33 is far below half of
      // 2^20, so the result is still cut rather than rounded to nearest.
      return (multiplyAddPairs(rows, weights.as<int16_t>()) + Ints::splat(33)) >> 20;
    };
    return simd::narrowSaturated<int16_t>(half(interleaveLow(top, bottom), fy.low),
                                          half(interleaveHigh(top, bottom), fy.high));
  }
  // The scalar twin of `finish`. Both, and `finishLanes`, must keep the same constant and shift,
  // or a sample's value would depend on which of them computed it.
  static int finishOne(int top, int bottom, int fy) {
    return (top * ((1 << kFractionBits) - fy) + bottom * fy + 33) >> 20;
  }
#ifdef __SSE2__
  // The four lowest words of each.
  static __m128i finishLanes(__m128i top, __m128i bottom, int fy) {
    // One fraction serves all lanes, since they are channels of one pixel. The halves are laid out
    // as in `Weights::of`.
    const __m128i weights = _mm_set1_epi32(fy << 16 | ((1 << kFractionBits) - fy));
    const __m128i sums = _mm_madd_epi16(_mm_unpacklo_epi16(top, bottom), weights);
    const __m128i results = _mm_srai_epi32(_mm_add_epi32(sums, _mm_set1_epi32(33)), 20);
    // Packing needs two operands, so the four results are simply repeated in the upper words.
    return _mm_packs_epi32(results, results);
  }
#endif
};

// The channels of a pixel, and 0 in a lane that it lacks. A vector loaded from the few samples
// just copied to the stack would wait for the copy, four times a pixel, so three go in one at a
// time: floats, and on x86-64 integers too. Without SSE2 an integer would convert on the x87, and
// the vocabulary's lane by lane conversion from the copy is faster.
template <Sample T, int kChannels>
Floats loadPixel(const T* from) {
  // A float holds integers exactly up to 2^24, so 8-bit and 16-bit samples convert without loss,
  // while wider integers might not.
  static_assert(std::is_floating_point_v<T> || sizeof(T) <= 2, "exact in a float");
  // Only a pixel with as many channels as the vector has lanes is loaded whole. With three
  // channels a full load would also read a fourth sample, which may lie beyond the end of the row.
  if constexpr (kChannels == Floats::kLanes) {
    return Floats::load(from);
  } else {
    static_assert(kChannels == 3);
#ifndef __x86_64__
    if constexpr (!std::is_floating_point_v<T>) return Floats::load(from, kChannels);
#endif
    return Floats::of(float(from[0]), float(from[1]), float(from[2]), 0.0F);
  }
}

// The channels of one pixel side by side.
template <Sample T, int kChannels>
void blendChannels(const Cells<float>& cells, const View& src, const View& dst) {
  // Blends along x in the upper and the lower row, then along y between the two. Each position
  // takes four pixel loads, but all its channels share the arithmetic.
  cells.forEachHeld([&](int k) {
    const auto at = [&](ptrdiff_t step) {
      // The offset and step are added before the cast, so they count in the units of `src.data`
      // and not in samples.
      return loadPixel<T, kChannels>(reinterpret_cast<const T*>(src.data + cells.offset[k] + step));
    };
    const auto blend = [](Floats a, Floats b, float fraction) {
      // This form takes one multiplication, but it rounds differently from the one in
      // `blendPixels`. In floats, with a = 100000000, b = 1 and a fraction of 1, b - a rounds to
      // -100000000 and the result is 0, where the other form gives 1. Exchanging them would change
      // results.
      return a + Floats::splat(fraction) * (b - a);
    };
    const Floats top = blend(at(0), at(cells.right), cells.fx[k]);
    const Floats bottom = blend(at(cells.down), at(cells.down + cells.right), cells.fx[k]);
    // The count limits the store to the pixel's own channels, so the filler lane of a
    // three-channel pixel is not written over its neighbour.
    storeRounded(sampleAt<T>(dst, k, 0), blend(top, bottom, cells.fy[k]), kChannels);
  });
}

// One channel of four pixels side by side.
template <Sample T>
void blendPixels(const Cells<float>& cells, const View& src, const View& dst) {
  std::array<T, kStretch> results;
  // Steps by whole vectors, so the last group may run past `count`: with 5 positions it covers
  // entries 4 to 7. The offsets and fractions up to the next multiple of four must therefore be
  // readable, and the offsets must lead to readable samples.
  for (int k = 0; k < cells.count; k += Floats::kLanes) {
    const auto at = [&](ptrdiff_t step) {
      const auto lane = [&](int i) -> float {
        // The four positions may lie anywhere in the source, so their samples are fetched one by
        // one; only the blending is done in vectors.
        return *reinterpret_cast<const T*>(src.data + cells.offset[k + i] + step);
      };
      return Floats::of(lane(0), lane(1), lane(2), lane(3));
    };
    const auto blend = [](Floats a, Floats b, Floats fraction) {
      // At a fraction of 0 or 1 one weight vanishes, so finite samples come back exactly.
      return a * (Floats::splat(1) - fraction) + b * fraction;
    };
    const Floats fx = Floats::load(&cells.fx[k]);
    const Floats top = blend(at(0), at(cells.right), fx);
    const Floats bottom = blend(at(cells.down), at(cells.down + cells.right), fx);
    storeRounded(&results[k], blend(top, bottom, Floats::load(&cells.fy[k])));
  }
  // The loop stores four neighbouring results at a time, which the destination's pixel step need
  // not allow. They are collected on the stack first and spread out here.
  cells.scatter(results.data(), dst);
}

// The common body of the exported functions below. Bytes take the integer path through
// `TruncatingBlend`; wider samples are blended in floats and rounded on storing.
template <Sample T, Bounds kBounds>
void sampleRun(View src, View dst, int channels, Box box, Positions<float> positions) {
  // The view starts at the box's first pixel, while the box and the limits keep the image's
  // coordinates. The two must be moved together.
  const Source source{src.at(box.x0, box.y0),           box,      {double(box.x0), double(box.y0)},
                      {double(box.x1), double(box.y1)}, channels, ZEM_INTER_LINEAR};
  if constexpr (sizeof(T) == 1) {
    sampleBytes<TruncatingBlend, kBounds>(source, positions, dst);
  } else {
    // Only checked runs are trimmed. A false result ends the run before any sample is blended.
    if (kBounds == kChecked && !trimToHeld(source, positions, dst)) return;
    // Blending whole pixels needs the channels to be adjacent on both sides and the pixel steps to
    // agree. Other layouts, such as planes or fewer than three channels, go channel by channel.
    const bool wholePixels = channels >= 3 && src.channelStep == sizeof(T) &&
                             dst.channelStep == sizeof(T) && src.pixelStep == dst.pixelStep;
    forEachStretch<float, 0, kBounds>(
        source, positions, dst, [&](const Cells<float>& cells, const View& to) {
          if (wholePixels)
            return (channels == 3 ? blendChannels<T, 3> : blendChannels<T, 4>)(cells, source.view,
                                                                               to);
          // The cells are worked out once for a stretch and reused for each channel; only the
          // views move on.
          for (int c = 0; c < channels; ++c)
            blendPixels<T>(cells, source.view.channel(c), to.channel(c));
        });
  }
}

template <Sample T>
View viewOfPixelSteps(const T* data, ptrdiff_t pixelStep, ptrdiff_t rowStep) {
  // The row step counts samples and is scaled to bytes here, so 640 becomes 1280 for 16-bit
  // samples. The pixel step is passed on unscaled.
  return viewOfPixels<T>(data, pixelStep, rowStep * sizeof(T));
}

template <Sample T>
View viewOfPlaneSteps(const T* data, ptrdiff_t planeStep, ptrdiff_t rowStep) {
  // Unlike the pixel step above, the plane step is scaled to bytes, as is the row step.
  return viewOfPlanes<T>(data, planeStep * sizeof(T), rowStep * sizeof(T));
}

}  // namespace

// `coords` holds all n x coordinates and then all n y coordinates: for n = 8, x is in entries 0 to
// 7 and y in 8 to 15. The destination is a single row, so its row step is 0.
void owndVectLinearPixel8U(const uint8_t* src, int srcStep, int srcSpacing, uint8_t* dst,
                           int dstSpacing, int nChannels, int lastX, int lastY, const float* coords,
                           int n) {
  sampleRun<uint8_t, kTrusted>(viewOfPixelSteps(src, srcSpacing, srcStep),
                               viewOfPixelSteps(dst, dstSpacing, 0), nChannels,
                               {0, 0, lastX, lastY}, {coords, coords + n, n});
}

// Here the box may start anywhere, and `src` still points to pixel (0, 0), since `sampleRun` moves
// to the box's corner itself.
void owndVectLinearPixel8Uc(const uint8_t* src, int srcStep, int srcSpacing, uint8_t* dst,
                            int dstSpacing, int nChannels, int xMin, int yMin, int xMax, int yMax,
                            const float* coords, int n) {
  sampleRun<uint8_t, kChecked>(viewOfPixelSteps(src, srcSpacing, srcStep),
                               viewOfPixelSteps(dst, dstSpacing, 0), nChannels,
                               {xMin, yMin, xMax, yMax}, {coords, coords + n, n});
}

void owndVectLinearPlane8U(const uint8_t* src, int srcStep, int srcSpacing, uint8_t* dst,
                           int dstSpacing, int nChannels, int lastX, int lastY, const float* coords,
                           int n) {
  sampleRun<uint8_t, kTrusted>(viewOfPlaneSteps(src, srcSpacing, srcStep),
                               viewOfPlaneSteps(dst, dstSpacing, 0), nChannels,
                               {0, 0, lastX, lastY}, {coords, coords + n, n});
}

void owndVectLinearPlane8Uc(const uint8_t* src, int srcStep, int srcSpacing, uint8_t* dst,
                            int dstSpacing, int nChannels, int xMin, int yMin, int xMax, int yMax,
                            const float* coords, int n) {
  sampleRun<uint8_t, kChecked>(viewOfPlaneSteps(src, srcSpacing, srcStep),
                               viewOfPlaneSteps(dst, dstSpacing, 0), nChannels,
                               {xMin, yMin, xMax, yMax}, {coords, coords + n, n});
}

// The trusted variants do not trim, so the caller answers for every position lying within 0 to
// lastX and 0 to lastY.
void owndVectLinearPixel16U(const uint16_t* src, int srcStep, int srcSpacing, uint16_t* dst,
                            int dstSpacing, int nChannels, int lastX, int lastY,
                            const float* coords, int n) {
  sampleRun<uint16_t, kTrusted>(viewOfPixelSteps(src, srcSpacing, srcStep),
                                viewOfPixelSteps(dst, dstSpacing, 0), nChannels,
                                {0, 0, lastX, lastY}, {coords, coords + n, n});
}

// The checked 16-bit and float variants take x and y as separate arrays, while the checked byte
// variants expect them packed in one.
void owndVectLinearPixel16Uc(const uint16_t* src, int srcStep, int srcSpacing, uint16_t* dst,
                             int dstSpacing, int nChannels, int xMin, int yMin, int xMax, int yMax,
                             const float* xs, const float* ys, int n) {
  sampleRun<uint16_t, kChecked>(viewOfPixelSteps(src, srcSpacing, srcStep),
                                viewOfPixelSteps(dst, dstSpacing, 0), nChannels,
                                {xMin, yMin, xMax, yMax}, {xs, ys, n});
}

void owndVectLinearPlane16U(const uint16_t* src, int srcStep, int srcSpacing, uint16_t* dst,
                            int dstSpacing, int nChannels, int lastX, int lastY,
                            const float* coords, int n) {
  sampleRun<uint16_t, kTrusted>(viewOfPlaneSteps(src, srcSpacing, srcStep),
                                viewOfPlaneSteps(dst, dstSpacing, 0), nChannels,
                                {0, 0, lastX, lastY}, {coords, coords + n, n});
}

void owndVectLinearPlane16Uc(const uint16_t* src, int srcStep, int srcSpacing, uint16_t* dst,
                             int dstSpacing, int nChannels, int xMin, int yMin, int xMax, int yMax,
                             const float* xs, const float* ys, int n) {
  sampleRun<uint16_t, kChecked>(viewOfPlaneSteps(src, srcSpacing, srcStep),
                                viewOfPlaneSteps(dst, dstSpacing, 0), nChannels,
                                {xMin, yMin, xMax, yMax}, {xs, ys, n});
}

// Float samples take the same path as 16-bit ones, with steps counted in floats.
void owndVectLinearPixel32F(const float* src, int srcStep, int srcSpacing, float* dst,
                            int dstSpacing, int nChannels, int lastX, int lastY,
                            const float* coords, int n) {
  sampleRun<float, kTrusted>(viewOfPixelSteps(src, srcSpacing, srcStep),
                             viewOfPixelSteps(dst, dstSpacing, 0), nChannels, {0, 0, lastX, lastY},
                             {coords, coords + n, n});
}

void owndVectLinearPixel32Fc(const float* src, int srcStep, int srcSpacing, float* dst,
                             int dstSpacing, int nChannels, int xMin, int yMin, int xMax, int yMax,
                             const float* xs, const float* ys, int n) {
  sampleRun<float, kChecked>(viewOfPixelSteps(src, srcSpacing, srcStep),
                             viewOfPixelSteps(dst, dstSpacing, 0), nChannels,
                             {xMin, yMin, xMax, yMax}, {xs, ys, n});
}

void owndVectLinearPlane32F(const float* src, int srcStep, int srcSpacing, float* dst,
                            int dstSpacing, int nChannels, int lastX, int lastY,
                            const float* coords, int n) {
  sampleRun<float, kTrusted>(viewOfPlaneSteps(src, srcSpacing, srcStep),
                             viewOfPlaneSteps(dst, dstSpacing, 0), nChannels, {0, 0, lastX, lastY},
                             {coords, coords + n, n});
}

void owndVectLinearPlane32Fc(const float* src, int srcStep, int srcSpacing, float* dst,
                             int dstSpacing, int nChannels, int xMin, int yMin, int xMax, int yMax,
                             const float* xs, const float* ys, int n) {
  sampleRun<float, kChecked>(viewOfPlaneSteps(src, srcSpacing, srcStep),
                             viewOfPlaneSteps(dst, dstSpacing, 0), nChannels,
                             {xMin, yMin, xMax, yMax}, {xs, ys, n});
}

}  // namespace zem::warp
