// How cost grows with size: from 256 to 4096 pixels a side, and on to a tiled image of 3.6 GB.
#include <sys/resource.h>

#include <array>
#include <numeric>

#include "support.h"

namespace zem::bench {
namespace {

// Runs the same three operations on ordinary images and on tiled ones of 60000 x 60000. They share
// the signature Operation, so that inMemory and inTiles can time any of them. The tiles of a huge
// image all use one small pattern's memory, and inTiles ends by checking the process's peak
// memory.
void add(ZemImage* src, ZemImage* dst) { zemAdd(src, src, dst); }

void convolve(ZemImage* src, ZemImage* dst) {
  int taps[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  ZemConvKernel kernel{3, 3, 1, 1, taps, 6};
  ZemConvKernel* kernels[] = {&kernel};
  zemConvolve2D(src, dst, kernels, 1, ZEM_COMBINE_SUM);
}

// The second image is there only to fit Operation.
void count(ZemImage* src, ZemImage*) {
  std::array<int, 257> keys, counts;
  // The keys run from 0 to 256, so that even the sample 255 has a key above it.
  std::iota(keys.begin(), keys.end(), 0);
  ZemLut table{keys.size(), keys.data(), counts.data(), nullptr, 0};
  ZemLut* tables[] = {&table};
  zemComputeHisto(src, tables);
}

using Operation = void(ZemImage* src, ZemImage* dst);

void inMemory(benchmark::State& state, Operation* operation) {
  const int side = static_cast<int>(state.range(0));
  const Image src{ZEM_DEPTH_8U, 1, side}, dst{ZEM_DEPTH_8U, 1, side};
  measure(state, src.pixels(), [&] { operation(src, dst); });
}
BENCHMARK_CAPTURE(inMemory, add, add)->Name("scale_add")->Arg(256)->Arg(4096);
BENCHMARK_CAPTURE(inMemory, convolve, convolve)->Name("scale_conv3")->Arg(256)->Arg(4096);
BENCHMARK_CAPTURE(inMemory, count, count)->Name("scale_histogram")->Arg(256)->Arg(4096);

constexpr int kHugeSide = 60000;
constexpr int kTileSide = 512;
// Linux gives ru_maxrss in KiB, so this is 256 MiB, against 3.6 GB for one huge image held whole.
constexpr long kMemoryLimitKiB = 256 * 1024;

// Every tile is the client's pattern.
void generateTile(ZemImage* image, int, int, int mode) {
  ZemTileInfo& info = *image->tileInfo;
  const ZemImage& pattern = *static_cast<const ZemImage*>(info.clientTag);
  // The pattern keeps its samples; a release only drops the tile's pointer.
  info.tileData = mode == ZEM_TILE_RELEASE ? nullptr : pattern.imageData;
}

// The pattern must outlive the image and have sides of kTileSide, since its samples serve as each
// tile.
ZemImage* createHugeImage(ZemImage* pattern) {
  return zemCreateImageHeader(1, 0, ZEM_DEPTH_8U, "GRAY", "GRAY", ZEM_ORDER_PIXEL,
                              ZEM_ORIGIN_TOP_LEFT, 32, kHugeSide, kHugeSide, nullptr, nullptr,
                              nullptr,
                              zemCreateTileInfo(generateTile, pattern, kTileSide, kTileSide));
}

void inTiles(benchmark::State& state, Operation* operation) {
  const Image pattern{ZEM_DEPTH_8U, 1, kTileSide}, scratch{ZEM_DEPTH_8U, 1, kTileSide};
  ZemImage *src = createHugeImage(pattern), *dst = createHugeImage(scratch);
  // Widened before multiplying: 3,600,000,000 does not fit a 32-bit int.
  measure(state, std::int64_t{kHugeSide} * kHugeSide, [&] { operation(src, dst); });
  zemDeallocate(src, ZEM_FREE_ALL);
  zemDeallocate(dst, ZEM_FREE_ALL);

  rusage usage;
  // The peak covers the whole life of the process, so benchmarks run earlier count towards it too.
  getrusage(RUSAGE_SELF, &usage);
  if (usage.ru_maxrss > kMemoryLimitKiB) state.SkipWithError("the process used over 256 MiB");
}
BENCHMARK_CAPTURE(inTiles, add, add)->Name("huge_add")->Repetitions(1);
BENCHMARK_CAPTURE(inTiles, convolve, convolve)->Name("huge_conv3")->Repetitions(1);
BENCHMARK_CAPTURE(inTiles, count, count)->Name("huge_histogram")->Repetitions(1);

}  // namespace
}  // namespace zem::bench
