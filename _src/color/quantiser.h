// What the kernels of zemReduceBits share: blocks, levels and their codes, and the noise tables.
#pragma once

#include "colorrows.h"
#include "kernels.h"

namespace zem {

// Stands for the sample type of a 1-bit destination.
using Bit = bool;

// The whole part of a value that is not negative.
inline int wholePart(double value) { return saturateTruncated<int>(value); }

// The levels 0 to `steps`, spread evenly over the range of a source.
template <std::integral Src, std::integral Dst>
class Levels {
 public:
  explicit Levels(int steps)
      : steps_{steps},
        quantum_{roundedTo<double>(kFullScale<Src> / steps)},
        scale_{wholeScale(kFullScale<Src> * (1 << kScaleBits) / steps)} {}

  int steps() const { return steps_; }
  double quantum() const { return quantum_; }

  // The sample that stands for a level.
  Dst code(int level) const {
    constexpr int kDropped = 8 * (sizeof(Src) - sizeof(Dst));
    if constexpr (std::same_as<Dst, Bit>) {
      return level != 0;
    } else if constexpr (sizeof(Src) == 4) {
      const double value = roundedTo<double>(level * quantum_);
      return saturateTruncated<Dst>(value / (1 << kDropped) + kBlack<Dst>);
    } else {
      return static_cast<Dst>((scale_ * level) >> (kScaleBits + kDropped));
    }
  }

 private:
  static constexpr int kScaleBits = 8;

  int steps_;
  double quantum_;
  int scale_;  // the quantum of an 8-bit or 16-bit source in fixed point
};

constexpr int kNoiseEntries = 1024;

struct NoiseTables {
  const int* indices;
  const float* thresholds;

  float at(unsigned channel, unsigned x, unsigned y) const {
    return thresholds[(indices[(channel + x) % kNoiseEntries] + x + 2 * y) % kNoiseEntries];
  }
};

// The plain arguments that tell a kernel where its samples lie.
struct ReduceBlock {
  const void* src;
  void* dst;
  int width;
  int height;
  int srcStep;
  int dstStep;
  int channels = 1;
  int pixelStride = 1;
  int srcChannelOffset = 1;
  int dstChannelOffset = 1;
};

// One row of one channel of a block.
template <std::integral Src, std::integral Dst>
class ReduceRow {
 public:
  ReduceRow(const ReduceBlock& block, int channel, int y)
      : src_{viewOf<Src>(block.src, block.srcChannelOffset, block.srcStep)
                 .channel(channel)
                 .at(0, y)},
        dst_{viewOf<Dst>(block.dst, block.dstChannelOffset, block.dstStep)
                 .channel(channel)
                 .at(0, y)},
        stride_{block.pixelStride},
        width_{block.width} {}

  // Stores reduce(x, level of the source sample) from left to right. The last byte of a 1-bit row
  // is filled up with zeros.
  template <class Reduce>
  void map(Reduce reduce) const {
    const auto result = [&, src = src_.row<Src>(0), stride = stride_](int x) -> Dst {
      return reduce(x, wholeLevelOf(src[x * stride]));
    };
    if constexpr (std::same_as<Dst, Bit>) {
      packBits(dst_.bits(0), width_, result);
      fillBits(dst_.bits(0).at(width_), false, -width_ & 7);
    } else {
      Dst* const dst = dst_.row<Dst>(0);
      for (int x = 0; x < width_; ++x) dst[x * stride_] = result(x);
    }
  }

 private:
  template <Sample T>
  static View viewOf(const void* data, int channelOffset, int step) {
    return viewOfPlanes<T>(data, channelOffset == 1 ? ptrdiff_t{sizeof(T)} : channelOffset, step);
  }

  View src_;
  View dst_;
  ptrdiff_t stride_;
  int width_;
};

// Calls visit(row, channel, y) for one channel after another.
template <std::integral Src, std::integral Dst, class Visit>
void forEachReduceRow(const ReduceBlock& block, Visit visit) {
  for (int channel = 0; channel < block.channels; ++channel) {
    for (int y = 0; y < block.height; ++y) {
      visit(ReduceRow<Src, Dst>{block, channel, y}, channel, y);
    }
  }
}

}  // namespace zem
