// Histograms, contrast stretch and equalisation: the checks, the level tables and the level maps.
#include <algorithm>
#include <array>
#include <numeric>
#include <span>

#include "guards.h"
#include "levelkernels.h"
#include "levelwalks.h"
#include "x87control.h"
#include "zem/statistics.h"

namespace zem {
namespace {

constexpr char kModule[] = "zemhist";

using Tables = std::span<ZemLut* const>;

template <Sample T>
constexpr int kLevels = int{kHighest<T>} + 1;

// Those of the processed channels.
Tables tablesOf(ZemLut** lut, const ZemImage& image) {
  return {lut + firstChannel(image), static_cast<size_t>(processedChannels(image))};
}

enum class Slopes { kIgnored, kRead };

// Null for a sound table.
const char* findTableFault(const ZemLut* table, int levels, Slopes slopes) {
  if (!table) return "lut[k]==0";
  if (!table->key) return "lut[k]->key==0";
  if (!table->value) return "lut[k]->value==0";
  if (table->num < 2) return "lut[k]->num < 2";
  if (table->key[0] < 0) return "lut[k]->key[0] < 0";
  if (table->key[table->num - 1] > levels) return "lut[k]->key[lut[k]->num-1] > histSize";
  if (!std::is_sorted(table->key, table->key + table->num)) {
    return "lut[k]->key[i] > lut[k]->key[i+1]";
  }
  if (slopes == Slopes::kRead && table->interpolate && !table->slope) return "lut[k]->slope==0";
  return nullptr;
}

bool checkTables(const Reporter& report, ZemLut** lut, const ZemImage& image, Slopes slopes) {
  // The channel of interest is an index into `lut`.
  if (!checkAccess(report, {&image}, kUsesCoi)) return false;
  return std::ranges::all_of(tablesOf(lut, image), [&](const ZemLut* table) {
    const char* fault = findTableFault(table, levelCount(image), slopes);
    return report.require(!fault, ZEM_ERR_BAD_ARG, fault);
  });
}

// The checks that stretching and equalising share. False also if there is no channel to process.
bool checkMapImages(const Reporter& report, const ZemImage* src, const ZemImage* dst,
                    ZemLut** lut) {
  if (!checkHeaders(report, {src, dst})) return false;
  const bool anyOrder = src->depth == ZEM_DEPTH_1U || (src->nChannels == 1 && dst->nChannels == 1);
  report.require(src->depth == dst->depth, ZEM_ERR_BAD_ARG, "srcImage->depth != dstImage->depth");
  report.require(src->origin == dst->origin, ZEM_ERR_BAD_ARG,
                 "srcImage->origin != dstImage->origin");
  report.require(anyOrder || src->dataOrder == dst->dataOrder, ZEM_ERR_BAD_ARG,
                 "srcImage->dataOrder != dstImage->dataOrder");
  report.require(src->depth == ZEM_DEPTH_8U || src->depth == ZEM_DEPTH_16U, ZEM_ERR_BAD_ARG,
                 "srcImage->depth != ZEM_DEPTH_8U && srcImage->depth != ZEM_DEPTH_16U");
  report.require(lut != nullptr, ZEM_ERR_BAD_ARG, "lut==0");

  int srcChannels = 0, dstChannels = 0;
  return !errorPending() && ownGetImageCOI(src, &srcChannels) &&
         ownGetImageCOI(dst, &dstChannels) &&
         report.require(srcChannels == dstChannels, ZEM_ERR_BAD_ARG,
                        "Number of processed channels of srcImage != "
                        "Number of processed channels of dstImage");
}

// Reports a walk's fault under the walk's name, and then any failure under the caller's.
bool checkWalk(const Reporter& report, const char* walkName, Fault fault) {
  if (fault) Reporter{walkName, kModule}(fault);
  return report.require(!errorPending(), ZEM_ERR_NESTED, "");
}

template <class Count>
void storeIntervalCounts(ZemLut& table, const Count* counts) {
  for (int j = 0; j < table.num - 1; ++j) {
    table.value[j] = saturate<int>(
        std::accumulate(counts + table.key[j], counts + table.key[j + 1], int64_t{0}));
  }
}

template <Sample T>
void buildStretchMap(const ZemLut& table, T* map) {
  std::iota(map, map + kLevels<T>, T{0});
  for (int j = 0; j < table.num - 1; ++j) {
    const int64_t slope = table.interpolate ? table.slope[j] : 0;
    for (int level = table.key[j]; level < table.key[j + 1]; ++level) {
      map[level] = static_cast<T>(table.value[j] + (level - table.key[j]) * slope);
    }
  }
}

template <Sample T>
void stretch(const Reporter& report, const ZemImage& src, ZemImage& dst, Tables tables) {
  const Buffer<T> maps{tables.size(), kLevels<T>};
  if (!maps) return report(ZEM_ERR_NO_MEMORY, "");
  for (size_t k = 0; k < tables.size(); ++k) buildStretchMap(*tables[k], &maps[k * kLevels<T>]);
  checkWalk(report, "zemMap", ownMap(src, dst, maps.data()));
}

// An interval of a table, as its count is spread over the levels [begin, end): `share` on each,
// and `rest` more on the last.
struct Interval {
  int begin, end, share, rest;
};

// The counts of a table's levels, from copies of its intervals, so that the table may be rewritten
// while they are read. They come a block of levels at a time: all of a 16-bit table's would take
// half a megabyte, which the C runtime maps afresh on every call, and the first touch of each of
// its pages costs more than the work done on it.
class LevelCounts {
 public:
  LevelCounts() = default;
  // `intervals` has room for the table's.
  LevelCounts(const ZemLut& table, int levels, Interval* intervals)
      : intervals_{intervals, static_cast<size_t>(table.num - 1)}, levels_{levels} {
    for (int j = 0; j < table.num - 1; ++j) {
      const int begin = std::min(table.key[j], levels - 1);
      const int width = std::max(table.key[j + 1] - table.key[j], 1);
      intervals_[j] = {begin, begin + width, table.value[j] / width, table.value[j] % width};
      total_ += table.value[j];
      negative_ = negative_ || table.value[j] < 0;
    }
  }

  int64_t total() const { return total_; }

  bool anyNegative() const {
    bool found = false;
    if (negative_) forEach([&](int, int64_t count) { found = found || count < 0; });
    return found;
  }

  // Calls visit(level, count) for each level in turn. Intervals begin and end in order, so those
  // that reach a block follow the last that ended before it.
  template <class Visit>
  void forEach(Visit visit) const {
    constexpr int kBlock = 1024;
    int64_t block[kBlock];
    size_t next = 0;
    for (int start = 0; start < levels_; start += kBlock) {
      const int end = std::min(start + kBlock, levels_);
      std::fill(block, block + (end - start), 0);
      for (size_t j = next; j < intervals_.size() && intervals_[j].begin < end; ++j) {
        const Interval& interval = intervals_[j];
        const int stop = std::min(interval.end, end);
        for (int level = std::max(interval.begin, start); level < stop; ++level) {
          block[level - start] += interval.share;
        }
        if (interval.end <= end) block[interval.end - 1 - start] += interval.rest;
      }
      while (next < intervals_.size() && intervals_[next].end <= end) ++next;
      for (int level = start; level < end; ++level) visit(level, block[level - start]);
    }
  }

 private:
  std::span<Interval> intervals_;
  int levels_ = 0;
  int64_t total_ = 0;
  bool negative_ = false;
};

// level = highest * sum / total, truncated: in integers, which no precision setting can make fall
// short of the top level. Only negative counts lead outside the range of T; such a level is cut to
// its width.
template <Sample T>
void buildEqualizingMap(const LevelCounts& counts, T* map) {
  const auto store = [&](int level, int64_t mapped) {
    map[level] = static_cast<T>(sizeof(T) == 1 ? mapped : saturate<int>(mapped));
  };
  constexpr int64_t kTop = kHighest<T>;
  const int64_t total = counts.total();
  if (counts.anyNegative()) {
    int64_t sum = 0;
    counts.forEach([&](int level, int64_t count) {
      sum += count;
      store(level, static_cast<int64_t>(sum * uint64_t{kTop}) / total);
    });
    return;
  }
  // With no count below 0 the sum only grows, so the quotient and remainder of highest * sum move
  // on from the last level's: a level without pixels needs no division, which on i386 is a call,
  // and one that carries the remainder past the total by less than another total needs none either.
  int64_t quotient = 0, remainder = 0;
  counts.forEach([&](int level, int64_t count) {
    if (count != 0) {
      remainder += count * kTop;
      if (remainder >= 2 * total) {
        quotient += remainder / total;
        remainder %= total;
      } else if (remainder >= total) {
        ++quotient;
        remainder -= total;
      }
    }
    store(level, quotient);
  });
}

// Adds up, for each interval of `table`, the counts of the levels that `map` sends into it. A map
// that never falls from one level to the next, as it never does without counts below 0, sends the
// levels of each interval in one stretch, which a walk along the levels and the intervals finds;
// any other gathers the counts of each mapped level in `mapped` first.
template <Sample T>
void storeMappedCounts(ZemLut& table, const LevelCounts& counts, const T* map, int64_t* mapped) {
  constexpr int kSize = kLevels<T>;
  if (std::is_sorted(map, map + kSize)) {
    const int last = table.num - 1;
    int j = 0;
    int64_t sum = 0;
    counts.forEach([&](int level, int64_t count) {
      for (; j < last && map[level] >= table.key[j + 1]; ++j, sum = 0) {
        table.value[j] = saturate<int>(sum);
      }
      if (j < last && map[level] >= table.key[j]) sum += count;
    });
    for (; j < last; ++j, sum = 0) table.value[j] = saturate<int>(sum);
    return;
  }
  std::fill_n(mapped, kSize, 0);
  counts.forEach([&](int level, int64_t count) { mapped[map[level]] += count; });
  storeIntervalCounts(table, mapped);
}

template <Sample T>
void equalize(const Reporter& report, const ZemImage& src, ZemImage& dst, ZemLut** lut) {
  constexpr size_t kSize = kLevels<T>;
  const Tables given = tablesOf(lut, src);
  int64_t intervalCount = 0;
  for (const ZemLut* table : given) intervalCount += table->num - 1;
  const Buffer<Interval> intervals{intervalCount};
  const Buffer<T> maps{given.size(), kSize};
  if (!intervals || !maps) return report(ZEM_ERR_NO_MEMORY, "");

  std::array<LevelCounts, kMaxChannels> counts;
  Interval* free = intervals.data();
  for (size_t k = 0; k < given.size(); ++k) {
    counts[k] = LevelCounts{*given[k], int{kSize}, free};
    free += given[k]->num - 1;
    if (counts[k].total() == 0)
      return report(ZEM_ERR_INTERNAL, "All values in histogram are zeroes");
    buildEqualizingMap(counts[k], &maps[k * kSize]);
  }
  // Half a megabyte, which only a map that falls somewhere needs.
  Buffer<int64_t> mappedCounts;
  bool rises = true;
  for (size_t k = 0; k < given.size(); ++k) {
    const T* map = maps.data() + k * kSize;
    rises = rises && std::is_sorted(map, map + kSize);
  }
  if (!rises && !mappedCounts.allocate(kSize)) return report(ZEM_ERR_NO_MEMORY, "");
  if (!checkWalk(report, "zemMap", ownMap(src, dst, maps.data()))) return;

  for (size_t k = 0; k < given.size(); ++k) {
    storeMappedCounts(*tablesOf(lut, dst)[k], counts[k], &maps[k * kSize], mappedCounts.data());
  }
}

}  // namespace
}  // namespace zem

using namespace zem;

void zemComputeHisto(const ZemImage* srcImage, ZemLut** lut) {
  const FullPrecision precision;
  const Reporter report{"zemComputeHisto", kModule};
  if (!checkHeaders(report, {srcImage})) return;
  report.require(lut != nullptr, ZEM_ERR_BAD_ARG, "lut==0");
  report.require(!isSigned(srcImage->depth) && srcImage->depth != ZEM_DEPTH_32F, ZEM_ERR_BAD_ARG,
                 "(srcImage->depth & ZEM_DEPTH_SIGN) || (srcImage->depth == ZEM_DEPTH_32F)");
  int channels = 0;
  if (errorPending() || !ownGetImageCOI(srcImage, &channels)) return;
  if (!checkTables(report, lut, *srcImage, Slopes::kIgnored)) return;
  if (!checkAccess(report, {srcImage})) return;

  const int levels = levelCount(*srcImage);
  const Buffer<int> counts{channels, levels};
  if (!counts) return report(ZEM_ERR_NO_MEMORY, "");
  std::fill_n(counts.data(), channels * levels, 0);
  if (!checkWalk(report, report.function, ownHist(*srcImage, counts.data()))) return;

  for (int k = 0; k < channels; ++k) {
    ZemLut& table = *tablesOf(lut, *srcImage)[k];
    storeIntervalCounts(table, &counts[k * levels]);
    table.interpolate = 0;
  }
}

void zemContrastStretch(const ZemImage* srcImage, ZemImage* dstImage, ZemLut** lut) {
  const FullPrecision precision;
  const Reporter report{"zemContrastStretch", kModule};
  if (!checkMapImages(report, srcImage, dstImage, lut) ||
      !checkTables(report, lut, *srcImage, Slopes::kRead) ||
      !checkAccess(report, {srcImage, dstImage})) {
    return;
  }
  const auto run = srcImage->depth == ZEM_DEPTH_8U ? stretch<uint8_t> : stretch<uint16_t>;
  run(report, *srcImage, *dstImage, tablesOf(lut, *srcImage));
}

void zemHistoEqualize(const ZemImage* srcImage, ZemImage* dstImage, ZemLut** lut) {
  const FullPrecision precision;
  const Reporter report{"zemHistoEqualize", kModule};
  if (!checkMapImages(report, srcImage, dstImage, lut) ||
      !checkTables(report, lut, *srcImage, Slopes::kIgnored) ||
      !checkTables(report, lut, *dstImage, Slopes::kIgnored) ||
      !checkAccess(report, {srcImage, dstImage})) {
    return;
  }
  const auto run = srcImage->depth == ZEM_DEPTH_8U ? equalize<uint8_t> : equalize<uint16_t>;
  run(report, *srcImage, *dstImage, lut);
}
