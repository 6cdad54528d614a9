// The maximum and the minimum of a window: along each source row once, then down a ring of those.
// Bits have words of their own.
#include "kernels.h"
#include "windowrows.h"

namespace zem {
namespace {

// out[i] = the extreme of in[i], in[i + step], ..., `taps` values in all.
template <Sample T, class Pick>
void pickAlong(const T* in, ptrdiff_t step, int taps, T* out, int count, Pick pick) {
  const T* last = in + (taps - 1) * step;
  for (int i = 0; i < count; ++i) out[i] = pick(in[i], last[i]);
  for (int k = 1; k < taps - 1; ++k) {
    const T* next = in + k * step;
    for (int i = 0; i < count; ++i) out[i] = pick(out[i], next[i]);
  }
}

template <Sample T, class Pick>
bool pickInWindows(const WindowBlock& block, Pick pick) {
  const Size window = block.window.size;
  SourceRows<T> source{block, 1};
  const ResultRows results{block};
  const Buffer<T> ring{window.height, block.size.width, block.channels};
  if (!source || !results || !ring) return false;

  const int count = results.count();
  for (int row = 0; row < block.sourceSize().height; ++row) {
    T* slot = &ring[row % window.height * count];
    pickAlong(source.at(row), block.channels, window.width, slot, count, pick);
    const int y = row - (window.height - 1);
    if (y < 0) continue;
    pickAlong(ring.data(), count, window.height, results.at<T>(y), count, pick);
    results.commit(y);
  }
  return true;
}

template <class Pick>
bool filterExtremes(const WindowBlock& block, Pick pick) {
  return withIntegerRowType(block.depth, [&]<Sample T>() { return pickInWindows<T>(block, pick); });
}

}  // namespace

bool ownMaxFilter(const WindowBlock& block) {
  if (block.depth == ZEM_DEPTH_1U) return filterBitMaxima(block);
  return filterExtremes(block, [](auto a, auto b) { return a > b ? a : b; });
}

bool ownMinFilter(const WindowBlock& block) {
  if (block.depth == ZEM_DEPTH_1U) return filterBitMinima(block);
  return filterExtremes(block, [](auto a, auto b) { return a < b ? a : b; });
}

}  // namespace zem
