// The 8-bit correlation of the MMX and SSE builds, which takes two rows of the template at a time.
//
// A paired template has cells of two 16-bit samples, one from each of two rows. With an odd height,
// its row 0 has the first row, paired with 0. Then, for each two rows, one row has their even
// columns and the next their odd ones, each twice.
#include <cmath>

#include "../correlation.h"
#include "../dispatch.h"
#include "vector.h"

// The sum of the squares down each of width * channels columns.
using ColumnVariance = void(const void* src, int srcStep, int width, int rows, float* out,
                            int channels);
extern "C" ColumnVariance ColumnVariance8uCX, ColumnVariance8sCX;

namespace zem {
namespace {

using simd::Vec;
using Ints = Vec<int32_t>;
using Cell = std::array<int16_t, 2>;

// The outputs, and the template columns, that are taken together.
constexpr int kStretch = 128;
constexpr int kBlock = 4 * Ints::kLanes;

// The outputs of the blocks that cover `count`.
constexpr int blocksOf(int count) { return (count + kBlock - 1) / kBlock * kBlock; }

// How many cells' products a 32-bit sum can hold.
constexpr int kCellsPerSum = kHighest<int32_t> / (2 * 255 * 255);

// Calls visit(row, paired) for the odd first row, and then for each two rows.
template <class Visit>
void forEachRowPair(int height, Visit visit) {
  if (height % 2 != 0) visit(0, false);
  for (int row = height % 2; row < height; row += 2) visit(row, true);
}

// `cells` steps from one cell of a channel to the next.
Cell* cellOf(const View& cells, int row, bool paired, int x) {
  return (paired ? cells.at(x & ~1, row + (x & 1)) : cells.at(x, row)).row<Cell>(0);
}

template <Sample T>
int pairTemplate(ZemImage& tpl) {
  const View src = viewOfRegion(tpl);
  const Size size = regionOf(tpl).size();
  if (coiOf(tpl) != 0) {
    tpl.nChannels = 1;
    tpl.alphaChannel = 0;
  }
  if (tpl.roi) *tpl.roi = roiOf(rectAt({}, size), coiOf(tpl) != 0);
  tpl.depth = ZEM_DEPTH_16S;
  tpl.align = 8;
  tpl.width = saturate<int>((int64_t{size.width} + 1) / 2 * 4);
  tpl.height = size.height;
  zemAllocateImage(&tpl, 1, 0);
  if (!tpl.imageData) return ZEM_ERR_NO_MEMORY;

  View cells = viewOfImage(tpl);
  cells.pixelStep *= 2;
  if (!IsPlanedImage(tpl)) cells.channelStep = sizeof(Cell);
  for (int c = 0; c < tpl.nChannels; ++c) {
    const auto sample = [&](int x, int y) -> int16_t { return *src.channel(c).at(x, y).row<T>(0); };
    forEachRowPair(size.height, [&](int row, bool paired) {
      for (int x = 0; x < size.width; ++x) {
        Cell* const cell = cellOf(cells.channel(c), row, paired, x);
        *cell = {sample(x, row), paired ? sample(x, row + 1) : int16_t{0}};
        if (paired) cell[NumberOfChannels(tpl)] = *cell;
      }
    });
  }
  return ZEM_OK;
}

// The cells from column `left` on of a row (pair), as cellOf finds them. Apart from the kernels,
// so that its pointers have registers of their own.
[[gnu::noinline]] void copyCells(const View& cells, int row, bool paired, int left, int count,
                                 int32_t* to) {
  const auto copy = [&](int x, const uint8_t* cell) { std::memcpy(&to[x], cell, sizeof *to); };
  const ptrdiff_t pixel = cells.pixelStep;
  if (!paired) {
    const uint8_t* cell = cells.at(left, row).data;
    for (int x = 0; x < count; ++x, cell += pixel) copy(x, cell);
    return;
  }
  // Even columns lie in the first row, odd ones in the second, at the even column before them.
  const ptrdiff_t odd = cells.rowStep;
  const uint8_t* pair = cells.at(left & ~1, row).data;
  int x = 0;
  if (left % 2 != 0) {
    copy(x++, pair + odd);
    pair += 2 * pixel;
  }
  for (; x + 1 < count; x += 2, pair += 2 * pixel) {
    copy(x, pair);
    copy(x + 1, pair + odd);
  }
  if (x < count) copy(x, pair);
}

// `count` samples of a row as cells, with those of the next row or with 0.
template <Sample T>
void pairSamples(const View& src, bool paired, int count, Cell* cells) {
  const T* const upper = src.row<T>(0);
  const T* const lower = paired ? src.row<T>(1) : upper;
  const ptrdiff_t stride = src.pixelStep;
  int i = 0;
  for (; stride == 1 && paired && i + Vec<T>::kLanes / 2 <= count; i += Vec<T>::kLanes / 2) {
    constexpr simd::Whole<Vec<T>::kLanes / 2> kHalf;
    const Vec<T> pairs =
        interleaveLow(Vec<T>::load(upper + i, kHalf), Vec<T>::load(lower + i, kHalf));
    widenLow(pairs).store(cells[i].data());
    widenHigh(pairs).store(cells[i + Ints::kLanes].data());
  }
  for (; i < count; ++i) cells[i] = {upper[i * stride], paired ? lower[i * stride] : T{0}};
}

// Under clang on i386 a vector that a loop carries, or that is copied from memory, goes through
// general registers: the products of a block wait in memory instead, read and written whole.
using ProductBlock = std::array<simd::Carried<int32_t>, 4>;

// Sums for the first `count` outputs of a stretch, in 32 bits for as long as that is safe. A
// small image's rows are far shorter than a stretch, and nothing is cleared for them: the first
// products are stored as they are, and the 64-bit totals are read only once a flush has made them.
// Cleared words read back whole would wait for their stores, on the x87 on i386.
class Sums {
 public:
  explicit Sums(int count) : used_{blocksOf(count)} {}

  // products(i, block) puts those of the outputs from i on, over `cells` cells, in `block`.
  template <class Products>
  void add(int count, int cells, Products products) {
    if (cells_ + cells > kCellsPerSum) flush();
    cells_ += cells;
    for (int i = 0; i < count; i += kBlock) {
      ProductBlock block;
      products(i, block);
      for (int part = 0; part < 4; ++part) {
        int32_t* const sums = &partial_[i + part * Ints::kLanes];
        (fresh_ ? block[part].get() : Ints::load(sums) + block[part].get()).store(sums);
      }
    }
    fresh_ = false;
  }

  // Takes sum i as made elsewhere, in place of any products. As a partial sum it is read back as
  // it was stored, without waiting on the x87.
  void assign(int i, int32_t sum) {
    partial_[i] = sum;
    fresh_ = false;
  }

  // Sum i, exactly. On i386 a 64-bit sum made in two 32-bit registers would reach the x87 through
  // two stores and one load, which waits for them: there the total, long stored, and the 32-bit
  // partial sum are added on the x87 instead.
  auto exactly(int i) const {
    const int32_t partial = fresh_ ? 0 : partial_[i];
#ifdef __x86_64__
    return flushed_ ? totals_[i] + partial : int64_t{partial};
#else
    if (!flushed_) return static_cast<long double>(partial);
    return static_cast<long double>(totals_[i]) + static_cast<long double>(partial);
#endif
  }

 private:
  void flush() {
    for (int i = 0; i < used_; ++i) {
      totals_[i] = (flushed_ ? totals_[i] : 0) + std::exchange(partial_[i], 0);
    }
    flushed_ = true;
    cells_ = 0;
  }

  int used_;
  bool fresh_ = true;     // no products yet
  bool flushed_ = false;  // totals_ holds sums
  std::array<int32_t, kStretch> partial_;
  std::array<int64_t, kStretch> totals_;
  int cells_ = 0;
};

// These two are not inlined, so that no MMX instruction mixes with the callers' floating point.
template <Sample T>
[[gnu::noinline]] void sumSquares(View src, Size size, Sums& sums) {
  simd::runMmx([&] {
    // Cleared where the blocks read beyond the samples, once: those lanes' sums are never read.
    std::array<Cell, kStretch> cells;
    std::fill(cells.begin() + size.width, cells.begin() + blocksOf(size.width), Cell{});
    forEachRowPair(size.height, [&](int row, bool paired) {
      pairSamples<T>(src.at(0, row), paired, size.width, cells.data());
      sums.add(size.width, 1, [&](int i, ProductBlock& block) {
        for (int part = 0; part < 4; ++part) {
          const auto pairs = Vec<int16_t>::load(cells[i + part * Ints::kLanes].data());
          block[part] = multiplyAddPairs(pairs, pairs);
        }
      });
    });
  });
}

template <Sample T>
[[gnu::noinline]] void sumProducts(View tplCells, Size tplSize, View src, int count, Sums& sums) {
  simd::runMmx([&] {
    std::array<Cell, size_t{2} * kStretch> cells;
    const int reach = std::min(tplSize.width, kStretch) - 1;
    std::fill(cells.begin() + count, cells.begin() + blocksOf(count) + reach, Cell{});
    std::array<int32_t, kStretch> weights;
    forEachRowPair(tplSize.height, [&](int row, bool paired) {
      for (int left = 0, columns; left < tplSize.width; left += columns) {
        columns = std::min(tplSize.width - left, kStretch);
        pairSamples<T>(src.at(left, row), paired, count + columns - 1, cells.data());
        copyCells(tplCells, row, paired, left, columns, weights.data());
        sums.add(count, columns, [&](int i, ProductBlock& block) {
          for (simd::Carried<int32_t>& part : block) part = Ints::zero();
          const auto product = [&](int x, int part) {
            const auto weight = Ints::splat(weights[x]).as<int16_t>();
            return multiplyAddPairs(Vec<int16_t>::load(cells[i + x + part * Ints::kLanes].data()),
                                    weight);
          };
          int x = 0;
          if constexpr (simd::raw::kCarriedInMemory) {
            // Two columns meet before the sums in memory; 32-bit sums wrap, so their order
            // changes nothing.
            for (; x + 1 < columns; x += 2) {
              for (int part = 0; part < 4; ++part)
                block[part] = block[part].get() + (product(x, part) + product(x + 1, part));
            }
          }
#pragma GCC unroll 4
          for (; x < columns; ++x) {
            for (int part = 0; part < 4; ++part) block[part] = block[part].get() + product(x, part);
          }
        });
      }
    });
  });
}

// A stretch of a few outputs, with up to this many products, takes less time in plain integers
// than in the vector work's calls, pairings and blocks around them; longer ones gain from the
// vectors. Sums are exact either way, and 32 bits hold these.
constexpr int kPlainOutputs = 16;
constexpr int64_t kPlainProducts = 256;

bool wantsPlainSums(int count, Size cells) {
  return count <= kPlainOutputs && int64_t{count} * cells.width * cells.height <= kPlainProducts;
}

// These two are not inlined, so that the vector work's callers keep their code as it was.
template <Sample T>
[[gnu::noinline]] void sumSquaresPlainly(View src, Size size, Sums& sums) {
  const ptrdiff_t stride = src.stride<T>();
  for (int i = 0; i < size.width; ++i) {
    int32_t sum = 0;
    for (int y = 0; y < size.height; ++y) {
      const int32_t sample = src.row<T>(y)[i * stride];
      sum += sample * sample;
    }
    sums.assign(i, sum);
  }
}

template <Sample T>
[[gnu::noinline]] void sumProductsPlainly(const View& tplCells, Size tplSize, View src, int count,
                                          Sums& sums) {
  const ptrdiff_t stride = src.stride<T>();
  for (int i = 0; i < count; ++i) {
    int32_t sum = 0;
    forEachRowPair(tplSize.height, [&](int row, bool paired) {
      const T* const upper = src.row<T>(row) + i * stride;
      for (int x = 0; x < tplSize.width; ++x) {
        Cell weights;
        std::memcpy(&weights, cellOf(tplCells, row, paired, x), sizeof weights);
        sum += weights[0] * int32_t{upper[x * stride]};
        if (paired) sum += weights[1] * int32_t{src.row<T>(row + 1)[(i + x) * stride]};
      }
    });
    sums.assign(i, sum);
  }
}

template <Sample T>
void columnEnergies(View src, Size size, float* energies) {
  for (int first = 0, count; first < size.width; first += count) {
    count = std::min(size.width - first, kStretch);
    Sums sums{count};
    if (wantsPlainSums(count, {1, size.height})) {
      sumSquaresPlainly<T>(src.at(first, 0), {count, size.height}, sums);
    } else {
      sumSquares<T>(src.at(first, 0), {count, size.height}, sums);
    }
    for (int i = 0; i < count; ++i) energies[first + i] = static_cast<float>(sums.exactly(i));
  }
}

// Column energies are whole numbers, so their running sum in a double is exact.
template <Sample T>
void correlateRow(const CorrBlock& block, int y) {
  const int tplWidth = block.tplSize.width;
  const View src = block.src.at(0, y);
  const float* const columns = block.colEnergy;
  const Size read{block.size.width + tplWidth - 1, block.tplSize.height};
  if (src.pixelStep == 1) {
    (std::is_signed_v<T> ? ColumnVariance8sCX : ColumnVariance8uCX)(
        src.data, src.rowStep, read.width, read.height, block.colEnergy, 1);
  } else {
    columnEnergies<T>(src, read, block.colEnergy);
  }
  double energy = 0;
  for (int x = 0; x + 1 < tplWidth; ++x) energy += columns[x];

  for (int first = 0, count; first < block.size.width; first += count) {
    count = std::min(block.size.width - first, kStretch);
    Sums cross{count};
    if (wantsPlainSums(count, block.tplSize)) {
      sumProductsPlainly<T>(block.tpl, block.tplSize, src.at(first, 0), count, cross);
    } else {
      sumProducts<T>(block.tpl, block.tplSize, src.at(first, 0), count, cross);
    }
    std::array<T, kStretch> results;
    for (int i = 0; i < count; ++i) {
      energy += columns[first + i + tplWidth - 1];
      const double norm = std::sqrt(energy * *block.tplEnergy);
      results[i] = saturateRounded<T>(static_cast<double>(cross.exactly(i) * kHighest<T>) /
                                      (norm > 0 ? norm : 1));
      energy -= columns[first + i];
    }
    storeRowMasked(block.dst.at(first, y).row<T>(0), block.dst.stride<T>(), results.data(), 1, 1,
                   count, block.mask.at(first, y).first);
  }
}

}  // namespace

void correlateInBuild(int depth, const CorrBlock& block, int channels, bool wholePixels) {
  if (bytesPerSample(depth) != 1 || block.size.empty())
    return correlate(depth, depth, block, channels);
  CorrBlock paired = block;
  paired.tpl.channelStep = sizeof(Cell);
  paired.tpl.pixelStep = paired.tpl.channelStep * (wholePixels ? block.src.pixelStep : 1);
  const auto row = isSigned(depth) ? correlateRow<int8_t> : correlateRow<uint8_t>;
  for (int c = 0; c < channels; ++c) {
    for (int y = 0; y < block.size.height; ++y) row(paired.channel(c), y);
  }
}

}  // namespace zem

using namespace zem;

extern "C" {

int PreProcessTemplate8u(ZemImage* templateCopy) { return pairTemplate<uint8_t>(*templateCopy); }
int PreProcessTemplate8s(ZemImage* templateCopy) { return pairTemplate<int8_t>(*templateCopy); }

void ColumnVariance8uCX(const void* src, int srcStep, int width, int rows, float* out,
                        int channels) {
  columnEnergies<uint8_t>(viewOfPixels<uint8_t>(src, 1, srcStep), {width * channels, rows}, out);
}

void ColumnVariance8sCX(const void* src, int srcStep, int width, int rows, float* out,
                        int channels) {
  columnEnergies<int8_t>(viewOfPixels<int8_t>(src, 1, srcStep), {width * channels, rows}, out);
}

}  // extern "C"

const TemplateHook tcnvEntry[ZEM_DEPTH_SLOTS] = {nullptr,
                                                 PreProcessTemplate8u,
                                                 PreProcessTemplate8s,
                                                 NoPreProcessTemplate,
                                                 NoPreProcessTemplate,
                                                 NoPreProcessTemplate,
                                                 NoPreProcessTemplate};
