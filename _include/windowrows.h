// The rows of a WindowBlock as runs of samples without gaps, whatever its layout and mask. A 1-bit
// pixel is the value 0 or 1. The channels of the block must lie side by side.
#pragma once

#include <cstring>

#include "floatrows.h"
#include "neighbourhood.h"

namespace zem {

// withSampleType in which 1U counts as 8U.
template <class Body>
decltype(auto) withRowType(int depth, Body&& body) {
  return withSampleType(depth == ZEM_DEPTH_1U ? ZEM_DEPTH_8U : depth, body);
}

// The same for any depth but 32F.
template <class Body>
decltype(auto) withIntegerRowType(int depth, Body&& body) {
  return withIntegerType(depth == ZEM_DEPTH_1U ? ZEM_DEPTH_8U : depth, body);
}

// The source rows of a block as values of type V, which is the samples' own type, int32_t or float.
// They are read in place where possible, and otherwise converted once, a batch at a time.
template <Sample V>
class SourceRows {
 public:
  // `height` rows will be needed at once.
  SourceRows(const WindowBlock& block, int height) : block_{block}, height_{height} {
    const Size source = block.sourceSize();
    inPlace_ = holdsV() && block.src.isPacked(block.channels, sizeof(V));
    if (inPlace_) {
      step_ = block.src.rowStep / ptrdiff_t{sizeof(V)};
    } else {
      const int64_t wanted = int64_t{height} + std::max(height, kBatchRows);
      capacity_ = static_cast<int>(std::min<int64_t>(wanted, source.height));
      step_ = checkedProduct({source.width, block.channels});
      rows_.allocate(capacity_, step_);
    }
  }

  // False if memory ran out.
  explicit operator bool() const { return inPlace_ || rows_; }

  // The values from one row to the next.
  ptrdiff_t step() const { return step_; }

  // Row y and the height - 1 after it, until the next call, whose y is not smaller.
  const V* at(int y) {
    if (inPlace_) return block_.src.template row<const V>(y);
    if (y + height_ > end_) refill(y);
    return rows_.data() + (y - first_) * step_;
  }

 private:
  static constexpr int kBatchRows = 8;

  bool holdsV() const {
    return block_.depth != ZEM_DEPTH_1U &&
           withSampleType(block_.depth, []<Sample T>() { return std::is_same_v<T, V>; });
  }

  void refill(int y) {
    const int kept = std::max(end_ - y, 0);
    if (kept > 0)
      std::memmove(rows_.data(), &rows_[(y - first_) * step_], kept * step_ * sizeof(V));
    first_ = y;
    end_ = y + std::min(capacity_, block_.sourceSize().height - y);
    for (int row = y + kept; row < end_; ++row) load(row, &rows_[(row - y) * step_]);
  }

  void load(int y, V* out) const {
    const int depth = block_.depth;
    if (depth == ZEM_DEPTH_1U)
      return unpackBits(out, block_.src.bits(y), block_.sourceSize().width);
    if (holdsV()) return gather<V>(y, out);
    if (std::is_floating_point_v<V> &&
        block_.src.isPacked(block_.channels, bytesPerSample(depth))) {
      return ownbIntToFloat(block_.src.template row<void>(y), reinterpret_cast<float*>(out), 1,
                            static_cast<int>(step_), bitsPerSample(depth), conversionFlags(depth));
    }
    withIntegerType(depth, [&]<Sample T>() { gather<T>(y, out); });
  }

  template <Sample T>
  void gather(int y, V* out) const {
    const T* in = block_.src.template row<const T>(y);
    const ptrdiff_t stride = block_.src.template stride<T>();
    const ptrdiff_t channels = block_.channels, count = step_, pixels = count / channels;
    if (stride == channels) {
      for (ptrdiff_t i = 0; i < count; ++i) out[i] = static_cast<V>(in[i]);
      return;
    }
    for (ptrdiff_t c = 0; c < channels; ++c) {
      for (ptrdiff_t x = 0; x < pixels; ++x) {
        out[x * channels + c] = static_cast<V>(in[x * stride + c]);
      }
    }
  }

  const WindowBlock& block_;
  int height_;
  bool inPlace_;
  ptrdiff_t step_;
  Buffer<V> rows_;
  int capacity_ = 0;
  int first_ = 0;  // the rows in the buffer, up to end_
  int end_ = 0;
};

// Where a kernel puts the samples of each destination row: that row itself where possible, and
// otherwise a work row that commit() stores under the mask.
class ResultRows {
 public:
  // The kernel writes `lanes` samples per pixel, of which the block's channels are the first.
  ResultRows(const WindowBlock& block, int lanes);
  explicit ResultRows(const WindowBlock& block) : ResultRows{block, block.channels} {}

  // False if memory ran out.
  explicit operator bool() const { return inPlace_ || row_; }

  // The samples in a row.
  int count() const { return block_.size.width * lanes_; }

  // Whether at() gives the destination's own rows, not a work row that commit() reads back.
  bool inPlace() const { return inPlace_; }

  template <class T>
  T* at(int y) const {
    return inPlace_ ? block_.dst.row<T>(y) : reinterpret_cast<T*>(row_.data());
  }

  void commit(int y) const;

 private:
  const WindowBlock& block_;
  int lanes_;
  bool inPlace_;
  Buffer<uint8_t> row_;
};

}  // namespace zem
